#pragma once
// Handlers that call the menu controller itself: matchmaking, the debug console, the rating
// dialog and the server's request for device facts.

#include "Link/Brisko/Handlers/Listener.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/DTO/ChallengeRecords.h"
#include "Link/Listeners/PanelListener.h"

#include <optional>
#include <string>

namespace Listeners {

namespace DTO = GameCore::Shared::DTO;

// "e2": the matchmaking wait has begun.
class StartMatchMaking final : public Brisko::Handlers::Listener<std::optional<DTO::StartMatchmakingResponseDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::StartMatchmakingResponseDto> response) override;
};

// "e3": the wait is over without a match. The boolean is not read.
class CancelMatchMaking final : public Brisko::Handlers::Listener<bool> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(bool response) override;
};

// "e65": switches on the menu's debug console. The text is not read.
class EnableDebugConsole final : public Brisko::Handlers::Listener<std::string> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::string response) override;
};

// "e80": shows the rating dialog. The text is not read.
class RateApp final : public Brisko::Handlers::Listener<std::string> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::string response) override;
};

// "e73": the server asks for the device facts; they are sent once a menu exists.
class DeviceInformation final : public Brisko::Handlers::Listener<std::string> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::string response) override;
};

// "e40": another player challenges the user.
class ChallengeReceived final
    : public PanelListener<ChallengeReceived, DTO::ChallengeRequestNotificationDto, Targets::IChallengeRequestPanel,
                           &Targets::IMenu::ChallengeRequestPanel, &Targets::IChallengeRequestPanel::ShowChallengeRequest> {
public:
    void Config() override { Name = ListenerKeys::ChallengeRequest; }
};

} // namespace Listeners
