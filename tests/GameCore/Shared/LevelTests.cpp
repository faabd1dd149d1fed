/*
 * Pins the built-in level table, looks levels up by name, and checks that each track is a loop and
 * that scenarios hold the expected script. The Level tests then cover the JSON form and
 * CheckLevel, which returns a description of a fault or nothing. EnsurePlayable turns such a fault
 * into an InputError, and the last test shows that building a GameBoard raises the same kind of
 * error. Several tests reach levels by index, 0 for the first and 2 for the tutorial, so the order
 * of the table matters to them.
 */
#include "Engine/Core/Errors.h"
#include "GameCore/GameBoard.h"
#include "GameCore/InitialPlayerData.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/LevelManager.h"
#include "GameCore/Shared/Models/Level.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>

namespace GameCore::Shared {
namespace {

using Models::Level;

TEST(LevelManager, TableHoldsTheSevenLevelsInOrder) {
    struct Row {
        const char* name;
        std::size_t tiles;
        std::vector<int> prizeBoxes, landMines;
        std::optional<int> totalCycles;
        float cameraY, zoom;
        bool scenario;
    };
    // Rows are matched with levels by position, so moving a level in the table means moving its
    // row here.
    const Row rows[] = {
        {"Heavenly Fish", 28, {24, 2, 20, 6, 10, 16}, {13}, std::nullopt, -1, 0, true},
        {"Butterfly", 28, {20, 6}, {23, 3, 17, 9}, std::nullopt, -1.6f, 0, false},
        {"Tutorial", 16, {5, 9}, {}, 2, 0.5f, 1, true},
        {"Edgy Bow", 28, {20, 6, 13, 23, 3}, {17, 10, 24, 2}, std::nullopt, -1.6f, 0, false},
        {"Curly Path", 36, {4, 7, 27, 30, 19, 15}, {24, 10, 31, 3}, std::nullopt, -1.6f, 0, false},
        {"SMALL Nice Bow", 20, {12, 6, 16, 2}, {9}, std::nullopt, -1.6f, 0.6f, false},
        {"SMALL Comet", 20, {2, 7, 11, 16, 9}, {13, 5}, std::nullopt, 2, 1, false},
    };
    const auto& levels = LevelManager::Levels();
    // The loop indexes the seven rows with the level count, so a longer table must stop the test
    // before it reads past them.
    ASSERT_EQ(levels.size(), 7u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        const Row& row = rows[i];
        // Adds the level's name to each failure inside the loop, where the line alone would not
        // tell which level failed.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(level.LevelName, row.name);
        EXPECT_EQ(level.Tiles.size(), row.tiles);
        EXPECT_EQ(level.PrizeBoxes, row.prizeBoxes);
        EXPECT_EQ(level.LandMines, row.landMines);
        EXPECT_EQ(level.TotalCycles, row.totalCycles);
        EXPECT_EQ(level.CameraOffset, Engine::Core::Vector3(0, row.cameraY, 0));
        EXPECT_EQ(level.CameraZoomOffset, row.zoom);
        EXPECT_EQ(level.Scenario.has_value(), row.scenario);
        EXPECT_EQ(level.Environment, Models::GameEnvironments::Desert);
        EXPECT_EQ(level.StatingTile, 0);
        EXPECT_FALSE(level.Obstacles.has_value());
        EXPECT_EQ(level.Tanks, (std::vector<PieceType>{PieceType::RegularTank, PieceType::BigTank, PieceType::FastTank}));
        EXPECT_EQ(level.MinPlayers, 0);
        EXPECT_EQ(level.MaxPlayers, 0);
        EXPECT_EQ(level.InitialGem, 0);
        EXPECT_EQ(Models::CheckLevel(level), std::nullopt);
    }
}

TEST(LevelManager, FindsALevelByItsExactNameOnly) {
    // The address is compared and not the content: the lookup must hand out the entry of the table
    // itself, not a copy.
    for (const Level& level : LevelManager::Levels())
        EXPECT_EQ(LevelManager::FindLevel(level.LevelName), &level) << level.LevelName;
    // Names differing in case, spacing or length, and the empty name, find nothing.
    for (const char* name : {"", "tutorial", "TUTORIAL", "Curly  Path", "Heavenly Fish ", " Butterfly", "SMALL", "Comet"})
        EXPECT_EQ(LevelManager::FindLevel(name), nullptr) << '"' << name << '"';
}

TEST(LevelManager, EveryTrackIsAClosedLoopOfSingleSteps) {
    for (const Level& level : LevelManager::Levels()) {
        SCOPED_TRACE(level.LevelName);
        // Pairs stand in for XY because std::set needs an ordering, which std::pair brings along.
        std::set<std::pair<int, int>> seen;
        for (std::size_t i = 0; i < level.Tiles.size(); ++i) {
            const XY a = level.Tiles[i];
            // The modulo joins the last tile to the first, so on 16 tiles the neighbour of tile 15
            // is tile 0 and the closing step is tested like the others.
            const XY b = level.Tiles[(i + 1) % level.Tiles.size()];
            // The two distances must add up to 1. A diagonal step gives 2 and a repeated cell
            // gives 0, so both fail.
            EXPECT_EQ(std::abs(a.X - b.X) + std::abs(a.Y - b.Y), 1) << "after tile " << i;
            // insert reports false when the cell is already in the set, which means that the track
            // crosses itself.
            EXPECT_TRUE(seen.insert({a.X, a.Y}).second) << "tile " << i << " repeats a cell";
        }
    }
}

TEST(LevelManager, LevelsWithoutALapCountGetTheCeilingOfSixtyTilesOverTheirLength) {
    // The board fills in an absent lap count from TotalTilesToCrossToFinish (60).
    for (const Level& level : LevelManager::Levels()) {
        // The division is done in float so that ceil has a fraction to round up: 60 / 28 is 2.14
        // and gives 3 laps, where integer division would have cut it to 2 first. 60 / 20 is
        // exactly 3, and 60 / 36 is 1.67 and gives 2.
        const int laps = level.TotalCycles.value_or(
            static_cast<int>(std::ceil(60.0f / static_cast<float>(level.Tiles.size()))));
        // The tutorial brings its own count of 2; its 16 tiles would otherwise give 60 / 16 = 3.75
        // and so 4 laps.
        const int expected = level.Tiles.size() == 36 ? 2 : level.LevelName == "Tutorial" ? 2 : 3;
        EXPECT_EQ(laps, expected) << level.LevelName;
    }
}

TEST(LevelManager, ScenariosScriptTheDiceChoicesAndDrops) {
    // Dereferencing relies on this level having a scenario, which the table test checks for
    // indexes 0 and 2.
    const auto& fish = *LevelManager::Levels()[0].Scenario;
    EXPECT_EQ(fish.Dices, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {5, 5}}));
    EXPECT_TRUE(fish.AiTankSelection.empty());
    EXPECT_TRUE(fish.AiDicePlayOrder.empty());
    EXPECT_EQ(fish.PrizeBoxDrops, (std::vector<PrizeBoxDrop>{PrizeBoxDrop({{ClaimableType::Gem, 20, 40}}, 100)}));

