#pragma once
// The board builder: turns a match's level record into the visible board. It picks the
// environment, places its scenery, scatters decoratives on free cells, creates one TileView per
// track tile (edges, corner pillars, materials), puts the crystal leftover on the last tile and
// shows the level-name panel for 3 s. It gives back how long the tiles take to pop in; the match
// controller waits that long before it puts prizes and mines on them.
//
// Board cells map to world points: cell (X, Y) is world (X, height, Y).
//
// Filling it: the scene's assembly sets the environments (template names and materials; the
// art's defaults come from DefaultEnvironments), the parents, the level-name panel, the pass and
// the leftover template.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Material.h"
#include "GameCore/Shared/DTO/GameData.h"
#include "GameCore/Shared/Models/Enums.h"
#include "GameCore/XY.h"

#include <optional>
#include <string>
#include <vector>

class PostProcessing;

namespace Views {

class GameBoardView;

// A decorative's footprint in board cells, X extent by Y extent.
enum class DecorativeSize { D1X1 = 0, D1X2 = 1, D2X1 = 2, D2X2 = 3 };

struct Decorative {
    std::string prefab; // template name; an entry without one is ignored
    DecorativeSize size = DecorativeSize::D1X1;
    Engine::Core::Vector3 rotation; // Euler degrees; the yaw is replaced by a random one
};

// One environment's look.
struct GameEnvironment {
    GameCore::Shared::Models::GameEnvironments environment = GameCore::Shared::Models::GameEnvironments::Desert;
    std::string scenery; // template names
    std::string tile;
    std::string pillar;
    // Despite its name, the material of the tiles with an odd index (the second, the fourth...):
    // the scene data was authored so.
    Engine::Render::MaterialPtr tileEvenMaterial;
    Engine::Render::MaterialPtr tileStartMaterial;  // the starting tile
    Engine::Render::MaterialPtr tileCornerMaterial; // may be empty
    // Given to the tiles that come without a flashing material of their own.
    Engine::Render::MaterialPtr tileFlashingMaterial;
    float decorativeSpawnChance = 0;
    std::vector<Decorative> decoratives;
};

class GameBoardView final : public Engine::Core::Component {
public:
    using Decorative = Views::Decorative;
    using DecorativeSize = Views::DecorativeSize;

    std::vector<GameEnvironment> gameEnvironments;
    Engine::Core::Ref<Engine::Core::GameObject> tilesParent;
    Engine::Core::Ref<Engine::Core::GameObject> decorativesParent;
    Engine::Core::Ref<PostProcessing> blackAndWhitePostProcessing;
    Engine::Core::Ref<Engine::Core::GameObject> levelNamePanel;
    std::string crystalLeftover; // template name

    // The record of the last build.
    GameCore::Shared::DTO::LevelData LevelData;
    // The environment chosen by the last build; none before.
    [[nodiscard]] const GameEnvironment* Environment() const;

    // Builds the board and gives the pop-in duration (the sum of the tiles' delay steps, 1 up to
    // rounding; 0 for a level without tiles). Fails with std::runtime_error("Environment '<name>'
    // not found!") before any tile exists when no environment matches the level.
    float InitializeGameBoard(const GameCore::Shared::DTO::LevelData& levelData);

    // The cells a decorative of `size` covers from `origin`: (X + i, Y + j), i outer, j inner.
    [[nodiscard]] static std::vector<GameCore::XY> GetOccupiedTiles(GameCore::XY origin, DecorativeSize size);

    // The environments of the art (Content/SceneTemplates.h and the model library's materials).
    [[nodiscard]] static std::vector<GameEnvironment> DefaultEnvironments();
    // Sets the environments and the leftover to the art's; the parents, the pass and the panel
    // stay as they are.
    void UseSceneTemplates();

private:
    void PlaceDecoratives(const GameEnvironment& environment, const GameCore::Shared::DTO::LevelData& levelData,
                          float& delay);
    std::optional<std::size_t> environmentIndex;
};

} // namespace Views
