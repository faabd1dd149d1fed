/*
 * Builds the settings for a game mode by setting two dice switches on a default record.
 */
#include "GameCore/Shared/GameModeManager.h"

#include <stdexcept>

namespace GameCore::Shared {

GameSettings GameModeManager::GetModeSettings(GameMode mode) {
    GameSettings settings;
    switch (mode) {
    case GameMode::OldMode:
        settings.PlayBothDicesAutomatically = false;
        settings.RollSingleDice = false;
        return settings;
    case GameMode::SingleDice:
        settings.PlayBothDicesAutomatically = true;
        settings.RollSingleDice = true;
        return settings;
    }
    // Reached by values outside both cases, such as a number cast to GameMode.
    throw std::runtime_error("Game mode is not defined in 'GameModeManager' class.");
}

} // namespace GameCore::Shared
