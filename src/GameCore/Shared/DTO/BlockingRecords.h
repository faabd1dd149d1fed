#pragma once
// Blocking other players. No event of this client carries these records; they are part of the
// vocabulary shared with the server. Unlike the other records they compare by value, and their
// text form names the type and its fields: BlockUserRequestDto { UserId = 7 }.

#include "GameCore/Shared/DTO/WireValues.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GameCore::Shared::DTO {

struct BlockUserRequestDto {
    std::int64_t UserId = 0;
    friend bool operator==(const BlockUserRequestDto&, const BlockUserRequestDto&) = default;
    [[nodiscard]] std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(BlockUserRequestDto, (), (UserId))

struct UnblockUserRequestDto {
    std::int64_t UserId = 0;
    friend bool operator==(const UnblockUserRequestDto&, const UnblockUserRequestDto&) = default;
    [[nodiscard]] std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(UnblockUserRequestDto, (), (UserId))

struct BlockUserResponseDto {
    bool Success = false;
    std::string Message;
    std::optional<int> BlockId;
    friend bool operator==(const BlockUserResponseDto&, const BlockUserResponseDto&) = default;
    [[nodiscard]] std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(BlockUserResponseDto, (), (Success, Message, BlockId))

struct BlockedUserDto {
    std::int64_t Id = 0;
    std::string DisplayName;
    std::string Avatar;
    UtcTime BlockedAt;
    friend bool operator==(const BlockedUserDto&, const BlockedUserDto&) = default;
    [[nodiscard]] std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(BlockedUserDto, (), (Id, DisplayName, Avatar, BlockedAt))

struct GetBlockedUsersResponseDto {
    std::vector<BlockedUserDto> BlockedUsers;
    friend bool operator==(const GetBlockedUsersResponseDto&, const GetBlockedUsersResponseDto&) = default;
    [[nodiscard]] std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(GetBlockedUsersResponseDto, (), (BlockedUsers))

} // namespace GameCore::Shared::DTO
