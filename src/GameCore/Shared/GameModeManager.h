#pragma once
// Settings records for the game modes: a new default record adjusted for the mode.

#include "GameCore/Shared/Enums.h"
#include "GameCore/Shared/GameSettings.h"

namespace GameCore::Shared {

class GameModeManager {
public:
    // OldMode: both dice rolled and played by the player; SingleDice: one die, played at once
    // (local matches). Any other value: std::runtime_error("Game mode is not defined in
    // 'GameModeManager' class.").
    [[nodiscard]] static GameSettings GetModeSettings(GameMode mode);
};

} // namespace GameCore::Shared
