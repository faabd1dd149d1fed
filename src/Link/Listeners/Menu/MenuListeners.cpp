/*
 * Turns server events into calls on the menu controller. Matchmaking, console and rating events
 * act at once and are lost when no menu exists, while the request for device facts is queued until
 * there is one. Only the start of matchmaking reads its payload, and a null one still opens the
 * panel, with default values.
 */
#include "Link/Listeners/Menu/MenuListeners.h"

#include "Link/Listeners/ListenerSupport.h"
#include "Link/Listeners/Targets/Menu.h"
#include "Services/WaiterService.h"
#include "Engine/Core/Utilities/Logger.h"

namespace Listeners {

using Targets::Menu;

void StartMatchMaking::Config() { Name = ListenerKeys::StartMatchMaking; }

Engine::Core::Task<void> StartMatchMaking::OnMessageReceived(std::optional<DTO::StartMatchmakingResponseDto> response)
{
    const DTO::StartMatchmakingResponseDto wait =
        OrEmpty(std::move(response), "StartMatchMaking", "StartMatchmakingResponseDto");
    Logger::Log("ServerListeners | StartMatchMaking | EstimatedTime: " + std::to_string(wait.EstimatedTime));
    if (auto* menu = Menu()) {
        // The profile view is closed before the matchmaking panel opens. A menu without a profile
        // view skips just this step.
        if (auto* profile = menu->ProfileView())
            profile->OnButtonClose();
        menu->EnableMatchmakingPanel(wait.EstimatedTime, wait.CanCancel, wait.Tip);
    }
    co_return;
}

void CancelMatchMaking::Config() { Name = ListenerKeys::CancelMatchMaking; }

Engine::Core::Task<void> CancelMatchMaking::OnMessageReceived(bool)
{
    Logger::Log("ServerListeners | CancelMatchMaking");
    if (auto* menu = Menu())
        menu->HandleCancelMatchmaking();
    co_return;
}

void EnableDebugConsole::Config() { Name = ListenerKeys::EnableConsole; }

Engine::Core::Task<void> EnableDebugConsole::OnMessageReceived(std::string)
{
    if (auto* menu = Menu())
        menu->ShowDebugConsole();
    co_return;
}

void RateApp::Config() { Name = ListenerKeys::RateApp; }

Engine::Core::Task<void> RateApp::OnMessageReceived(std::string)
{
    if (auto* menu = Menu())
        menu->ShowRatePanel();
    co_return;
}

void DeviceInformation::Config() { Name = ListenerKeys::DeviceInformation; }

Engine::Core::Task<void> DeviceInformation::OnMessageReceived(std::string)
{
    // The action may run after this handler has returned, so it captures nothing and looks the
    // menu up again when it runs; a pointer taken now could be null or out of date by then.
    WaiterService::InvokeInMenu([] {
        if (auto* menu = Menu())
            menu->SendDeviceInformation();
    });
    co_return;
}

} // namespace Listeners
