#pragma once
// A level: the track a match is played on, its prize boxes and mines, lap count, tank types,
// camera adjustment and an optional script (the tutorial is played this way).
//
// Wire form (the menu's start-up data carries one): the field names as keys, in declaration
// order; enumerations as numbers; XY as {"X":..,"Y":..}; a dice pair as {"Item1":..,"Item2":..};
// the camera offset as {"x":..,"y":..,"z":..}; drop entries as in the settings. The key
// "StatingTile" is spelled so on the wire. Read it with ReadLevel (keys in any letter case).
//
// A level from outside (the login reply carries one) must pass CheckLevel before a board is built
// on it; the board's constructor refuses one that does not.

#include "Engine/Core/Errors.h"
#include "Engine/Json/CoreTypes.h"
#include "Engine/Json/Json.h"
#include "GameCore/JsonForms.h"
#include "GameCore/Shared/Enums.h"
#include "GameCore/Shared/Models/Enums.h"
#include "GameCore/Shared/PrizeBoxDropManager.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GameCore::Shared::Models {

// Scripted events. Each list is consumed from its front by the next event of its kind; when a
// list is empty the ordinary rule applies.
struct LevelScenario {
    std::vector<std::pair<int, int>> Dices;     // the next rolls: (first die, second die)
    std::vector<PieceType> AiTankSelection;     // the next tank choices of computer players
    std::vector<DicePlayOrder> AiDicePlayOrder; // the next die choices of computer players
    std::vector<PrizeBoxDrop> PrizeBoxDrops;    // the items of the next destroyed prize boxes
};
BOOST_DESCRIBE_STRUCT(LevelScenario, (), (Dices, AiTankSelection, AiDicePlayOrder, PrizeBoxDrops))

struct Level {
    std::string LevelName; // "Tutorial" marks the tutorial level
    GameEnvironments Environment = GameEnvironments::Desert;
    std::optional<int> TotalCycles; // absent: the board derives it from the tile count
    std::vector<GameCore::XY> Tiles; // driving order; the last tile is followed by the first
    std::vector<int> PrizeBoxes;     // tile indices starting with a prize box
    std::vector<int> LandMines;      // tile indices starting with a level mine
    int StatingTile = 0;             // where tanks spawn
    std::optional<std::vector<GameCore::XY>> Obstacles; // decorative cells beside the track
    std::vector<PieceType> Tanks;    // the types a computer player picks from
    std::optional<LevelScenario> Scenario;
    int MinPlayers = 0;
    int MaxPlayers = 0;
    Engine::Core::Vector3 CameraOffset;
    float CameraZoomOffset = 0;
    int InitialGem = 0; // gems each player holds at the start
};
BOOST_DESCRIBE_STRUCT(Level, (),
                      (LevelName, Environment, TotalCycles, Tiles, PrizeBoxes, LandMines, StatingTile, Obstacles, Tanks,
                       Scenario, MinPlayers, MaxPlayers, CameraOffset, CameraZoomOffset, InitialGem))

// Why a board cannot be built on the level, or nothing when it can: at least two tiles; the
// starting tile, every prize-box tile and every mine tile within the track; and a scenario that
// the rules can play: every scripted die 0 to 6, tank choices and die orders that name a member,
// and drops whose items pass the settings' own rule (CheckDropItems). The text holds only
// numbers, never the level's own texts.
[[nodiscard]] std::optional<std::string> CheckLevel(const Level& level);

// Throws Engine::Core::InputError("The level cannot be played: <reason>") unless CheckLevel passes.
void EnsurePlayable(const Level& level);

// A level from JSON text (keys in any letter case); throws Engine::Json::JsonError. It is not
// checked: call CheckLevel or EnsurePlayable before building a board.
[[nodiscard]] Level ReadLevel(std::string_view text);

} // namespace GameCore::Shared::Models
