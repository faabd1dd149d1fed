#pragma once
// The built-in levels of local matches (the offline start panel lists them; the tutorial start
// picks the one named "Tutorial").
//
// The table is built once and never changes: a match works on its own copy of a level (it fills
// in the lap count and consumes the scenario), so every match on a level plays its script from
// the start.

#include "GameCore/Shared/Models/Level.h"

#include <vector>

namespace GameCore::Shared {

class LevelManager {
public:
    [[nodiscard]] static const std::vector<Models::Level>& Levels();
};

} // namespace GameCore::Shared
