#pragma once
// The explosive tank card's small wind-up tank: drives along the track from a start tile to a
// target tile and blows up there. Today the run visits its tiles at once (turning where the track
// turns) and explodes on the target; the moves and turns are the tweens that go inside
// MoveToEnumerator and RotateTowardsEnumerator.

#include "Content/SceneTemplates.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Task.h"
#include "Engine/Render/Material.h"
#include "GameCore/XY.h"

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

    // The tile indices the run has stood on, in order (its start first).
    [[nodiscard]] const std::vector<int>& Visited() const { return visited; }
    // The turns taken, as the tile index the tank turned on.
    [[nodiscard]] const std::vector<int>& Turns() const { return turns; }

    // Binds the art by name ("Tracks", "Wheel k", "Key", "Trail").
    void Bind();

protected:
    void Awake() override { Bind(); }

private:
    void Explode();
    int index = 0;
    std::vector<int> visited;
    std::vector<int> turns;
    std::vector<Engine::Render::MaterialPtr> _tracksMaterials;
    float _tracksXOffset = 0;
};

} // namespace Views::Cards
