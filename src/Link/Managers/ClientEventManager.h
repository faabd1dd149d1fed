#pragma once
// The match event hub: the one point through which a match reaches the presentation and through
// which the local player's actions leave it.
//
// The match controller adds one hub to its object when the game scene starts; it is the current
// hub (Instance) for that whole match. Inbound, the 18 match events are raised on it by the
// server's match handlers in an online match, or by the rules engine's outlet in a local one
// (the outlet forwards to a MatchEvents, which the hub is). Outbound, a player action put on
// OnPlayerAction goes to the server as "e23" online, or to the local board's outlet otherwise.
//
// Wiring a local match (the match controller):
//     board->EventManager->SetListenerEvents(&hub);
//     hub.EventManager = board->EventManager;
//     hub.IsOnlineGame = false;
//
// Points of attention:
// - A hub created while a live one holds Instance waits; it takes the place once the older hub
//   is gone. A hub leaves Instance only when it is the one holding it.
// - The hub's own sender is OnPlayerAction's first subscriber (subscribed at construction).
// - The outlet is held weakly: an action after the board is disposed is dropped without a report.
// - All events are raised synchronously on the main thread.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "GameCore/Shared/MatchEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace GameCore::Shared {
class ServerEventManager;
}

namespace Managers {

class ClientEventManager final : public Engine::Core::Component, public GameCore::Shared::MatchEvents {
public:
    ClientEventManager();
    ~ClientEventManager() override;

    // The current hub.
    static inline Engine::Core::LiveInstance<ClientEventManager> Instance;

    // Where player actions go; true when the hub is created.
    bool IsOnlineGame = true;
    // The local match's outlet; set by the match controller for a local match.
    std::weak_ptr<GameCore::Shared::ServerEventManager> EventManager;

    // Outbound: one player-action JSON text.
    Engine::Core::Event<const std::string&> OnPlayerAction;
    // The chat phrases offered in an online match ("e25"); the 18th inbound event, beside the
    // 17 of MatchEvents. No local match raises it.
    Engine::Core::Event<const std::vector<std::string>&> OnSetChatItems;

    void OnPlayerActionMethod(const std::string& actionData);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Core::Subscription sender;
};

} // namespace Managers
