#pragma once
// A tank's turret: idles by turning to random headings, aims and fires at a target. The shot's
// final state is set at once today; the aiming turn, the bullet's flight and the recoil are the
// tweens that go inside Shoot and ShootBullet.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Task.h"

#include <string>

namespace Views {

class TankView;

class Weapon final : public Engine::Core::Component {
public:
    Engine::Core::Ref<TankView> tankView;
    std::string bulletPrefab; // template name
    Engine::Core::Ref<Engine::Core::GameObject> firePosition;
    float rotationSpeed = 10;
    float minRotationInterval = 1;
    float maxRotationInterval = 3;
    // Kept from the scene data; no operation reads it.
    float targetYOffset = 0;

    Engine::Core::Task<void> Shoot(Engine::Core::Ref<Engine::Core::GameObject> target, int damage, bool quickShoot);
    Engine::Core::Task<void> ShootBullet(Engine::Core::Ref<Engine::Core::GameObject> target);
    void PlayShootingAnimation();
    void SetRandomRotationActive(bool isActive);
    void SetRandomRotationInterval();
    void KillAnimations();

    [[nodiscard]] bool IsRandomRotationActive() const { return _isRandomRotationActive; }
    [[nodiscard]] bool IsShooting() const { return _isShooting; }
    // Where a shot at `target` explodes: the tank anchor of the tile of a destructible view, else
    // the target's own position.
    [[nodiscard]] static Engine::Core::Vector3 HitPoint(const Engine::Core::GameObject& target);

protected:
    void Start() override;
    void Update() override;

private:
    float _timer = 0;
    float _currentRotationInterval = 0;
    bool _isRandomRotationActive = true;
    Engine::Core::Quaternion _targetRotation;
    bool _isShooting = false;
    Engine::Core::RoutineHandle reenable;
};

} // namespace Views
