#pragma once
// The match-start record ("e11", built by GameBoard::StartGame): the seats, the board and the
// settings patch of the match.

#include "Engine/Json/CoreTypes.h"
#include "GameCore/JsonForms.h"
#include "GameCore/Shared/DTO/BoardObjectData.h"
#include "GameCore/Shared/Enums.h"
#include "GameCore/Shared/Models/Enums.h"

#include <boost/describe/class.hpp>
#include <boost/json/object.hpp>

#include <optional>
#include <string>
#include <vector>

namespace GameCore::Shared::DTO {

struct DroneData {
    int Id = 0;
    DroneViewType Type = DroneViewType::Drone1;
    float LiftDuration = 0;
    float DropDuration = 0;
    float MoveDuration = 0;
    float PauseTimeOnLift = 0;
    friend bool operator==(const DroneData&, const DroneData&) = default;
};
BOOST_DESCRIBE_STRUCT(DroneData, (), (Id, Type, LiftDuration, DropDuration, MoveDuration, PauseTimeOnLift))

struct PlayerData {
    std::string Id; // the player's id in the match
    std::string Name;
    PlayerColor Color{};
    DroneData Drone;
    int Index = 0;
    bool AI = false; // false only for the seat the receiving client controls
    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};
BOOST_DESCRIBE_STRUCT(PlayerData, (), (Id, Name, Color, Drone, Index, AI))

struct LevelData {
    std::string Name;
    Models::GameEnvironments Environment = Models::GameEnvironments::Desert;
    int TotalCycles = 0;
    std::vector<TileData> Tiles; // in track order
    std::optional<std::vector<GameCore::XY>> Decoratives;
    std::vector<PrizeData> Prizes;
    std::vector<TrapData> Traps;
    int StartingTile = 0;
    Engine::Core::Vector3 CameraOffset;
    float CameraZoomOffset = 0;
    friend bool operator==(const LevelData&, const LevelData&) = default;
};
BOOST_DESCRIBE_STRUCT(LevelData, (),
                      (Name, Environment, TotalCycles, Tiles, Decoratives, Prizes, Traps, StartingTile, CameraOffset,
                       CameraZoomOffset))

struct GameData {
    std::vector<PlayerData> Players; // in seat order
    LevelData Level;
    // The settings patch: dotted field paths of GameSettings whose values differ from the
    // defaults, with their values (SettingsPatcher).
    boost::json::object Settings;
    friend bool operator==(const GameData&, const GameData&) = default;
};
BOOST_DESCRIBE_STRUCT(GameData, (), (Players, Level, Settings))

} // namespace GameCore::Shared::DTO
