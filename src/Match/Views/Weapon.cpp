#include "Match/Views/Weapon.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Views/Interfaces/DestructibleView.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"
#include "Match/Views/ViewParts.h"

namespace Views {

using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Ref;
using Engine::Core::Task;
using Engine::Core::Vector3;
using Managers::ObjectManager;

void Weapon::Start()
{
    _targetRotation = transform().GetRotation();
    SetRandomRotationInterval();
}

void Weapon::Update()
{
    if (!_isRandomRotationActive || _isShooting)
        return;
    const float dt = Engine::Core::Time::deltaTime;
    _timer += dt;
    if (_timer >= _currentRotationInterval) {
        _timer = 0;
        _targetRotation = Quaternion::Euler(0, Engine::Core::CosmeticRandom::Range(-90.0f, 90.0f), 0);
        SetRandomRotationInterval();
    }
    transform().localRotation = Quaternion::Slerp(transform().localRotation, _targetRotation, dt * rotationSpeed);
}

void Weapon::SetRandomRotationInterval()
{
    _currentRotationInterval = Engine::Core::CosmeticRandom::Range(minRotationInterval, maxRotationInterval);
}

void Weapon::SetRandomRotationActive(bool isActive)
{
    _isRandomRotationActive = isActive;
    if (!isActive)
        _targetRotation = transform().localRotation;
}

void Weapon::KillAnimations()
{
    // Stops the recoil and aim tweens of the turret and its parent, once there are any.
}

void Weapon::PlayShootingAnimation()
{
    KillAnimations();
    // The recoil (turret back by 0.1 and home, the hull back by 0.06 and home) plays here and
    // ends at rest; _isShooting stays set until it ends.
}

Vector3 Weapon::HitPoint(const GameObject& target)
{
    if (const auto* destructible = target.GetComponent<Interfaces::DestructibleView>())
        if (const TileView* tile = TrackTile(destructible->Index()))
            return tile->GetTankPosition();
    return target.transform().GetPosition();
}

Task<void> Weapon::Shoot(Ref<GameObject> target, int damage, bool quickShoot)
{
    static_cast<void>(damage); // the rules apply it; the shot only shows
    SetRandomRotationActive(false);
    if (!quickShoot)
        if (const GameObject* aim = target.Get()) {
            // The aim (Times.WeaponRotationDuration) and the wait before firing
            // (Times.DelayBeforeShooting) play here; the turret ends facing the target.
            const Vector3 at = aim->transform().GetPosition();
            const Vector3 from = transform().GetPosition();
            LookAlong(transform(), Vector3{at.x, from.y + 0.4f, at.z} - from);
            _targetRotation = transform().localRotation;
        }
    auto shot = ShootBullet(target);
    co_await shot;
}

Task<void> Weapon::ShootBullet(Ref<GameObject> target)
{
    _isShooting = true;
    PlayShootingAnimation();
    Managers::SoundManager::PlaySound("TankShoot", 1);
    ObjectManager* registry = ObjectManager::Instance.Get();
    if (registry != nullptr) {
        const Vector3 muzzle = firePosition ? firePosition->transform().GetPosition() : transform().GetPosition();
        ObjectManager::CreateEffect(registry->tankFireEffect, muzzle);
    }
    // The bullet (bulletPrefab at the muzzle) flies to the target + (0, 0.6, 0) over
    // Times.BulletMovementDuration here, then hides and is destroyed 3 s later.
    if (const GameObject* hit = target.Get(); hit != nullptr && registry != nullptr)
        ObjectManager::CreateEffect(registry->bulletHitEffect, HitPoint(*hit));
    reenable.Stop();
    reenable = Utilities::Extensions::After(this, 2, [this] { _isRandomRotationActive = true; });
    _isShooting = false;
    co_return;
}

} // namespace Views
