#pragma once
// A tank's turret: idles by turning to random headings, aims and fires at a target.
//
// Shoot and ShootBullet give tasks their callers may await (the shot completes when the bullet has
// hit); the work is the weapon's own (Engine::Core::Owned), so a tank destroyed mid-shot drops it.
// A target destroyed while the bullet flies ends the shot without its hit.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/DTO/PieceData.h"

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
    // The bullet in flight, while there is one.
    [[nodiscard]] Engine::Core::GameObject* Bullet() const { return bullet.Get(); }
    static constexpr float BulletLifetime = 3;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Core::Task<void> ShootEnumerator(Engine::Core::Ref<Engine::Core::GameObject> target, bool quickShoot);
    Engine::Core::Task<void> ShootBulletEnumerator(Engine::Core::Ref<Engine::Core::GameObject> target);
    [[nodiscard]] const GameCore::Shared::DTO::PieceTimes& Times() const;

    float _timer = 0;
    float _currentRotationInterval = 0;
    bool _isRandomRotationActive = true;
    Engine::Core::Quaternion _targetRotation;
    bool _isShooting = false;
    Engine::Core::RoutineHandle reenable;
    Engine::Core::Ref<Engine::Core::GameObject> bullet;
    // The turret's and its parent's local positions at rest, where the recoil returns.
    Engine::Core::Vector3 restPosition, parentRestPosition;
};

} // namespace Views
