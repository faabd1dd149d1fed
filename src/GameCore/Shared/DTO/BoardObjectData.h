#pragma once
// The board objects of a match as the wire carries them: tiles, prizes, traps, items, barricades.
// `Id` is the board object id from the match's id counter; `Index` a tile index in the track.

#include "GameCore/JsonForms.h"
#include "GameCore/Shared/Enums.h"

#include <boost/describe/class.hpp>

namespace GameCore::Shared::DTO {

struct TileData {
    int Id = 0;
    int Index = 0;
    GameCore::XY Position; // cell on the board grid
    friend bool operator==(const TileData&, const TileData&) = default;
};
BOOST_DESCRIBE_STRUCT(TileData, (), (Id, Index, Position))

struct PrizeData {
    int Id = 0;
    int Index = 0;
    PrizeType Type = PrizeType::PrizeBox;
    int Amount = 0; // the crystal's gem count; 0 for a prize box
    friend bool operator==(const PrizeData&, const PrizeData&) = default;
};
BOOST_DESCRIBE_STRUCT(PrizeData, (), (Id, Index, Type, Amount))

struct TrapData {
    int Id = 0;
    int Index = 0;
    TrapType Type = TrapType::LandMine;
    int OwnerIndex = 0; // the seat that laid it, -1 for a mine of the level
    friend bool operator==(const TrapData&, const TrapData&) = default;
};
BOOST_DESCRIBE_STRUCT(TrapData, (), (Id, Index, Type, OwnerIndex))

struct ClaimableData {
    int Id = 0;
    int Index = 0;
    ClaimableType Type = ClaimableType::Gem;
    int Amount = 0; // gems or health points it gives
    friend bool operator==(const ClaimableData&, const ClaimableData&) = default;
};
BOOST_DESCRIBE_STRUCT(ClaimableData, (), (Id, Index, Type, Amount))

struct BarricadeData {
    int Id = 0;
    int Index = 0;
    friend bool operator==(const BarricadeData&, const BarricadeData&) = default;
};
BOOST_DESCRIBE_STRUCT(BarricadeData, (), (Id, Index))

} // namespace GameCore::Shared::DTO
