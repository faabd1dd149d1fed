/*
 * Flies a seat's drone: it wanders on a timer, and it can interrupt that to lift a tank and later
 * set it down. Two counters keep the overlapping tasks apart: each new wander, lift or drop takes
 * a fresh number, and an older task that finds its number outdated gives up. Lift switches the
 * wandering off and remembers the tank; Drop works on that remembered tank and switches the
 * wandering on again once it has landed. Both stop running tweens before they start their own.
 */
#include "Match/Views/DroneView.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WaitForSeconds.h"
#include "Engine/Scene/TrailRenderer.h"
#include "Engine/Scene3D/Renderer.h"
#include "Engine/Tween/TransformTweens.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"
#include "Match/Views/ViewMotion.h"
#include "Match/Views/ViewParts.h"

#include <string>

namespace Views {

using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Ref;
using Engine::Core::Task;
using Engine::Core::Vector3;
using Engine::Tween::Ease;
using Managers::ObjectManager;

namespace {

// The level heading along a direction; the current rotation when there is none.
Quaternion Heading(const Engine::Core::Transform& transform, Vector3 direction)
{
    direction.y = 0;
    // A direction that is zero once levelled, such as a target straight below, cannot be
    // normalized, so the drone keeps its rotation.
    return direction.Length() > 1e-5f ? Quaternion::LookRotation(direction.Normalized()) : transform.GetRotation();
}

} // namespace

void DroneView::Bind()
{
    if (!magnet)
        magnet = gameObject().FindChild("Magnet");
    // The rest runs once only: it shrinks the magnet to zero, so a second pass would record zero
    // as the initial scale and the magnet could never grow again.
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
        // Only the colour keys are replaced; the trail keeps its own fade.
        const auto alphas = trail->colorGradient.AlphaKeys();
        trail->colorGradient.SetKeys({{colour, 0}}, alphas);
    }
}

void DroneView::Update()
{
    if (!randomMovement)
        return;
    const auto now = static_cast<float>(Engine::Core::Time::time);
    // At least 6 s lie between two wander moves. The point drawn below falls within 3 to 7 on X
    // and -7 to -3 on Z.
    if (now - _lastMove <= 6)
        return;
    const float a = Engine::Core::CosmeticRandom::Range(-2.0f, 2.0f);
    const float b = Engine::Core::CosmeticRandom::Range(-2.0f, 2.0f);
    MoveTo({5 + a, 0, -5 + b});
    _lastMove = now;
}

// The new number makes an older flight still waiting skip its levelling, which would otherwise
// turn the drone against this one.
void DroneView::MoveTo(Vector3 position) { Tasks().Spawn(MoveToEnumerator(position, ++_wanderRun)); }

void DroneView::StopOwnTweens(bool complete)
{
    StopTweens(gameObject(), complete);
    // The magnet is a separate object with tweens of its own, so stopping the drone's does not
    // cover them.
    if (const GameObject* m = magnet.Get())
        StopTweens(*m, complete);
}

Task<void> DroneView::MoveToEnumerator(Vector3 position, int run)
{
    const float speed = GameCore::Shared::GameSettings::GameSpeedMultiplier;
    const Vector3 destination = position + groundOffset;
    const Quaternion heading = Heading(transform(), destination - transform().GetPosition());
    // The tilt is multiplied on the right, so it pitches the drone about its own axis after it has
    // turned to the heading.
    static_cast<void>(Engine::Tween::Rotate(transform(), heading * Quaternion::Euler(TiltDegrees, 0, 0), 0.4f));
    auto flight = Engine::Tween::Move(transform(), destination, 2 * speed);
    flight.SetEase(Ease::InOutCubic);
    if (!co_await Played(flight) || run != _wanderRun)
        co_return;
    auto level = Engine::Tween::Rotate(transform(), heading, 0.4f * speed);
    co_await Played(level);
}

bool DroneView::Lost(const Ref<TankView>& target, int run)
{
    // A newer lift or drop has taken over. The tweens now running may be its own, so they are left
    // alone.
    if (run != _liftRun)
        return true;
    if (Present(target))
        return false;
    // The tank is gone: the drone stops where it is.
    StopOwnTweens(false);
    return true;
}

void DroneView::Lift(TankView& target)
{
    randomMovement = false;
    _liftTarget = &target;
    // Outdates a wander flight still waiting, so that it does not level the drone in the middle of
    // the lift.
    ++_wanderRun;
    StopOwnTweens(true);
    // The tank's own motion has to end first, since LiftEnumerator takes the hover point from
    // where the tank stands.
    StopTweens(target.gameObject(), true);
    Tasks().Spawn(LiftEnumerator(&target, ++_liftRun));
}

