/*
 * Passes the server's chat events to the current chat view. Join and message replies are first
 * turned from null into default records, then handed over; when no view exists they are dropped,
 * and nothing is kept for a view that opens later.
 */
#include "Link/Listeners/Chat/ChatListeners.h"

#include "Link/Listeners/ListenerSupport.h"
#include "Link/Listeners/Targets/ChatView.h"
#include "Engine/Core/Utilities/Logger.h"

namespace Listeners {

using Targets::Target;

void ChatJoinListener::Config() { Name = ListenerKeys::JoinChatRoom; }

Engine::Core::Task<void> ChatJoinListener::OnMessageReceived(std::optional<DTO::JoinChatResponseDto> response)
{
    const DTO::JoinChatResponseDto join = OrEmpty(std::move(response), "ChatJoinListener", "JoinChatResponseDto");
    // Without a history neither call is made, so a lock message that comes alone has no effect
    // here.
    if (auto* chat = Target<Targets::IChatView>::Get(); chat != nullptr && join.MessageHistory) {
        chat->OnJoinChat(*join.MessageHistory);
        // The lock follows the history. A text such as a space and a tab counts as blank and
        // leaves the chat open.
        if (!IsBlank(join.ChatLockMessage))
            chat->LockChat(join.ChatLockMessage);
    }
    co_return;
}

void ChatLeaveListener::Config() { Name = ListenerKeys::LeaveChatRoom; }

Engine::Core::Task<void> ChatLeaveListener::OnMessageReceived(std::optional<DTO::LeaveChatResponseDto>) { co_return; }

void ChatMessageListener::Config() { Name = ListenerKeys::GlobalChat; }

Engine::Core::Task<void> ChatMessageListener::OnMessageReceived(std::optional<DTO::ChatMessageResponseDto> response)
{
    const DTO::ChatMessageResponseDto line = OrEmpty(std::move(response), "ChatMessageListener", "ChatMessageResponseDto");
    Logger::Log("Received message by " + std::to_string(line.SenderId) + ": " + line.Message);
    if (auto* chat = Target<Targets::IChatView>::Get())
        chat->AddMessage(line);
    co_return;
}

} // namespace Listeners
