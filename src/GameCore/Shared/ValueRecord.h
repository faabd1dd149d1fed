#pragma once
// Which records are values.
//
// The settings patch compares a value record as a whole (one entry carries the whole value) and
// walks into every other record field by field, so that only the differing leaves become entries.
// Board coordinates, colours and the drop-table types are values; the nested settings records
// (Tanks, TankData, Drones, DroneData, AIPlayer) are not. Specialise next to the type.

#include "GameCore/Color.h"
#include "GameCore/XY.h"

namespace GameCore::Shared {

template <class T>
inline constexpr bool IsValueRecord = false;

template <>
inline constexpr bool IsValueRecord<GameCore::XY> = true;
template <>
inline constexpr bool IsValueRecord<GameCore::Color> = true;

} // namespace GameCore::Shared
