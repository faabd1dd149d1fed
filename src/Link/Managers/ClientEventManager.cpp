#include "Link/Managers/ClientEventManager.h"

#include "Link/Brisko/Core/WebSocketClient.h"
#include "GameCore/Shared/ServerEventManager.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Engine/Core/Utilities/Logger.h"

#include <algorithm>

namespace Managers {

ClientEventManager::ClientEventManager()
{
    sender = OnPlayerAction.Subscribe([this](const std::string& actionData) { OnPlayerActionMethod(actionData); });
}

ClientEventManager::~ClientEventManager() = default;

void ClientEventManager::Awake()
{
    if (Instance && Instance.Get() != this) {
        waiting.emplace_back(this);
        return;
    }
    Instance = this;
}

void ClientEventManager::OnDestroy()
{
    std::erase_if(waiting, [this](const Engine::Core::Ref<ClientEventManager>& hub) { return !hub || hub.Get() == this; });
    if (Instance.Get() != this)
        return;
    Instance.Reset();
    // The oldest hub still alive takes the place.
    while (!waiting.empty()) {
        Engine::Core::Ref<ClientEventManager> next = waiting.front();
        waiting.erase(waiting.begin());
        if (next && !next->IsDestroying()) {
            Instance = next;
            return;
        }
    }
}

void ClientEventManager::OnPlayerActionMethod(const std::string& actionData)
{
    Logger::Log(std::string("OnPlayerActionMethod, IsOnlineGame: ") + (IsOnlineGame ? "True" : "False"));
    if (IsOnlineGame) {
        if (auto* client = Brisko::Core::WebSocketClient::Instance.Get())
            client->Send(GameCore::Shared::ListenerKeys::OnPlayerAction, actionData);
        else
            Logger::LogWarning("OnPlayerActionMethod | no messaging client: the action is dropped");
        return;
    }
    if (auto outlet = EventManager.lock(); outlet && outlet->OnPlayerAction.HasSubscribers())
        outlet->OnPlayerAction.Invoke(actionData);
}

} // namespace Managers
