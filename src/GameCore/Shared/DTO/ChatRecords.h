#pragma once
// The global chat of the menu ("e33", "e34", "e37", "e53"). The chat line of a running match is
// ChatData (TurnData.h).

#include "GameCore/Shared/DTO/WireValues.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GameCore::Shared::DTO {

// "e33" from the client: the empty object.
struct JoinChatRequestDto {};
BOOST_DESCRIBE_STRUCT(JoinChatRequestDto, (), ())

struct ChatMessageResponseDto {
    std::int64_t SenderId = 0;
    std::string SenderName;
    std::string SenderAvatar;
    std::string Message;
    UtcTime Timestamp;
    bool IsYou = false; // sent by this user
    bool IsAdmin = false;
};
BOOST_DESCRIBE_STRUCT(ChatMessageResponseDto, (),
                      (SenderId, SenderName, SenderAvatar, Message, Timestamp, IsYou, IsAdmin))

// "e33" from the server. A null history means the server sent none: the chat view is left as it is.
struct JoinChatResponseDto {
    std::optional<std::vector<ChatMessageResponseDto>> MessageHistory;
    std::string ChatLockMessage; // not blank: the chat is locked with this text
};
BOOST_DESCRIBE_STRUCT(JoinChatResponseDto, (), (MessageHistory, ChatLockMessage))

// Carried by no event of this client.
struct LeaveChatRequestDto {};
BOOST_DESCRIBE_STRUCT(LeaveChatRequestDto, (), ())

// "e34" from the server.
struct LeaveChatResponseDto {
    bool Success = false;
};
BOOST_DESCRIBE_STRUCT(LeaveChatResponseDto, (), (Success))

// "e37" from the client.
struct ChatMessageRequestDto {
    std::string Message;
};
BOOST_DESCRIBE_STRUCT(ChatMessageRequestDto, (), (Message))

// "e53": a chat line reported to the moderators.
struct ChatReportRequest {
    std::int64_t UserId = 0;
    std::string Message; // the reported text
};
BOOST_DESCRIBE_STRUCT(ChatReportRequest, (), (UserId, Message))

} // namespace GameCore::Shared::DTO
