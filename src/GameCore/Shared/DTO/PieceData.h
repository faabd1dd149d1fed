#pragma once
// A tank as the wire carries it ("e17" and round actions; built by Piece::GetData), and the
// tank-choice events.

#include "GameCore/Shared/Enums.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace GameCore::Shared::DTO {

struct PieceTimes {
    float MovementDuration = 0;
    float RotationDuration = 0;
    float ShootingDuration = 0; // weapon rotation + delay before shooting + bullet flight
    float BulletMovementDuration = 0;
    float DamageDuration = 0;
    float DestroyDuration = 0;
    float SpawnDuration = 0;
    float WeaponRotationDuration = 0;
    float DelayBeforeShooting = 0;
    friend bool operator==(const PieceTimes&, const PieceTimes&) = default;
};
BOOST_DESCRIBE_STRUCT(PieceTimes, (),
                      (MovementDuration, RotationDuration, ShootingDuration, BulletMovementDuration, DamageDuration,
                       DestroyDuration, SpawnDuration, WeaponRotationDuration, DelayBeforeShooting))

struct PieceData {
    int Id = 0;
    int Index = 0;
    PieceType Type = PieceType::RegularTank;
    int Damage = 0;
    int Health = 0;
    int MaxHealth = 0;
    int Gems = 0;
    int Cycles = 0;
    PieceTimes Times;
    friend bool operator==(const PieceData&, const PieceData&) = default;
};
BOOST_DESCRIBE_STRUCT(PieceData, (), (Id, Index, Type, Damage, Health, MaxHealth, Gems, Cycles, Times))

// "e16": the seat must choose a tank among these classes.
struct PieceSelectionData {
    int PlayerIndex = 0;
    std::vector<PieceType> Pieces;
    friend bool operator==(const PieceSelectionData&, const PieceSelectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(PieceSelectionData, (), (PlayerIndex, Pieces))

// "e17": the seat got a tank, placed on SpawnTileIndex.
struct PieceSelectedData {
    int PlayerIndex = 0;
    PieceData Piece;
    int SpawnTileIndex = 0;
    friend bool operator==(const PieceSelectedData&, const PieceSelectedData&) = default;
};
BOOST_DESCRIBE_STRUCT(PieceSelectedData, (), (PlayerIndex, Piece, SpawnTileIndex))

} // namespace GameCore::Shared::DTO
