#pragma once
// A seat's drone: it lifts the single tank standing in the way of a moving tank and sets it down
// once passed. Its times come from the match settings' Drones.Drone1, read each time.

#include "GameCore/Shared/Enums.h"

namespace GameCore {

class GameBoard;
class Player;

namespace Shared::DTO {
struct DroneData;
} // namespace Shared::DTO

class Drone {
public:
    // Draws its id from the board's counter.
    explicit Drone(GameCore::GameBoard& gameBoard);

    int Id = 0;
    GameCore::Player* Player = nullptr; // not owned
    Shared::DroneViewType DroneViewType = Shared::DroneViewType::Drone1;
    GameCore::GameBoard* GameBoard = nullptr; // not owned
    // -1 when no lift waits; else the time offset, within the round's actions, at which the pending
    // lift started.
    float WaitTimeOnLift = 0;

    [[nodiscard]] float LiftDuration() const;
    [[nodiscard]] float DropDuration() const;
    [[nodiscard]] float MoveDuration() const;

    [[nodiscard]] Shared::DTO::DroneData GetData() const;
};

} // namespace GameCore
