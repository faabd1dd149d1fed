#pragma once
// Handlers of the server's notices: toasts, message boxes and web addresses to open. They act
// whether or not a menu exists.

#include "Link/Brisko/Handlers/Listener.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/DTO/MessageDto.h"
#include "GameCore/Shared/DTO/ToastDto.h"

#include <optional>
#include <string>

namespace Listeners {

namespace DTO = GameCore::Shared::DTO;

// "e6"
class Toast final : public Brisko::Handlers::Listener<std::optional<DTO::ToastDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::ToastDto> response) override;
};

// "e7": a message box, queued behind any shown one.
class Message final : public Brisko::Handlers::Listener<std::optional<DTO::MessageDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::MessageDto> response) override;
};

// "e8": opens the address in the system's browser, http and https only.
class OpenUrl final : public Brisko::Handlers::Listener<std::string> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::string response) override;
};

} // namespace Listeners
