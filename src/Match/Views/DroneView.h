#pragma once
// A seat's drone, tinted in the seat colour. Once the seat's tank has landed it wanders around
// the board point (5, -5); when the rules have it lift a tank out of a mover's path it holds that
// tank up until Drop sets it down on its tile.
//
// Lift and Drop set their final poses at once today (the lifted tank raised, the dropped one on
// its tile); the flights and the magnet's moves are the tweens that go inside them.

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
    Engine::Core::Task<void> LiftEnumerator(Engine::Core::Ref<TankView> target);
    Engine::Core::Task<void> DropEnumerator(Engine::Core::Ref<TankView> target);
    Engine::Core::Task<void> MoveToEnumerator(Engine::Core::Vector3 position);

    float _lastMove = 0;
    Engine::Core::Vector3 _initialMagnetScale = Engine::Core::Vector3::One();
    Engine::Core::Vector3 _initialMagnetPosition;
    Engine::Core::Ref<TankView> _liftTarget;
    bool bound = false;
};

} // namespace Views
