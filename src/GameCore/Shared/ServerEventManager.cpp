#include "GameCore/Shared/ServerEventManager.h"

#include "GameCore/GameBoard.h"

namespace GameCore::Shared {

namespace {

// Passes one event on to the hub's event of the same name, when there is a hub that listens.
template <class... Args, class... Values>
void Forward(MatchEvents* listener, Engine::Core::Event<Args...> MatchEvents::*event, const Values&... values)
{
    if (listener == nullptr)
        return;
    const auto& target = listener->*event;
    if (target.HasSubscribers())
        target.Invoke(values...);
}

} // namespace

ServerEventManager::ServerEventManager(GameCore::GameBoard* gameBoard) : GameBoard(gameBoard)
{
    OnGameEnded.SubscribeForever(
        [this](const std::vector<GameCore::Player*>& players, const DTO::GameEndedData& data) { OnGameEndedMethod(players, data); });
    OnExtraTargetCycleAdded.SubscribeForever([this] { OnExtraTargetCycleAddedMethod(); });
    OnPauseTimeAdded.SubscribeForever([this](const DTO::PauseTimeAddedData& data) { OnPauseTimeAddedMethod(data); });
    OnRoundCompleted.SubscribeForever([this](const DTO::RoundCompletedData& data) { OnRoundCompletedMethod(data); });
    OnDiceRoll.SubscribeForever([this](const DTO::DiceRollData& data) { OnDiceRollMethod(data); });
    OnDiceRollAvailable.SubscribeForever([this](const DTO::DiceRollAvailableData& data) { OnDiceRollAvailableMethod(data); });
    OnPieceSelected.SubscribeForever([this](const DTO::PieceSelectedData& data) { OnPieceSelectedMethod(data); });
    OnCardUsed.SubscribeForever([this](const DTO::CardUsedData& data) { OnCardUsedMethod(data); });
    OnPieceSelection.SubscribeForever([this](const DTO::PieceSelectionData& data) { OnPieceSelectionMethod(data); });
    OnTurnTimeout.SubscribeForever([this](const DTO::TurnTimeoutData& data) { OnTurnTimeoutMethod(data); });
    OnTurnChange.SubscribeForever([this](const DTO::TurnChangeData& data) { OnTurnChangeMethod(data); });
    OnRoundPlayed.SubscribeForever([this](const RoundActionTexts& data) { OnRoundPlayedMethod(data); });
    OnDicePlayed.SubscribeForever([this](const DTO::DicePlayedData& data) { OnDicePlayedMethod(data); });
    OnServerInitialize.SubscribeForever([this](const DTO::GameData& data) { OnServerInitializeMethod(data); });
    OnChat.SubscribeForever([this](const DTO::ChatData& data) { OnChatMethod(data); });
    OnAddCards.SubscribeForever([this](const DTO::AddCardsData& data) { OnAddCardsMethod(data); });
    OnTurnSkip.SubscribeForever([this] { OnTurnSkipMethod(); });
}

MatchEvents* ServerEventManager::ListenerEvents() const
{
    return listenerAlive.expired() ? nullptr : listener;
}

void ServerEventManager::SetListenerEvents(MatchEvents* events)
{
    listener = events;
    listenerAlive = events != nullptr ? events->Alive() : std::weak_ptr<const void>();
}

// The hub's game-ended event has the end record as its one payload.
void ServerEventManager::OnGameEndedMethod(const std::vector<GameCore::Player*>&, const DTO::GameEndedData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnGameEnded, data);
}
void ServerEventManager::OnExtraTargetCycleAddedMethod()
{
    Forward(ListenerEvents(), &MatchEvents::OnExtraTargetCycleAdded);
}
void ServerEventManager::OnPauseTimeAddedMethod(const DTO::PauseTimeAddedData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnPauseTimeAdded, data);
}
void ServerEventManager::OnRoundCompletedMethod(const DTO::RoundCompletedData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnRoundCompleted, data);
}
void ServerEventManager::OnDiceRollMethod(const DTO::DiceRollData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnDiceRoll, data);
}
void ServerEventManager::OnDiceRollAvailableMethod(const DTO::DiceRollAvailableData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnDiceRollAvailable, data);
}
void ServerEventManager::OnPieceSelectedMethod(const DTO::PieceSelectedData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnPieceSelected, data);
}
void ServerEventManager::OnCardUsedMethod(const DTO::CardUsedData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnCardUsed, data);
}
void ServerEventManager::OnPieceSelectionMethod(const DTO::PieceSelectionData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnPieceSelection, data);
}
void ServerEventManager::OnTurnTimeoutMethod(const DTO::TurnTimeoutData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnTurnTimeout, data);
}
void ServerEventManager::OnTurnChangeMethod(const DTO::TurnChangeData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnTurnChange, data);
}
void ServerEventManager::OnRoundPlayedMethod(const RoundActionTexts& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnRoundPlayed, data);
}
void ServerEventManager::OnDicePlayedMethod(const DTO::DicePlayedData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnDicePlayed, data);
}
void ServerEventManager::OnServerInitializeMethod(const DTO::GameData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnServerInitialize, data);
}
void ServerEventManager::OnChatMethod(const DTO::ChatData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnChat, data);
}
void ServerEventManager::OnAddCardsMethod(const DTO::AddCardsData& data)
{
    Forward(ListenerEvents(), &MatchEvents::OnAddCards, data);
}
void ServerEventManager::OnTurnSkipMethod()
{
    Forward(ListenerEvents(), &MatchEvents::OnTurnSkip);
}

} // namespace GameCore::Shared

namespace GameCore {

void GameBoard::CreateEventOutlet()
{
    EventManager = std::make_shared<Shared::ServerEventManager>(this);
    _playerActionSubscription =
        EventManager->OnPlayerAction.Subscribe([this](const std::string& jsonData) { OnPlayerAction(jsonData); });
}

} // namespace GameCore
