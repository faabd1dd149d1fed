#pragma once
// The built-in levels of local matches (the offline start panel lists them; the tutorial start
// picks the one named "Tutorial").
//
// The table is built once and never changes: a match works on its own copy of a level (it fills
// in the lap count and consumes the scenario), so every match on a level plays its script from
// the start.

#include "GameCore/Shared/Models/Level.h"

#include <string_view>
#include <vector>

namespace GameCore::Shared {

class LevelManager {
public:
    [[nodiscard]] static const std::vector<Models::Level>& Levels();
    // The built-in level whose name is exactly `name` (names are compared as written, case
    // included), or null: the entry of Levels() itself, valid for the whole run.
    [[nodiscard]] static const Models::Level* FindLevel(std::string_view name);
};

} // namespace GameCore::Shared
