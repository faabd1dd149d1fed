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
// Points of attention:
// - A handler that fails is logged and the event's raise goes on: no failure crosses into the
//   hub or the board's turn loop.
// - Seat, tile and die indices from events are checked before use; an index out of range is
//   logged and the step that needs it skipped.
// - A player action leaves only while the seat whose turn it is (or, for chat, skip and cards,
//   the local user's seat) is played here, and carries that seat's index.
// - Every delayed step runs on this component and ends with it.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "GameCore/Shared/Enums.h"
#include "GameCore/Shared/MatchEvents.h"
#include "Link/Listeners/Targets/MatchController.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GameCore {
class GameBoard;
namespace Shared::Models {
struct Level;
}
} // namespace GameCore

namespace Misc {
class Pointer;
}

namespace Views {
class GameBoardView;
}

namespace Managers {

class ClientEventManager;
class PlayerViewManager;
class RoundActionPlayer;

class GameViewManager final : public Engine::Core::Component, public Listeners::Targets::IMatchController {
public:
    GameViewManager();
    ~GameViewManager() override;

    // The live controller: set when it starts, cleared by DisposeGame and when it is destroyed.
    static inline Engine::Core::Ref<GameViewManager> Instance;

    // The rules board of a local match; null online.
    [[nodiscard]] const std::shared_ptr<GameCore::GameBoard>& GameBoard() const { return gameBoard; }
    // The match event hub this controller created.
    [[nodiscard]] ClientEventManager* ListenerEvents() const;

    // The four seat records of the scene; index = seat.
    std::array<Engine::Core::Ref<PlayerViewManager>, 4> Players;
    // The game-ended event has arrived: the roll panel stays off.
    bool isEnded = false;
    Engine::Core::Ref<Views::GameBoardView> gameBoardView;
    Engine::Core::Ref<Misc::Pointer> turnPointer;

    // The seat whose turn it is; set by the turn-change handler.
    int CurrentPlayerTurn = 0;

    // Entry points.
    void StartTutorial();
    void CreateOfflineGame(const GameCore::Shared::Models::Level& level, int playerCount, int botsCount);
    void ThrowDice();
    void PlayDice(bool isFirstDice);
    void SelectPiece(int index);
    void SkipTurn();
    void SendChat(const std::string& message);
    void UseCard(int id);
    void SkipTutorial();
    void DisposeGame();
    void ShowEndGameRewards(const GameCore::Shared::DTO::GameEndedRewardsData& data) override;
    // True while no seat's tank is moving.
    [[nodiscard]] bool IsDiceSelectable() const;
    void HighlightMovableTiles(const PlayerViewManager& player, std::optional<int> dice1, std::optional<int> dice2);
    void ResetHighlightedTiles();

    // The round-action players started so far that are still running.
    [[nodiscard]] std::size_t RunningRoundPlayers() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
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

    void Subscribe();
    void Unsubscribe();

    std::shared_ptr<GameCore::GameBoard> gameBoard;
    Engine::Core::Ref<ClientEventManager> listenerEvents;
    std::optional<std::vector<GameCore::Shared::PieceType>> _piecesToSelectFrom;
    Engine::Core::SubscriptionSet subscriptions;
    std::vector<std::unique_ptr<RoundActionPlayer>> roundPlayers;
    std::unique_ptr<Listeners::Targets::Target<Listeners::Targets::IMatchController>::Registration> registration;
};

} // namespace Managers
