/*
 * Relays each match event of the outlet to the listening hub, and joins player actions to the
 * board. The hub is looked up anew at every raise, so it can be set, changed or cleared after
 * construction.
 */
#include "GameCore/Shared/ServerEventManager.h"

#include "GameCore/GameBoard.h"

#include <type_traits>

namespace GameCore::Shared {

ServerEventManager::ServerEventManager(GameCore::GameBoard* gameBoard) : GameBoard(gameBoard)
{
    ForEachMatchEvent([this](auto row) {
        using Row = decltype(row);
        Row::Of(*this).SubscribeForever([this](const auto&... values) {
            MatchEvents* hub = ListenerEvents();
            if (hub == nullptr)
                return;
            const auto& target = Row::Of(*hub);
            if (!target.HasSubscribers())
                return;
            // An event without payload has no last argument for RecordOf to pick.
            if constexpr (std::is_void_v<typename Row::Payload>)
                target.Invoke();
            else
                target.Invoke(RecordOf(values...));
        });
    });
}

MatchEvents* ServerEventManager::ListenerEvents() const
{
    // An expired token, which is also the state when no hub was ever set, keeps the raw pointer
    // from being used.
    return listenerAlive.expired() ? nullptr : listener;
}

void ServerEventManager::SetListenerEvents(MatchEvents* events)
{
    listener = events;
    listenerAlive = events != nullptr ? events->Alive() : std::weak_ptr<const void>();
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
