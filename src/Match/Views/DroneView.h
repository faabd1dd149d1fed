#pragma once
// A seat's drone, tinted in the seat colour. Once the seat's tank has landed it wanders around
// the board point (5, -5); when the rules have it lift a tank out of a mover's path it holds that
// tank up until Drop sets it down on its tile.
//
// Every move is a tween of the drone, its magnet or the lifted tank, played by a task of the view
// with Drone1's times. A lift or a set-down ends where it is when the drone or the tank goes; the
// drone then waits there and does not wander until a set-down completes. A new lift or set-down
// takes over from one still running, and a lift jumps a running wander move to its end.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Task.h"
#include "Content/SceneTemplates.h"

namespace Managers {
class PlayerViewManager;
} // namespace Managers

namespace Views {

class TankView;

class DroneView final : public Engine::Core::Component {
public:
    int Id = 0;
    Engine::Core::Ref<Managers::PlayerViewManager> PlayerViewManager;
    bool randomMovement = false;
    Engine::Core::Vector3 groundOffset = Content::SceneTemplates::DroneGroundOffset;
    Engine::Core::Ref<Engine::Core::GameObject> magnet;

    // How high a lifted tank is held above where it stood.
    static constexpr float LiftHeight = 0.6f;

    // The tilt while flying, degrees about the drone's X axis.
    static constexpr float TiltDegrees = 20;

    void Initialize(int id, Managers::PlayerViewManager& playerViewManager);
    void Lift(TankView& target);
    void Drop();
    // One wander move toward a ground point.
    void MoveTo(Engine::Core::Vector3 position);
    [[nodiscard]] TankView* LiftTarget() const { return _liftTarget.Get(); }

    // Binds the drone's art by name (fields already set are kept); called when the view wakes.
    void Bind();

protected:
    void Awake() override { Bind(); }
    void Update() override;

private:
    Engine::Core::Task<void> LiftEnumerator(Engine::Core::Ref<TankView> target, int run);
    Engine::Core::Task<void> DropEnumerator(Engine::Core::Ref<TankView> target, int run);
    Engine::Core::Task<void> MoveToEnumerator(Engine::Core::Vector3 position, int run);
    // Whether a lift or set-down must stop: taken over, or its tank gone (the drone then stops
    // where it is).
    bool Lost(const Engine::Core::Ref<TankView>& target, int run);
    // Ends the running tweens of the drone and its magnet (at their ends, or where they are).
    void StopOwnTweens(bool complete);

    // Each wander move and each lift or set-down has a number; a task whose number is no longer
    // the latest has been taken over and stops at its next wait.
    int _wanderRun = 0;
    int _liftRun = 0;

    float _lastMove = 0;
    Engine::Core::Vector3 _initialMagnetScale = Engine::Core::Vector3::One();
    Engine::Core::Vector3 _initialMagnetPosition;
    Engine::Core::Ref<TankView> _liftTarget;
    bool bound = false;
};

} // namespace Views
