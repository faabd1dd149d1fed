#include "Match/Views/DroneView.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/TrailRenderer.h"
#include "Engine/Scene3D/Renderer.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"
#include "Match/Views/ViewParts.h"

#include <string>

namespace Views {

using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Ref;
using Engine::Core::Task;
using Engine::Core::Vector3;
using Managers::ObjectManager;

namespace {

// The level heading along a direction; the current rotation when there is none.
Quaternion Heading(const Engine::Core::Transform& transform, Vector3 direction)
{
    direction.y = 0;
    return direction.Length() > 1e-5f ? Quaternion::LookRotation(direction.Normalized()) : transform.GetRotation();
}

} // namespace

void DroneView::Bind()
{
    if (!magnet)
        magnet = gameObject().FindChild("Magnet");
    if (bound)
        return;
    bound = true;
    if (GameObject* m = magnet.Get()) {
        _initialMagnetScale = m->transform().localScale;
        _initialMagnetPosition = m->transform().localPosition;
        m->transform().localScale = Vector3::Zero();
    }
}

void DroneView::Initialize(int id, Managers::PlayerViewManager& playerViewManager)
{
    Id = id;
    PlayerViewManager = &playerViewManager;
    const Engine::Core::Color colour = playerViewManager.ColorRGB;
    for (auto* renderer : gameObject().GetComponentsInChildren<Engine::Scene3D::Renderer>(true))
        for (auto* material : renderer->GetMaterials())
            if (material->name.find("Drone Body") != std::string::npos)
                material->SetColor(colour);
    if (auto* trail = gameObject().GetComponentInChildren<Engine::Scene::TrailRenderer>()) {
        const auto alphas = trail->colorGradient.AlphaKeys();
        trail->colorGradient.SetKeys({{colour, 0}}, alphas);
    }
}

void DroneView::Update()
{
    if (!randomMovement)
        return;
    const auto now = static_cast<float>(Engine::Core::Time::time);
    if (now - _lastMove <= 6)
        return;
    const float a = Engine::Core::CosmeticRandom::Range(-2.0f, 2.0f);
    const float b = Engine::Core::CosmeticRandom::Range(-2.0f, 2.0f);
    MoveTo({5 + a, 0, -5 + b});
    _lastMove = now;
}

void DroneView::MoveTo(Vector3 position) { Tasks().Spawn(MoveToEnumerator(position)); }

Task<void> DroneView::MoveToEnumerator(Vector3 position)
{
    // The tilted flight (2 x GameSpeedMultiplier s, cubic in-out) and the levelling out play
    // here; the drone ends hovering over the point, level, facing the way it flew.
    const Vector3 destination = position + groundOffset;
    const Quaternion heading = Heading(transform(), destination - transform().GetPosition());
    transform().SetPosition(destination);
    transform().SetRotation(heading);
    co_return;
}

void DroneView::Lift(TankView& target)
{
    randomMovement = false;
    _liftTarget = &target;
    Tasks().Spawn(LiftEnumerator(&target));
}

Task<void> DroneView::LiftEnumerator(Ref<TankView> target)
{
    TankView* tank = target.Get();
    if (tank == nullptr)
        co_return;
    tank->SetTankTrail(false);
    const Vector3 tankAt = tank->transform().GetPosition();
    const Vector3 hover = Vector3{tankAt.x, 0, tankAt.z} + groundOffset;
    const Quaternion heading = Heading(transform(), hover - transform().GetPosition());
    Managers::SoundManager::PlaySound("DroneLift", 1);
    // The flight over the tank, the magnet's growth and reach and the raise (Drone1's
    // MoveDuration and LiftDuration) play here; they end with the drone just above its hover
    // point, the magnet holding the tank up.
    transform().SetRotation(heading);
    transform().SetPosition(hover + Vector3{0, -0.3f, 0});
    if (GameObject* m = magnet.Get()) {
        m->transform().localScale = _initialMagnetScale;
        m->transform().SetPosition(tankAt + Vector3{0, 2 * LiftHeight, 0});
    }
    tank->transform().SetPosition(tankAt + Vector3{0, LiftHeight, 0});
}

void DroneView::Drop()
{
    TankView* tank = _liftTarget.Get();
    if (tank == nullptr)
        return;
    Tasks().Spawn(DropEnumerator(tank));
}

Task<void> DroneView::DropEnumerator(Ref<TankView> target)
{
    TankView* tank = target.Get();
    if (tank == nullptr)
        co_return;
    // Over Drone1's DropDuration the magnet folds away, the drone follows and the tank comes
    // down on the tile it stands on.
    if (GameObject* m = magnet.Get()) {
        m->transform().localPosition = _initialMagnetPosition;
        m->transform().localScale = Vector3::Zero();
    }
    const Vector3 tankAt = tank->transform().GetPosition();
    transform().SetPosition(Vector3{tankAt.x, 0, tankAt.z} + groundOffset);
    if (const TileView* tile = TrackTile(tank->Index()))
        tank->transform().SetPosition(tank->StandPoint(*tile));
    if (ObjectManager* registry = ObjectManager::Instance.Get())
        ObjectManager::CreateEffect(registry->tankLandingEffect, tank->transform().GetPosition());
    tank->SetTankTrail(true);
    randomMovement = true;
}

} // namespace Views
