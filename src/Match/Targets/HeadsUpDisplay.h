#pragma once
// The in-match heads-up display (UI.NewUIManager) as the match controller, the round-action
// player and the tank view call it. Seat indices are 0 to 3; the display checks nothing the
// callers have not checked.

#include "GameCore/Shared/Enums.h"
#include "Match/Targets/Slot.h"

#include <optional>
#include <string>
#include <vector>

namespace Managers {
class PlayerViewManager;
}

namespace Match::Targets {

class IHeadsUpDisplay {
public:
    virtual ~IHeadsUpDisplay() = default;

    // At match start, after the seats are set up: the four seat records (seat order), the
    // level's laps and its number of tiles.
    virtual void Initialize(const std::vector<Managers::PlayerViewManager*>& players, int levelTotalCycles,
                            int levelTilesCount) = 0;
    virtual void ShowChat(int playerIndex, const std::string& message, float duration) = 0;
    virtual void SetTurn(int playerIndex) = 0;
    // The seat has completed lap `cycleCount`.
    virtual void OnPieceTurn(int playerIndex, int cycleCount) = 0;
    // One entry per seat in the match, in seat order: tile index + laps × tile count.
    virtual void UpdateProgressBar(const std::vector<int>& playersPositions) = 0;
    virtual void AddExtraCycle() = 0;
    virtual void TimerStart(float time) = 0;
    virtual void TimerAddPauseTime(float time) = 0;
    virtual void TimerStopSound() = 0;
    virtual void SetChatMenActive(bool status) = 0;
    virtual void SetTankSelectionPanel(bool status) = 0;
    // No value clears the seat's tank icon.
    virtual void SetTankType(int playerIndex, std::optional<GameCore::Shared::PieceType> type) = 0;
    virtual void UpdateGems(int playerIndex, int gems) = 0;
    virtual void UpdateGemsMultiplier(int playerIndex, float multiplier) = 0;
    virtual void UpdateHealth(int playerIndex, int health) = 0;
    virtual void SetMaxHealth(int playerIndex, int maxHealth) = 0;
    virtual void SetNoSignal(bool status) = 0;
    virtual void SetSkipTurnButtonActive(bool status) = 0;
    virtual void SetChatItems(const std::vector<std::string>& texts, const std::vector<std::string>& stickers) = 0;
    virtual void EnableSkipTutorialButton() = 0;
};

using HeadsUpDisplay = Slot<IHeadsUpDisplay>;

} // namespace Match::Targets
