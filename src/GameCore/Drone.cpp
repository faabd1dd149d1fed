/*
 * Gives a drone its id and reports its flight times, look and pending lift.
 */
#include "GameCore/Drone.h"

#include "GameCore/GameBoard.h"
#include "GameCore/Shared/DTO/GameData.h"
#include "GameCore/Shared/GameSettings.h"

namespace GameCore {

// Player stays null until set from outside. The board must outlive the drone, since the durations
// are read through it.
Drone::Drone(GameCore::GameBoard& gameBoard) : Id(gameBoard.NewId()), GameBoard(&gameBoard) {}

// Every drone flies with the times of Drone1, whatever its look.
float Drone::LiftDuration() const { return GameBoard->GameSettings->Drones.Drone1.LiftDuration; }
float Drone::DropDuration() const { return GameBoard->GameSettings->Drones.Drone1.DropDuration; }
float Drone::MoveDuration() const { return GameBoard->GameSettings->Drones.Drone1.MoveDuration; }

Shared::DTO::DroneData Drone::GetData() const
{
    Shared::DTO::DroneData data;
    data.Id = Id;
    data.Type = DroneViewType;
    data.LiftDuration = LiftDuration();
    data.DropDuration = DropDuration();
    data.MoveDuration = MoveDuration();
    // Passed on as it stands: 0 before the seat's first die, as TakeDie is what sets it to -1.
    data.PauseTimeOnLift = WaitTimeOnLift;
    return data;
}

} // namespace GameCore