    const auto& tutorial = *LevelManager::Levels()[2].Scenario;
    std::vector<int> first;
    // Each tutorial roll has a 0 as its second die, so only the first numbers are collected and
    // compared as one list of 16.
    for (auto [die, second] : tutorial.Dices) {
        first.push_back(die);
        EXPECT_EQ(second, 0);
    }
    EXPECT_EQ(first, (std::vector<int>{4, 5, 1, 4, 3, 5, 2, 6, 2, 5, 2, 6, 5, 4, 1, 6}));
    EXPECT_EQ(tutorial.AiTankSelection, (std::vector<PieceType>{PieceType::FastTank, PieceType::FastTank}));
    EXPECT_EQ(tutorial.AiDicePlayOrder, (std::vector<Models::DicePlayOrder>{Models::DicePlayOrder::FirstThenSecond}));
    EXPECT_EQ(tutorial.PrizeBoxDrops, (std::vector<PrizeBoxDrop>{PrizeBoxDrop({{ClaimableType::Gem, 10, 10}}, 10)}));
}

TEST(Level, TutorialTravelsAsPinnedJson) {
    const Level& tutorial = LevelManager::Levels()[2];
    const std::string text = Engine::Json::Write(tutorial);
    // The whole text is pinned because key names, their order and number forms all count.
    // Enumerations travel as numbers, so FastTank is 2 in AiTankSelection. An absent Obstacles is
    // null while the empty LandMines is [], and the camera's floats keep a decimal.
    EXPECT_EQ(text,
              R"({"LevelName":"Tutorial","Environment":0,"TotalCycles":2,"Tiles":[{"X":0,"Y":0},{"X":0,"Y":1},{"X":0,"Y":2},)"
              R"({"X":-1,"Y":2},{"X":-2,"Y":2},{"X":-2,"Y":3},{"X":-3,"Y":3},{"X":-4,"Y":3},{"X":-4,"Y":2},{"X":-4,"Y":1},)"
              R"({"X":-3,"Y":1},{"X":-3,"Y":0},{"X":-3,"Y":-1},{"X":-2,"Y":-1},{"X":-1,"Y":-1},{"X":0,"Y":-1}],)"
              R"("PrizeBoxes":[5,9],"LandMines":[],"StatingTile":0,"Obstacles":null,"Tanks":[0,1,2],)"
              R"("Scenario":{"Dices":[{"Item1":4,"Item2":0},{"Item1":5,"Item2":0},{"Item1":1,"Item2":0},)"
              R"({"Item1":4,"Item2":0},{"Item1":3,"Item2":0},{"Item1":5,"Item2":0},{"Item1":2,"Item2":0},)"
              R"({"Item1":6,"Item2":0},{"Item1":2,"Item2":0},{"Item1":5,"Item2":0},{"Item1":2,"Item2":0},)"
              R"({"Item1":6,"Item2":0},{"Item1":5,"Item2":0},{"Item1":4,"Item2":0},{"Item1":1,"Item2":0},)"
              R"({"Item1":6,"Item2":0}],"AiTankSelection":[2,2],"AiDicePlayOrder":[0],)"
              R"("PrizeBoxDrops":[{"Claimables":[{"Type":0,"Min":10,"Max":10}],"Chance":10}]},)"
              R"("MinPlayers":0,"MaxPlayers":0,"CameraOffset":{"x":0.0,"y":0.5,"z":0.0},"CameraZoomOffset":1.0,"InitialGem":0})");
    // The other levels are not pinned but must survive a round trip, including those whose lap
    // count and scenario are null.
    for (const Level& level : LevelManager::Levels()) {
        EXPECT_EQ(Engine::Json::Write(Models::ReadLevel(Engine::Json::Write(level))), Engine::Json::Write(level))
            << level.LevelName;
    }
}

