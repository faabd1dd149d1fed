#pragma once
// Leaderboards ("e50", "e51").

#include "Engine/Core/Math.h"
#include "GameCore/Shared/DTO/WireValues.h"
#include "GameCore/Shared/Enums/LeaderboardPeriodType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GameCore::Shared::DTO {

// A leaderboard's theme colour, channels 0 to 255, always opaque.
struct LeaderboardColorDto {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    // From the red, green and blue bytes of a platform colour; its alpha is ignored.
    [[nodiscard]] static LeaderboardColorDto FromSystemColor(Engine::Core::Color32 color)
    {
        return LeaderboardColorDto{color.r, color.g, color.b};
    }
    [[nodiscard]] Engine::Core::Color ToEngineColor() const
    {
        return Engine::Core::Color(static_cast<float>(R) / 255.0F, static_cast<float>(G) / 255.0F,
                                   static_cast<float>(B) / 255.0F, 1.0F);
    }
    operator Engine::Core::Color() const { return ToEngineColor(); } // NOLINT: the record converts by design
};
BOOST_DESCRIBE_STRUCT(LeaderboardColorDto, (), (R, G, B))

struct LeaderboardDto {
    std::string Id;
    std::string Name;
    std::string Description;
    std::string PrizesImageUrl;
    UtcTime EndsAt;
    std::optional<LeaderboardColorDto> Color; // null: the panel's own colour
};
BOOST_DESCRIBE_STRUCT(LeaderboardDto, (), (Id, Name, Description, PrizesImageUrl, EndsAt, Color))

struct LeaderboardEntryDto {
    std::string UserId;
    std::string Name;
    int Score = 0;
    int Rank = 0;
};
BOOST_DESCRIBE_STRUCT(LeaderboardEntryDto, (), (UserId, Name, Score, Rank))

// "e51" from the client: one page of a leaderboard.
struct LeaderboardRequestDto {
    std::string Id;
    int Page = 0;
    int PageSize = 0;
};
BOOST_DESCRIBE_STRUCT(LeaderboardRequestDto, (), (Id, Page, PageSize))

// "e51" from the server.
struct LeaderboardResponseDto {
    LeaderboardDto Leaderboard;
    int Page = 0;
    int PageSize = 0;
    std::vector<LeaderboardEntryDto> Entries;
    std::optional<LeaderboardEntryDto> CurrentUserEntry; // the user's own row, if ranked
};
BOOST_DESCRIBE_STRUCT(LeaderboardResponseDto, (), (Leaderboard, Page, PageSize, Entries, CurrentUserEntry))

// "e50" from the server. Leaderboards null: no leaderboard is running.
struct GetActiveLeaderboardsResponseDto {
    std::optional<std::vector<LeaderboardDto>> Leaderboards;
    std::optional<LeaderboardResponseDto> LeaderboardData; // a page to show at once
};
BOOST_DESCRIBE_STRUCT(GetActiveLeaderboardsResponseDto, (), (Leaderboards, LeaderboardData))

// Carried by no event of this client.
struct UserLeaderboardRankRequestDto {
    std::string Type;
    Enums::LeaderboardPeriodType Period = Enums::LeaderboardPeriodType::Daily;
    std::string UserId;
};
BOOST_DESCRIBE_STRUCT(UserLeaderboardRankRequestDto, (), (Type, Period, UserId))

} // namespace GameCore::Shared::DTO
