#pragma once
// Handlers of the global chat of the menu.

#include "Link/Brisko/Handlers/Listener.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/DTO/ChatRecords.h"

#include <optional>

namespace Listeners {

namespace DTO = GameCore::Shared::DTO;

// "e33": the history of the chat just joined, and whether it is locked.
class ChatJoinListener final : public Brisko::Handlers::Listener<std::optional<DTO::JoinChatResponseDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::JoinChatResponseDto> response) override;
};

// "e34": nothing to do.
class ChatLeaveListener final : public Brisko::Handlers::Listener<std::optional<DTO::LeaveChatResponseDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::LeaveChatResponseDto> response) override;
};

// "e37": one chat line.
class ChatMessageListener final : public Brisko::Handlers::Listener<std::optional<DTO::ChatMessageResponseDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::ChatMessageResponseDto> response) override;
};

} // namespace Listeners
