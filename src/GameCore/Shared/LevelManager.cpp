/*
 * Holds the built-in level table and looks levels up by name. BuildLevels assembles each entry
 * through MakeLevel, adds a script to the two levels that have one, and moves it into the list.
 * Levels() runs that once and keeps the result, and FindLevel searches the same list, so the
 * pointers it returns stay valid.
 */
#include "GameCore/Shared/LevelManager.h"

namespace GameCore::Shared {

namespace {

using Models::Level;
using Models::LevelScenario;

// Fills in what the levels share (environment, starting tile 0, the three selectable tanks) around
// what differs. The order of tiles is the order of the track: in each level below, consecutive
// tiles are one cell apart and the last is one cell from the first, closing the loop. A new level
// must keep this, because steps between tiles are taken as position differences and indexes wrap.
Level MakeLevel(const char* name, std::vector<GameCore::XY> tiles, std::vector<int> prizeBoxes, std::vector<int> landMines,
                std::optional<int> totalCycles, float cameraY, float cameraZoomOffset) {
    Level level;
    level.LevelName = name;
    level.Environment = Models::GameEnvironments::Desert;
    level.TotalCycles = totalCycles;
    level.Tiles = std::move(tiles);
    level.PrizeBoxes = std::move(prizeBoxes);
    level.LandMines = std::move(landMines);
    level.StatingTile = 0;
    level.Tanks = {PieceType::RegularTank, PieceType::BigTank, PieceType::FastTank};
    level.CameraOffset = {0, cameraY, 0};
    level.CameraZoomOffset = cameraZoomOffset;
    return level;
}

// The order of the push_back calls is the order in which Levels() lists the levels. In each of
// them the prize box and land mine numbers stay below the tile count and share no number; with 28
// tiles the highest usable one is 27.
std::vector<Level> BuildLevels() {
    using enum PieceType;
    std::vector<Level> levels;

    Level fish = MakeLevel("Heavenly Fish",
                           {{3, -2}, {3, -1}, {3, 0},   {2, 0},   {1, 0},   {1, 1},   {1, 2},   {1, 3},  {1, 4},  {0, 4},
                            {-1, 4}, {-2, 4}, {-3, 4},  {-3, 3},  {-4, 3},  {-4, 2},  {-4, 1},  {-4, 0}, {-4, -1}, {-3, -1},
                            {-2, -1}, {-1, -1}, {0, -1}, {0, -2}, {0, -3}, {1, -3}, {2, -3}, {2, -2}},
                           {24, 2, 20, 6, 10, 16}, {13}, std::nullopt, -1, 0);
    // MakeLevel leaves Scenario empty, so it needs a value before the lines below may write
    // through the arrow.
    fish.Scenario = LevelScenario{};
    fish.Scenario->Dices = {{2, 1}, {3, 1}, {5, 5}};
    fish.Scenario->PrizeBoxDrops = {PrizeBoxDrop({{ClaimableType::Gem, 20, 40}}, 100)};
    // The level is moved into the list, so its script has to be complete by now; later changes to
    // the local would not reach the table.
    levels.push_back(std::move(fish));

    levels.push_back(MakeLevel("Butterfly",
                               {{3, -2}, {3, -1}, {3, 0},   {3, 1},   {2, 1},   {1, 1},   {1, 2},   {0, 2},  {0, 3},  {0, 4},
                                {-1, 4}, {-2, 4}, {-3, 4},  {-3, 3},  {-4, 3},  {-4, 2},  {-4, 1},  {-4, 0}, {-3, 0}, {-2, 0},
                                {-2, -1}, {-1, -1}, {-1, -2}, {-1, -3}, {0, -3}, {1, -3}, {2, -3}, {2, -2}},
                               {20, 6}, {23, 3, 17, 9}, std::nullopt, -1.6f, 0));

    // The one level with its own lap count, 2; the others leave it empty for the match to fill in.
    Level tutorial = MakeLevel("Tutorial",
                               {{0, 0}, {0, 1}, {0, 2}, {-1, 2}, {-2, 2}, {-2, 3}, {-3, 3}, {-4, 3}, {-4, 2}, {-4, 1},
                                {-3, 1}, {-3, 0}, {-3, -1}, {-2, -1}, {-1, -1}, {0, -1}},
                               {5, 9}, {}, 2, 0.5f, 1);
    tutorial.Scenario = LevelScenario{};
    tutorial.Scenario->Dices = {{4, 0}, {5, 0}, {1, 0}, {4, 0}, {3, 0}, {5, 0}, {2, 0}, {6, 0},
                                {2, 0}, {5, 0}, {2, 0}, {6, 0}, {5, 0}, {4, 0}, {1, 0}, {6, 0}};
    tutorial.Scenario->AiTankSelection = {FastTank, FastTank};
    tutorial.Scenario->AiDicePlayOrder = {Models::DicePlayOrder::FirstThenSecond};
    tutorial.Scenario->PrizeBoxDrops = {PrizeBoxDrop({{ClaimableType::Gem, 10, 10}}, 10)};
    levels.push_back(std::move(tutorial));

    levels.push_back(MakeLevel("Edgy Bow",
                               {{2, -1}, {3, -1}, {3, 0},  {3, 1},   {2, 1},   {1, 1},   {0, 1},   {0, 2},  {0, 3},  {0, 4},
                                {-1, 4}, {-2, 4}, {-2, 3}, {-3, 3},  {-3, 2},  {-4, 2},  {-4, 1},  {-4, 0}, {-3, 0}, {-2, 0},
                                {-1, 0}, {-1, -1}, {-1, -2}, {-1, -3}, {0, -3}, {1, -3}, {1, -2}, {2, -2}},
                               {20, 6, 13, 23, 3}, {17, 10, 24, 2}, std::nullopt, -1.6f, 0));

    levels.push_back(MakeLevel("Curly Path",
                               {{3, -2},  {3, -1},  {3, 0},   {3, 1},   {2, 1},  {2, 0},  {1, 0},   {1, 1},   {1, 2},
                                {0, 2},   {-1, 2},  {-1, 3},  {0, 3},   {0, 4},  {-1, 4}, {-2, 4},  {-3, 4},  {-4, 4},
                                {-4, 3},  {-4, 2},  {-4, 1},  {-4, 0},  {-3, 0}, {-3, 1}, {-2, 1},  {-2, 0},  {-2, -1},
                                {-1, -1}, {0, -1},  {0, -2},  {-1, -2}, {-1, -3}, {0, -3}, {1, -3}, {2, -3}, {3, -3}},
                               {4, 7, 27, 30, 19, 15}, {24, 10, 31, 3}, std::nullopt, -1.6f, 0));

    levels.push_back(MakeLevel("SMALL Nice Bow",
                               {{1, 0},  {1, 1},  {1, 2},  {0, 2},  {-1, 2}, {-1, 3},  {-1, 4},  {-2, 4}, {-3, 4}, {-3, 3},
                                {-4, 3}, {-4, 2}, {-4, 1}, {-3, 1}, {-2, 1}, {-2, 0},  {-2, -1}, {-1, -1}, {0, -1}, {0, 0}},
                               {12, 6, 16, 2}, {9}, std::nullopt, -1.6f, 0.6f));

    levels.push_back(MakeLevel("SMALL Comet",
                               {{1, 0},  {1, 1},  {1, 2},  {0, 2},  {-1, 2}, {-1, 3},  {-2, 3},  {-2, 4},  {-3, 4}, {-4, 4},
                                {-4, 3}, {-4, 2}, {-3, 2}, {-3, 1}, {-2, 1}, {-2, 0},  {-2, -1}, {-1, -1}, {0, -1}, {1, -1}},
                               {2, 7, 11, 16, 9}, {13, 5}, std::nullopt, 2, 1));
    return levels;
}

} // namespace

const std::vector<Models::Level>& LevelManager::Levels() {
    // Built on the first call; the language guarantees a single initialisation even if several
    // threads arrive together.
    static const std::vector<Models::Level> levels = BuildLevels();
    return levels;
}

// A linear search that stops at the first match, so of two levels with the same name only the
// earlier could be found. "tutorial" gives null, because the table has "Tutorial".
const Models::Level* LevelManager::FindLevel(std::string_view name) {
    for (const auto& level : Levels())
        if (level.LevelName == name)
            return &level;
    return nullptr;
}

} // namespace GameCore::Shared
