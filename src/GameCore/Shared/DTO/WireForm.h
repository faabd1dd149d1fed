#pragma once
// The wire form of the match records (GameCore::Shared::DTO).
//
// Points of attention:
// - A record is a JSON object whose keys are the field names as declared, in declaration order;
//   enumerations are numbers; XY is {"X":..,"Y":..}; a float vector is {"x":..,"y":..,"z":..}.
// - The client reads keys without regard to case, ignores keys a record does not have and leaves
//   a missing field at its default. Text, arrays and nested records may be null: they then read
//   as empty. An int-or-null field is std::optional and keeps null apart from 0.
// - In a local match no JSON is involved: the rules engine hands the records over as objects.

#include "Engine/Json/Json.h"

#include <string>
#include <string_view>

namespace GameCore::Shared::DTO {

inline constexpr Engine::Json::KeyMatch WireKeyMatch = Engine::Json::KeyMatch::IgnoreCase;

// A match record from the server's JSON text; throws Engine::Json::JsonError.
template <class Record>
[[nodiscard]] Record ReadRecord(std::string_view text) {
    return Engine::Json::Read<Record>(text, WireKeyMatch);
}

template <class Record>
[[nodiscard]] std::string WriteRecord(const Record& record) {
    return Engine::Json::Write(record);
}

} // namespace GameCore::Shared::DTO
