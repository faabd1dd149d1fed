#pragma once
// Challenges between players and the matchmaking reply ("e2", "e40", "e41").

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace GameCore::Shared::DTO {

// "e40" from the client: challenge this player.
struct ChallengeRequestDto {
    std::int64_t ReceiverId = 0;
};
BOOST_DESCRIBE_STRUCT(ChallengeRequestDto, (), (ReceiverId))

struct ArenaDto {
    std::string Id;
    std::string Name;
    int EntryFee = 0;
    int RewardCoins = 0;
    int PlayerCount = 0;
};
BOOST_DESCRIBE_STRUCT(ArenaDto, (), (Id, Name, EntryFee, RewardCoins, PlayerCount))

// "e40" from the server: someone challenges this user.
struct ChallengeRequestNotificationDto {
    std::int64_t SenderId = 0;
    std::string SenderName;
    std::string SenderAvatar;
    std::uint32_t SenderLevel = 0;
    int RequiredCoins = 0;
    float ExpiryTime = 0; // seconds the challenge stays open
    ArenaDto Arena;
};
BOOST_DESCRIBE_STRUCT(ChallengeRequestNotificationDto, (),
                      (SenderId, SenderName, SenderAvatar, SenderLevel, RequiredCoins, ExpiryTime, Arena))

// "e41": the answer to a challenge.
struct ChallengeResponseDto {
    std::int64_t SenderId = 0; // the challenger
    bool Accepted = false;
};
BOOST_DESCRIBE_STRUCT(ChallengeResponseDto, (), (SenderId, Accepted))

// "e2" from the server: the wait has begun.
struct StartMatchmakingResponseDto {
    int EstimatedTime = 0; // seconds
    bool CanCancel = false;
    std::string Tip;       // shown while waiting
};
BOOST_DESCRIBE_STRUCT(StartMatchmakingResponseDto, (), (EstimatedTime, CanCancel, Tip))

} // namespace GameCore::Shared::DTO
