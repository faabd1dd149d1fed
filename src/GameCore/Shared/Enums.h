#pragma once
// Enumerations shared by the rules, the wire records and the presentation. They travel as their
// numbers, so the values are part of the wire format.

namespace GameCore::Shared {

enum class PieceType { RegularTank = 0, BigTank = 1, FastTank = 2 };
enum class PlayerColor { Red = 1, Blue = 2, Green = 3, Yellow = 4 };
enum class DroneViewType { Drone1 = 0, Drone2 = 1 };
enum class ClaimableType { Gem = 0, Health = 1 };
enum class PrizeType { PrizeBox = 0, Crystal = 1 };
enum class TrapType { LandMine = 0 };
enum class TankSet { Default = 1, OldDefault = 2 };
enum class GameMode { OldMode = 1, SingleDice = 2 };

} // namespace GameCore::Shared