TEST(Level, ReadsKeysInAnyCaseAndWithoutAScenario) {
    // The keys are spelled in mixed case down to the nested coordinates, TotalCycles is null,
    // Scenario is left out and Unknown matches no field. None of this may raise an error.
    const Level level = Models::ReadLevel(
        R"({"levelname":"Small","TOTALCYCLES":null,"tiles":[{"x":0,"y":0},{"x":1,"y":0}],"statingtile":1,)"
        R"("obstacles":[{"X":5,"Y":5}],"cameraoffset":{"X":1,"y":2,"Z":3},"initialGem":4,"Unknown":[1]})");
    EXPECT_EQ(level.LevelName, "Small");
    EXPECT_FALSE(level.TotalCycles.has_value());
    EXPECT_EQ(level.Tiles, (std::vector<XY>{{0, 0}, {1, 0}}));
    EXPECT_EQ(level.StatingTile, 1);
    EXPECT_EQ(level.Obstacles, (std::vector<XY>{{5, 5}}));
    EXPECT_FALSE(level.Scenario.has_value());
    EXPECT_EQ(level.CameraOffset, Engine::Core::Vector3(1, 2, 3));
    EXPECT_EQ(level.InitialGem, 4);
    // Two tiles are the shortest accepted track, and the starting tile 1 is the last index on it.
    EXPECT_EQ(Models::CheckLevel(level), std::nullopt);
}

TEST(Level, CheckRefusesALevelNoBoardCanBeBuiltOn) {
    // Lays the tiles in a straight row at (0,0), (1,0) and so on. With four tiles the valid
    // indexes are 0 to 3, so 4 and -1 are the nearest values outside.
    auto track = [](int tiles) {
        Level level;
        for (int i = 0; i < tiles; ++i) level.Tiles.emplace_back(i, 0);
        return level;
    };
    struct Case {
        Level level;
        const char* fault;
    };
    Level startAfter = track(4);
    startAfter.StatingTile = 4;
    Level startBefore = track(4);
    startBefore.StatingTile = -1;
    Level box = track(4);
    // The first box is in range and the second is not. The message must name the box by its place
    // in the list, counted from 0, and then its tile.
    box.PrizeBoxes = {1, 4};
    Level mine = track(4);
    mine.LandMines = {-2};
    const Case cases[] = {
        {track(0), "the track needs at least 2 tiles, it has 0"},
        {track(1), "the track needs at least 2 tiles, it has 1"},
        {startAfter, "the starting tile 4 is outside the track of 4 tiles"},
        {startBefore, "the starting tile -1 is outside the track of 4 tiles"},
        {box, "prize box 1 is on tile 4, outside the track of 4 tiles"},
        {mine, "land mine 0 is on tile -2, outside the track of 4 tiles"},
    };
    for (const auto& c : cases) {
        // CheckLevel returns an optional string. An empty one equals no text, so a level that
        // passes by mistake fails here.
        EXPECT_EQ(Models::CheckLevel(c.level), c.fault);
    }
    try {
        Models::EnsurePlayable(track(1));
        // Reached only when nothing was thrown; without it a silent acceptance would pass the
        // test.
        ADD_FAILURE();
    } catch (const Engine::Core::InputError& error) {
        EXPECT_STREQ(error.what(), "The level cannot be played: the track needs at least 2 tiles, it has 1");
    }
    // Two tiles are the lowest accepted number, so this holds the limit from the other side.
    EXPECT_NO_THROW(Models::EnsurePlayable(track(2)));
}

