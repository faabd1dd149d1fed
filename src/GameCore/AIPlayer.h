#pragma once
// A computer player: plays one seat of a local match by listening to the board's event outlet, as
// the presentation does, and answering with the board's operations.
//
// It chooses a tank when asked, uses the most useful affordable card or throws the dice when a
// round starts, and picks which die to play (or gives up the round) once the dice are known. Its
// think times make it look like a person; a level's scenario can script its choices.
//
// Points of attention:
// - Every answer runs as a task of the board after a wait; the board may have moved on meanwhile.
//   An answer whose turn has passed, or whose match has ended, is dropped at once (the board's own
//   checks would refuse most of them, but a die chosen for one turn must never be played in the
//   next).
// - The handlers are subscribed after the outlet's relay to the hub, so the presentation hears each
//   event before the computer player answers it.

#include "Engine/Core/Event.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/Enums.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace GameCore {

class GameBoard;
class Player;
class Tile;

namespace Shared::DTO {
struct PieceSelectionData;
struct DiceRollAvailableData;
struct DiceRollData;
} // namespace Shared::DTO

class AIPlayer {
public:
    AIPlayer(GameCore::GameBoard& gameBoard, GameCore::Player& player, std::vector<Shared::PieceType> tanks);
    AIPlayer(const AIPlayer&) = delete;
    AIPlayer& operator=(const AIPlayer&) = delete;

    GameCore::Player* Player;       // not owned
    GameCore::GameBoard* GameBoard; // not owned: the board owns its computer players
    std::vector<Shared::PieceType> Tanks;

    void OnPieceSelection(const Shared::DTO::PieceSelectionData& data);
    void OnDiceRollAvailable(const Shared::DTO::DiceRollAvailableData& data);
    void OnDiceRoll(const Shared::DTO::DiceRollData& data);

    // The tile `dice` steps ahead of `currentTile`, or tile 0 past the end of the track: the computer
    // player looks no further than the first tile of the next lap.
    [[nodiscard]] Tile& GetDestinationTile(int currentTile, int dice) const;

    // The die the computer player would play first for these dice (true: the first die), by its
    // scores alone, without the scenario.
    [[nodiscard]] bool ChooseFirstDice(std::optional<int> dice1, std::optional<int> dice2) const;
    // Whether it gives up the round for these dice (a trap where both dice lead and low health).
    [[nodiscard]] bool WouldGiveUp(std::optional<int> dice1, std::optional<int> dice2) const;

private:
    Engine::Core::Task<void> SelectPieceAfterWait(std::uint64_t turn);
    Engine::Core::Task<void> StartRoundAfterWait(std::uint64_t turn);
    Engine::Core::Task<void> PlayDiceAfterWait(std::uint64_t turn, std::optional<int> dice1, std::optional<int> dice2);

    // Seconds to wait before an answer: a draw in [min, max), none with IsDebug.
    [[nodiscard]] double ThinkTime(float min, float max) const;
    [[nodiscard]] double FixedWait(double seconds) const;
    // The match goes on and it is still the same turn of this seat.
    [[nodiscard]] bool StillOurTurn(std::uint64_t turn) const;
    [[nodiscard]] int DiceScore(int currentTile, std::optional<int> dice) const;

    Engine::Core::SubscriptionSet subscriptions;
};

} // namespace GameCore
