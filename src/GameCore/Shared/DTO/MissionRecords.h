#pragma once
// Daily missions ("e58", "e59").

#include "GameCore/Shared/DTO/WireValues.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GameCore::Shared::DTO {

struct MissionDto {
    std::string Id;
    std::string Description;
    std::int64_t CurrentValue = 0;
    std::int64_t TargetValue = 0;
    int RewardAmount = 0; // coins
    bool IsClaimed = false;
};
BOOST_DESCRIBE_STRUCT(MissionDto, (), (Id, Description, CurrentValue, TargetValue, RewardAmount, IsClaimed))

// "e58" from the server. A null list reaches the missions panel as an empty one (the handler
// sees to it).
struct MissionListDto {
    std::optional<std::vector<MissionDto>> Missions;
    UtcTime ResetTimeUtc; // when the daily missions are renewed
};
BOOST_DESCRIBE_STRUCT(MissionListDto, (), (Missions, ResetTimeUtc))

// "e59"
struct ClaimMissionRequestDto {
    std::string MissionId;
};
BOOST_DESCRIBE_STRUCT(ClaimMissionRequestDto, (), (MissionId))

// Carried by no event of this client.
struct ClaimMissionResponseDto {
    bool Success = false;
    int NewCoinAmount = 0;
    std::string Message;
};
BOOST_DESCRIBE_STRUCT(ClaimMissionResponseDto, (), (Success, NewCoinAmount, Message))

} // namespace GameCore::Shared::DTO
