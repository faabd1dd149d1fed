#pragma once
// The explosive tank card's small wind-up tank: drives along the track from a start tile to a
// target tile and blows up there. The run drives one tile per FastTank MovementDuration, tracks
// scrolling and wheels and key turning, and turns (FastTank TankRotationDuration) before a step
// that leaves the way it came. It never drives more than one lap: a target it cannot reach ends
// the run there.

#include "Content/SceneTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Task.h"
#include "Engine/Render/Material.h"
#include "Engine/Tween/Tween.h"
#include "GameCore/XY.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine::Scene3D {
class Renderer;
} // namespace Engine::Scene3D

namespace Views {
class TileView;
} // namespace Views

namespace Views::Cards {

class ExplosiveTank final : public Engine::Core::Component {
public:
    // Whole units, as the scene data gives it (the tank's own is a float).
    int tileOffsetY = Content::SceneTemplates::ExplosiveTankTileOffsetY;
    std::vector<Engine::Core::Ref<Engine::Scene3D::Renderer>> tracksRenderers;
    std::vector<Engine::Core::Ref<Engine::Core::GameObject>> wheels;
    Engine::Core::Ref<Engine::Core::GameObject> key;
    Engine::Core::Ref<Engine::Core::GameObject> trail;
    static constexpr std::string_view MainTex = "_MainTex";

    [[nodiscard]] int Index() const { return index; }

    // Starts the run at once; nobody waits on it.
    void Initialize(int currentIndex, int targetIndex);
    void MoveTo(TileView& currentTile, TileView& targetTile);
    void RotateTowards(TileView& targetTile);
    Engine::Core::Task<void> MoveToEnumerator(Engine::Core::Ref<TileView> targetTile);
    // Where the tank stands on a tile: its tank anchor raised by tileOffsetY.
    [[nodiscard]] Engine::Core::Vector3 StandPoint(const TileView& tile) const;
    Engine::Core::Task<void> RotateTowardsEnumerator(Engine::Core::Ref<TileView> targetTile);

    // What a run did, kept apart from the view so that it can be read once the tank is gone.
    struct Run {
        std::vector<int> visited; // the tile indices stood on, in order (the start first)
        std::vector<int> turns;   // the tile index of each turn
        bool exploded = false;
    };
    [[nodiscard]] const std::vector<int>& Visited() const { return run->visited; }
    [[nodiscard]] const std::vector<int>& Turns() const { return run->turns; }
    [[nodiscard]] std::shared_ptr<const Run> RunRecord() const { return run; }

    // Binds the art by name ("Tracks", "Wheel k", "Key", "Trail").
    void Bind();

protected:
    void Awake() override { Bind(); }

private:
    void Explode();
    // One update of the drive: tracks, wheels and key.
    void Roll(float deltaTime);
    // The running move or turn.
    Engine::Tween::Tween _movementTween;
    int index = 0;
    // A new MoveTo takes over from a run still driving.
    int runNumber = 0;
    std::shared_ptr<Run> run = std::make_shared<Run>();
    std::vector<Engine::Render::MaterialPtr> _tracksMaterials;
    float _tracksXOffset = 0;
};

} // namespace Views::Cards
