#include "Match/Views/Weapon.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/OwnedTask.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/WaitForSeconds.h"
#include "Engine/Scene3D/Renderer.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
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
using Engine::Tween::Ease;
using Managers::ObjectManager;

void Weapon::Awake()
{
    restPosition = transform().localPosition;
    if (const Engine::Core::Transform* parent = transform().Parent())
        parentRestPosition = parent->localPosition;
}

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
    Engine::Tween::Kill(transform());
    if (Engine::Core::Transform* parent = transform().Parent())
        Engine::Tween::Kill(*parent);
}

void Weapon::PlayShootingAnimation()
{
    KillAnimations();
    Engine::Core::Transform& turret = transform();
    const auto keepShooting = [this] { _isShooting = true; };
    Engine::Tween::Sequence kick;
    kick.Append(Engine::Tween::MoveLocal(turret, restPosition - turret.localRotation * Vector3::Forward() * 0.1f, 0.1f)
                    .SetEase(Ease::OutQuad)
                    .OnUpdate(keepShooting))
        .Append(Engine::Tween::MoveLocal(turret, restPosition + Vector3::Forward() * 0.09f, 0.1f).SetEase(Ease::OutQuad).OnUpdate(keepShooting))
        .Append(Engine::Tween::MoveLocal(turret, restPosition, 0.2f).SetEase(Ease::InQuad));
    // Keyed to the turret, so that the next shot's KillAnimations finds the whole kick.
    kick.SetTarget(turret);
    if (Engine::Core::Transform* parent = transform().Parent())
        Engine::Tween::MoveLocal(*parent, parentRestPosition - parent->localRotation * Vector3::Forward() * 0.06f, 0.2f)
            .SetEase(Ease::OutQuad)
            .SetLoops(2, Engine::Tween::LoopType::Yoyo)
            .OnComplete([this] { _isShooting = false; });
}

Vector3 Weapon::HitPoint(const GameObject& target)
{
    if (const auto* destructible = target.GetComponent<Interfaces::DestructibleView>())
        if (const TileView* tile = TrackTile(destructible->Index()))
            return tile->GetTankPosition();
    return target.transform().GetPosition();
}

const GameCore::Shared::DTO::PieceTimes& Weapon::Times() const
{
    static const GameCore::Shared::DTO::PieceTimes none;
    const TankView* tank = tankView.Get();
    return tank != nullptr ? tank->Times : none;
}

Task<void> Weapon::Shoot(Ref<GameObject> target, int damage, bool quickShoot)
{
    static_cast<void>(damage); // the rules apply it; the shot only shows
    return Engine::Core::Owned(*this, ShootEnumerator(std::move(target), quickShoot));
}

Task<void> Weapon::ShootEnumerator(Ref<GameObject> target, bool quickShoot)
{
    SetRandomRotationActive(false);
    if (!quickShoot) {
        if (const GameObject* aim = target.Get()) {
            const Vector3 at = aim->transform().GetPosition();
            const Vector3 from = transform().GetPosition();
            auto turn = Engine::Tween::LookAt(transform(), {at.x, from.y + 0.4f, at.z}, Times().WeaponRotationDuration).Await();
            co_await turn;
        }
        Engine::Core::WaitForSeconds delay(Times().DelayBeforeShooting);
        co_await delay;
    }
    auto shot = ShootBulletEnumerator(std::move(target));
    co_await shot;
}

Task<void> Weapon::ShootBullet(Ref<GameObject> target) { return Engine::Core::Owned(*this, ShootBulletEnumerator(std::move(target))); }

Task<void> Weapon::ShootBulletEnumerator(Ref<GameObject> target)
{
    _isShooting = true;
    PlayShootingAnimation();
    Managers::SoundManager::PlaySound("TankShoot", 1);
    ObjectManager* registry = ObjectManager::Instance.Get();
    const Engine::Core::Transform& muzzle = firePosition ? firePosition->transform() : transform();
    const Vector3 start = muzzle.GetPosition();
    if (registry != nullptr)
        ObjectManager::CreateEffect(registry->tankFireEffect, start);
    // Without a bullet to fly (no art for it) the shot lands at once.
    bool hit = true;
    if (const GameObject* aim = target.Get(); aim != nullptr && Engine::Core::Templates::Has(bulletPrefab)) {
        GameObject* parent = registry != nullptr ? registry->itemsParent.Get() : nullptr;
        GameObject& shell = Engine::Core::Templates::Instantiate(bulletPrefab, start, muzzle.GetRotation(), parent);
        bullet = &shell;
        auto flight = Engine::Tween::Move(shell.transform(), aim->transform().GetPosition() + Vector3{0, 0.6f, 0},
                                          Times().BulletMovementDuration)
                          .SetEase(Ease::Linear)
                          .Await();
        hit = co_await flight;
        if (GameObject* spent = bullet.Get()) {
            for (auto* renderer : spent->GetComponentsInChildren<Engine::Scene3D::Renderer>(true))
                renderer->SetEnabled(false);
            // The registry outlives the shot (the turret may fly off before the 3 s are up).
            if (registry = ObjectManager::Instance.Get(); registry != nullptr)
                Utilities::Extensions::After(registry, BulletLifetime, [spent = bullet] {
                    if (GameObject* gone = spent.Get())
                        GameObject::Destroy(*gone);
                });
            else
                GameObject::Destroy(*spent);
        }
        bullet.Reset();
    }
    // A target that went while the bullet flew shows no hit.
    if (const GameObject* struck = target.Get(); hit && struck != nullptr)
        if (registry = ObjectManager::Instance.Get(); registry != nullptr)
            ObjectManager::CreateEffect(registry->bulletHitEffect, HitPoint(*struck));
    reenable.Stop();
    reenable = Utilities::Extensions::After(this, 2, [this] { _isRandomRotationActive = true; });
    _isShooting = false;
}

} // namespace Views
