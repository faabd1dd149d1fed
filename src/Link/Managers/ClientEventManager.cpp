/*
 * Routes each local player action to one destination, chosen by IsOnlineGame when the action is
 * raised: the messaging client or the local match's outlet.
 */
#include "Link/Managers/ClientEventManager.h"

#include "Link/Brisko/Core/WebSocketClient.h"
#include "GameCore/Shared/ServerEventManager.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Engine/Core/Utilities/Logger.h"

namespace Managers {

ClientEventManager::ClientEventManager()
{
    sender = OnPlayerAction.Subscribe([this](const std::string& actionData) { OnPlayerActionMethod(actionData); });
}

ClientEventManager::~ClientEventManager() = default;

void ClientEventManager::Awake() { Instance.Claim(*this, Engine::Core::WhenRefused::WaitInLine); }

void ClientEventManager::OnDestroy() { Instance.Release(*this); }

void ClientEventManager::OnPlayerActionMethod(const std::string& actionData)
{
    Logger::Log(std::string("OnPlayerActionMethod, IsOnlineGame: ") + (IsOnlineGame ? "True" : "False"));
    if (IsOnlineGame) {
        if (auto* client = Brisko::Core::WebSocketClient::Instance.Get())
            client->Send(GameCore::Shared::ListenerKeys::OnPlayerAction, actionData);
        else
            Logger::LogWarning("OnPlayerActionMethod | no messaging client: the action is dropped");
        // Returns even when no client was found, so an online action never falls through to the
        // local outlet.
        return;
    }
    // The locked pointer keeps the outlet alive until Invoke returns, even if a subscriber
    // releases the board meanwhile.
    if (auto outlet = EventManager.lock(); outlet && outlet->OnPlayerAction.HasSubscribers())
        outlet->OnPlayerAction.Invoke(actionData);
}

} // namespace Managers