Task<void> DroneView::LiftEnumerator(Ref<TankView> target, int run)
{
    if (!Present(target))
        co_return;
    const auto& times = GameCore::Shared::GameSettings::Instance().Drones.Drone1;
    const float lift = times.LiftDuration;
    const float move = times.MoveDuration;
    // Stays off while the tank hangs; DropEnumerator turns it on again after the landing.
    target->SetTankTrail(false);
    const Vector3 tankAt = target->transform().GetPosition();
    // The tank's height is left out: the drone hovers at groundOffset above the tank's X and Z.
    const Vector3 hover = Vector3{tankAt.x, 0, tankAt.z} + groundOffset;
    const Quaternion heading = Heading(transform(), hover - transform().GetPosition());
    static_cast<void>(Engine::Tween::Rotate(transform(), heading * Quaternion::Euler(TiltDegrees, 0, 0), 0.2f * move));
    Managers::SoundManager::PlaySound("DroneLift", 1);
    auto flight = Engine::Tween::Move(transform(), hover, move);
    if (!co_await Played(flight) || Lost(target, run))
        co_return;

    static_cast<void>(Engine::Tween::Rotate(transform(), heading, 0.25f * lift));
    GameObject* m = magnet.Get();
    if (m != nullptr) {
        auto grow = Engine::Tween::Scale(m->transform(), _initialMagnetScale, 0.25f * lift);
        if (!co_await Played(grow))
            co_return;
    } else {
        // Without a magnet the drone waits as long as the growing would take, so the timing stays
        // the same.
        Engine::Core::WaitForSeconds turn(0.25f * lift);
        co_await turn;
    }
    {
        Engine::Core::WaitForSeconds settle(0.15f * lift);
        // With a magnet the stages add up to LiftDuration: 0.25 growing, 0.15 settling, 0.3
        // reaching down and 0.3 raising.
        co_await settle;
    }
    if (Lost(target, run))
        co_return;

    // The magnet reaches down to the tank; the handle is read again after every wait.
    const Ref<GameObject> held = magnet;
    if (Present(held)) {
        auto reach = Engine::Tween::Move(held->transform(), target->transform().GetPosition() + Vector3{0, LiftHeight, 0}, 0.3f * lift);
        if (!co_await Played(reach) || Lost(target, run))
            co_return;
    }

    // Up it comes: the drone dips under the weight while the magnet and the tank rise.
    static_cast<void>(Engine::Tween::Move(transform(), hover + Vector3{0, -0.3f, 0}, 0.3f));
    if (Present(held)) {
        auto pull = Engine::Tween::Move(held->transform(), held->transform().GetPosition() + Vector3{0, LiftHeight, 0}, 0.3f);
        pull.SetEase(Ease::InQuad);
    }
    auto raise = Engine::Tween::Move(target->transform(), target->transform().GetPosition() + Vector3{0, LiftHeight, 0}, 0.3f * lift);
    raise.SetEase(Ease::InQuad);
    // Cut short, the raise still asks Lost, which stops the drone if the tank is gone.
    if (!co_await PlayedWhile(raise, target))
        static_cast<void>(Lost(target, run));
}

void DroneView::Drop()
{
    TankView* tank = _liftTarget.Get();
    if (tank == nullptr)
        return;
    // A lift still running hands over: its tweens stop where they are, the set-down goes on from there.
    StopOwnTweens(false);
    StopTweens(tank->gameObject(), false);
    // Taking the next number makes a lift still waiting give up at its next check.
    Tasks().Spawn(DropEnumerator(tank, ++_liftRun));
}

Task<void> DroneView::DropEnumerator(Ref<TankView> target, int run)
{
    if (!Present(target))
        co_return;
    const float drop = GameCore::Shared::GameSettings::Instance().Drones.Drone1.DropDuration;
    if (GameObject* m = magnet.Get()) {
        // Moved in local space because the drone itself moves at the same time; the magnet ends at
        // the place and zero scale that Bind left it with.
        static_cast<void>(Engine::Tween::MoveLocal(m->transform(), _initialMagnetPosition, drop));
        static_cast<void>(Engine::Tween::Scale(m->transform(), 0.0f, drop));
    }
    const Vector3 tankAt = target->transform().GetPosition();
    static_cast<void>(Engine::Tween::Move(transform(), Vector3{tankAt.x, 0, tankAt.z} + groundOffset, drop));
    // The tank lands on the tile of its current index, which need not be the one it was lifted
    // from. Without such a tile it stays where it is and only the time passes.
    if (const TileView* tile = TrackTile(target->Index())) {
        auto land = Engine::Tween::Move(target->transform(), target->StandPoint(*tile), drop);
        land.SetEase(Ease::InQuad);
        // Lost is asked whichever way the landing ended: a tank gone mid-landing stops the drone.
        const bool landed = co_await PlayedWhile(land, target);
        if (Lost(target, run) || !landed)
            co_return;
    } else {
        Engine::Core::WaitForSeconds down(drop);
        co_await down;
        if (Lost(target, run))
            co_return;
    }
    if (ObjectManager* registry = ObjectManager::Instance.Get())
        ObjectManager::CreateEffect(registry->tankLandingEffect, target->transform().GetPosition());
    target->SetTankTrail(true);
    // Reached only after a full landing; a drop given up earlier leaves the wandering off.
    randomMovement = true;
}

} // namespace Views
