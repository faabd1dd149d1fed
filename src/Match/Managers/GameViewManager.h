#pragma once
// The match controller of the game scene: one per loaded game scene.
//
// When it starts it adds the match event hub to its own object (the current hub for the whole
// match), listens to the hub's 18 inbound events and turns each into calls on the board views,
// the dice thrower, the camera, the heads-up display, the card hand and the popups; the local
// user's player actions leave through the hub. A local match (offline game, tutorial, the demo
// behind the menu) builds a rules board and wires its outlet to the hub, so both kinds of match
// reach the same handlers. Each round-played event starts a RoundActionPlayer, owned here.
//
// Filling it: the scene's assembly adds the component and sets the seat records, the board
// builder, the turn pointer and the crystal's label; the heads-up display, the dice thrower, the
// card hand, the taps, the end screen, the popups and the tutorial are reached through their
// slots (Match/Targets) and may be absent.
//
// Points of attention:
// - A handler that fails is logged and the event's raise goes on: no failure crosses into the
//   hub or the board's turn loop. The same holds for every delayed step.
// - Seat, tile and die indices from events are checked before use: a handler that needs a seat
//   the event does not name logs a warning after its own line and does nothing else.
// - A turn action (throw, play a die, choose a tank, skip, use a card) leaves only while the seat
//   whose turn it is is played here (UnderControl), with that seat's index; a local match may
//   have several such seats. Chat leaves from that seat too, or else from the user's own.
// - No registry snapshot is kept across a wait: delayed steps look their tiles up again.

#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "GameCore/Shared/Enums.h"
#include "GameCore/Shared/MatchEvents.h"
#include "Link/Listeners/Targets/MatchController.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GameCore {
class GameBoard;
namespace Shared::Models {
struct Level;
}
namespace Shared::DTO {
struct LevelData;
}
} // namespace GameCore

namespace Misc {
class Pointer;
}

namespace Views {
class GameBoardView;
class TileView;
namespace Prizes {
class CrystalRewardView;
}
} // namespace Views

namespace Managers {

class ClientEventManager;
class PlayerViewManager;
class RoundActionPlayer;

class GameViewManager final : public Engine::Core::Component, public Listeners::Targets::IMatchController {
public:
    GameViewManager();
    ~GameViewManager() override;

    // The live controller: set when it starts, cleared by DisposeGame and when it is destroyed.
    static inline Engine::Core::LiveInstance<GameViewManager, Engine::Core::InstancePolicy::NewestWins> Instance;

    // The rules board of a local match; null online.
    [[nodiscard]] const std::shared_ptr<GameCore::GameBoard>& GameBoard() const { return gameBoard; }
    // The match event hub this controller created; null before it starts.
    [[nodiscard]] ClientEventManager* ListenerEvents() const;

    // The four seat records of the scene; index = seat.
    std::array<Engine::Core::Ref<PlayerViewManager>, 4> Players;
    // The game-ended event has arrived: the roll panel stays off.
    bool isEnded = false;
    Engine::Core::Ref<Views::GameBoardView> gameBoardView;
    Engine::Core::Ref<Misc::Pointer> turnPointer;
    Engine::Core::Ref<Views::Prizes::CrystalRewardView> crystalRewardView;

    // The seat whose turn it is; set by the turn-change handler.
    int CurrentPlayerTurn = 0;

    // Entry points.
    void StartTutorial();
    // Starts a local match on `level` with `playerCount` people and `botsCount` computer players.
    // Starts the controller first when the scene has not run a frame yet.
    void CreateOfflineGame(const GameCore::Shared::Models::Level& level, int playerCount, int botsCount);
    void ThrowDice();
    void PlayDice(bool isFirstDice);
    // The offered tank type at `index` of the pending choice; nothing without one.
    void SelectPiece(int index);
    void SkipTurn();
    void SendChat(const std::string& message);
    void UseCard(int id);
    // Ends a local match at once (seat 0 wins); nothing online.
    void SkipTutorial();
    void DisposeGame();
    // Shows the rewards on the end screen and keeps the coin reward (preference "rewarded_coins").
    void ShowEndGameRewards(const GameCore::Shared::DTO::GameEndedRewardsData& data) override;
    // True while no seat's tank is moving.
    [[nodiscard]] bool IsDiceSelectable() const;
    // Marks the tile each die would take the seat's tank to; a die without a value, of -1 or
    // below 1, highlights nothing.
    void HighlightMovableTiles(const PlayerViewManager& player, std::optional<int> dice1, std::optional<int> dice2);
    void ResetHighlightedTiles();

