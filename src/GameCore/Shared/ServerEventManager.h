#pragma once
// The rules engine's one outlet: the board raises every match event here, and player actions reach
// the board through OnPlayerAction.
//
// When ListenerEvents is set (the match event hub of a local match), every outbound event is passed
// on to the hub's event of the same name. The forwarders are subscribed in the constructor, before
// anybody else can subscribe, so the presentation hears each event before the computer players'
// handlers run (those may act at once and raise the next events from inside theirs).
//
// Points of attention:
// - Events are raised synchronously inside the board operation that raises them.
// - The hub is not owned; once it is destroyed the forwarders drop the events silently.

#include "Engine/Core/Event.h"
#include "GameCore/Shared/MatchEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace GameCore {
class GameBoard;
class Player;
} // namespace GameCore

namespace GameCore::Shared {

class ServerEventManager {
public:
    explicit ServerEventManager(GameCore::GameBoard* gameBoard);
    ServerEventManager(const ServerEventManager&) = delete;
    ServerEventManager& operator=(const ServerEventManager&) = delete;

    GameCore::GameBoard* GameBoard = nullptr;

    // The hub the events are passed on to; nullptr when none is set or it is gone.
    [[nodiscard]] MatchEvents* ListenerEvents() const;
    // Sets (or, with nullptr, clears) the hub.
    void SetListenerEvents(MatchEvents* listener);

    Engine::Core::Event<const std::vector<GameCore::Player*>&, const DTO::GameEndedData&> OnGameEnded;
    Engine::Core::Event<> OnExtraTargetCycleAdded;
    Engine::Core::Event<const DTO::PauseTimeAddedData&> OnPauseTimeAdded;
    Engine::Core::Event<const DTO::RoundCompletedData&> OnRoundCompleted;
    Engine::Core::Event<const DTO::DiceRollData&> OnDiceRoll;
    Engine::Core::Event<const DTO::DiceRollAvailableData&> OnDiceRollAvailable;
    Engine::Core::Event<const DTO::PieceSelectedData&> OnPieceSelected;
    Engine::Core::Event<const DTO::CardUsedData&> OnCardUsed;
    Engine::Core::Event<const DTO::PieceSelectionData&> OnPieceSelection;
    Engine::Core::Event<const DTO::TurnTimeoutData&> OnTurnTimeout;
    Engine::Core::Event<const DTO::TurnChangeData&> OnTurnChange;
    Engine::Core::Event<const RoundActionTexts&> OnRoundPlayed;
    Engine::Core::Event<const DTO::DicePlayedData&> OnDicePlayed;
    Engine::Core::Event<const DTO::GameData&> OnServerInitialize;
    Engine::Core::Event<const DTO::ChatData&> OnChat;
    Engine::Core::Event<const DTO::AddCardsData&> OnAddCards;
    Engine::Core::Event<> OnTurnSkip;

    // Inbound: one player-action JSON text.
    Engine::Core::Event<const std::string&> OnPlayerAction;

private:
    void OnGameEndedMethod(const std::vector<GameCore::Player*>& orderedPlayers, const DTO::GameEndedData& data);
    void OnExtraTargetCycleAddedMethod();
    void OnPauseTimeAddedMethod(const DTO::PauseTimeAddedData& data);
    void OnRoundCompletedMethod(const DTO::RoundCompletedData& data);
    void OnDiceRollMethod(const DTO::DiceRollData& data);
    void OnDiceRollAvailableMethod(const DTO::DiceRollAvailableData& data);
    void OnPieceSelectedMethod(const DTO::PieceSelectedData& data);
    void OnCardUsedMethod(const DTO::CardUsedData& data);
    void OnPieceSelectionMethod(const DTO::PieceSelectionData& data);
    void OnTurnTimeoutMethod(const DTO::TurnTimeoutData& data);
    void OnTurnChangeMethod(const DTO::TurnChangeData& data);
    void OnRoundPlayedMethod(const RoundActionTexts& data);
    void OnDicePlayedMethod(const DTO::DicePlayedData& data);
    void OnServerInitializeMethod(const DTO::GameData& data);
    void OnChatMethod(const DTO::ChatData& data);
    void OnAddCardsMethod(const DTO::AddCardsData& data);
    void OnTurnSkipMethod();

    MatchEvents* listener = nullptr;
    std::weak_ptr<const void> listenerAlive;
};

} // namespace GameCore::Shared