TEST(Level, CheckRefusesAScenarioTheRulesCannotPlay) {
    using enum ClaimableType;
    struct Case {
        const char* what;
        // The braces in the table fill this by position: the dice, the tank choices, the die order
        // and the prize-box drops.
        Models::LevelScenario scenario;
        // Empty for a scenario that must be accepted, so the table can hold both sides of a limit.
        std::optional<std::string> fault;
    };
    // Each refused case breaks one rule. A die may be 0 to 6, since the tutorial uses 0 for its
    // second one. 2147483647 is the largest int, so adding two of them would overflow. An item's
    // Max may be 1000 but not more, and Min may equal Max but not exceed it. The casts make
    // enumeration values that no name stands for, as a number from JSON could.
    const Case cases[] = {
        {"the tutorial's dice, a 0 and a 6", {{{4, 0}, {6, 6}, {0, 0}}, {}, {}, {}}, std::nullopt},
        {"dice that would overflow a sum", {{{2, 1}, {2147483647, 2147483647}}, {}, {}, {}},
         "scenario roll 1 is (2147483647, 2147483647); each die is 0 to 6"},
        {"a seven", {{{7, 1}}, {}, {}, {}}, "scenario roll 0 is (7, 1); each die is 0 to 6"},
        {"a negative second die", {{{1, -1}}, {}, {}, {}}, "scenario roll 0 is (1, -1); each die is 0 to 6"},
        {"a tank type that does not exist", {{}, {PieceType::FastTank, static_cast<PieceType>(9)}, {}, {}},
         "scenario tank choice 1 is 9, which is no tank type"},
        {"a die order that does not exist", {{}, {}, {static_cast<Models::DicePlayOrder>(-1)}, {}},
         "scenario die order 0 is -1, which is no play order"},
        {"the largest drop there is", {{}, {}, {}, {PrizeBoxDrop({{Gem, 0, 1000}, {Health, 1000, 1000}}, 0)}}, std::nullopt},
        {"a drop of up to every int", {{}, {}, {}, {PrizeBoxDrop({{Gem, 20, 40}}, 100), PrizeBoxDrop({{Gem, 0, 2147483647}}, 100)}},
         "scenario prize-box drop 1 has an item count range above 1000"},
        {"a drop with its range upside down", {{}, {}, {}, {PrizeBoxDrop({{Health, 5, 2}}, 0)}},
         "scenario prize-box drop 0 has an item count range that is not 0 <= Min <= Max"},
        {"a drop of an unknown item", {{}, {}, {}, {PrizeBoxDrop({{static_cast<ClaimableType>(4), 1, 1}}, 0)}},
         "scenario prize-box drop 0 has an item that is neither a gem nor a health item"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes a copy, since the table is shared and constant. Butterfly is a playable level
        // without a scenario, so a fault can come only from the one put in here.
        Level level = *LevelManager::FindLevel("Butterfly");
        level.Scenario = c.scenario;
        EXPECT_EQ(Models::CheckLevel(level), c.fault);
    }
}

TEST(Level, ABoardRefusesALevelFromTheServerWithAnUnplayableScenario) {
    // The menu's start-up data brings the level of the demo match as JSON.
    std::string json = Engine::Json::Write(*LevelManager::FindLevel("Tutorial"));
    const std::string dice = R"("Dices":[{"Item1":4,"Item2":0})";
    const auto at = json.find(dice);
    // The replacement below needs the exact text of the first roll, so a change in the written
    // form must stop the test here.
    ASSERT_NE(at, std::string::npos);
    json.replace(at, dice.size(), R"("Dices":[{"Item1":2000000000,"Item2":0})");
    // Reading happens outside the try block: ReadLevel takes the impossible die as a number
    // without complaint, and the refusal has to come from the board.
    auto level = std::make_shared<Level>(Models::ReadLevel(json));
    const std::vector<InitialPlayerData> seats(2);
    try {
        // The constructor itself must throw, so that no board exists with a roll that the rules
        // cannot play. The message is worded as in EnsurePlayable.
        GameBoard board(std::make_shared<GameSettings>(), level, seats);
        ADD_FAILURE() << "a board was built";
    } catch (const Engine::Core::InputError& error) {
        EXPECT_STREQ(error.what(), "The level cannot be played: scenario roll 0 is (2000000000, 0); each die is 0 to 6");
    }
}

} // namespace
} // namespace GameCore::Shared