    // The round-action players still playing, or waiting for steps they put off.
    [[nodiscard]] std::size_t RunningRoundPlayers() const;
    // Raised when a round-action player has played its whole list and the steps it put off have
    // run, with that list (not when it is dropped with the controller).
    Engine::Core::Event<const GameCore::Shared::RoundActionTexts&> OnRoundActionsPlayed;
    // The seat record of `index`, or null for an index outside the scene's seats.
    [[nodiscard]] PlayerViewManager* Seat(int index) const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class RoundActionPlayer;

    // Hub handlers.
    void HandleOnServerInitialize(const GameCore::Shared::DTO::GameData& data);
    void HandleOnDiceRollAvailable(const GameCore::Shared::DTO::DiceRollAvailableData& data);
    void HandleOnDiceRoll(const GameCore::Shared::DTO::DiceRollData& data);
    void HandleOnRoundCompleted(const GameCore::Shared::DTO::RoundCompletedData& data);
    void HandleOnTurnChange(const GameCore::Shared::DTO::TurnChangeData& data);
    void HandleOnDicePlayed(const GameCore::Shared::DTO::DicePlayedData& data);
    void HandleOnRoundPlayed(const GameCore::Shared::RoundActionTexts& data);
    void HandleOnTurnTimeout(const GameCore::Shared::DTO::TurnTimeoutData& data);
    void HandleOnPauseTimeAdded(const GameCore::Shared::DTO::PauseTimeAddedData& data);
    void HandleOnPieceSelection(const GameCore::Shared::DTO::PieceSelectionData& data);
    void HandleOnPieceSelected(const GameCore::Shared::DTO::PieceSelectedData& data);
    void HandleOnCardUsed(const GameCore::Shared::DTO::CardUsedData& data);
    void HandleOnGameEnded(const GameCore::Shared::DTO::GameEndedData& data);
    void OnExtraTargetCycleAdded();
    void HandleOnChat(const GameCore::Shared::DTO::ChatData& data);
    void HandleOnSetChatItems(const std::vector<std::string>& data);
    void HandleOnAddCards(const GameCore::Shared::DTO::AddCardsData& data);
    void HandleOnTurnSkip();

    // Adds the hub and subscribes; once.
    void StartController();
    void Subscribe();
    // The seat of an event, or null after a warning naming the handler.
    PlayerViewManager* EventSeat(int index, const char* handler) const;
    // Runs `action` `seconds` from now on this component; a failure is logged under `what`.
    Engine::Core::RoutineHandle Later(float seconds, const char* what, std::function<void()> action);
    void PlacePrizesAndTraps(const GameCore::Shared::DTO::LevelData& level);
    void PlaceItem(int tileIndex, const std::function<void(Views::TileView&)>& place);
    // Puts the crystal's reward label over the first prize of `tile`.
    void ShowCrystalReward(Views::TileView& tile, int amount);
    void SetSkipTurnButtonActive(bool active);
    // The seat that sends a turn action: the seat whose turn it is, when it is played here.
    PlayerViewManager* ActingSeat(const char* action) const;
    void Send(const std::string& actionJson);

    std::shared_ptr<GameCore::GameBoard> gameBoard;
    Engine::Core::Ref<ClientEventManager> listenerEvents;
    std::optional<std::vector<GameCore::Shared::PieceType>> _piecesToSelectFrom;
    bool started = false;
    bool isTutorial = false;
    Engine::Core::SubscriptionSet subscriptions;
    Engine::Core::RoutineHandle skipTurnButtonShow;
    std::vector<std::unique_ptr<RoundActionPlayer>> roundPlayers;
    std::unique_ptr<Listeners::Targets::Target<Listeners::Targets::IMatchController>::Registration> registration;
};

} // namespace Managers
