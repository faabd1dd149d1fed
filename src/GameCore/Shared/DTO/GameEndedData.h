#pragma once
// The end of a match: the final standing ("e10") and the rewards ("e45", online only).

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

namespace GameCore::Shared::DTO {

struct EndGamePlayerData {
    int Index = 0; // the seat
    std::string Name;
    std::string Avatar;
    friend bool operator==(const EndGamePlayerData&, const EndGamePlayerData&) = default;
};
BOOST_DESCRIBE_STRUCT(EndGamePlayerData, (), (Index, Name, Avatar))

struct GameEndedData {
    std::vector<EndGamePlayerData> OrderedPlayers; // winner first
    friend bool operator==(const GameEndedData&, const GameEndedData&) = default;
};
BOOST_DESCRIBE_STRUCT(GameEndedData, (), (OrderedPlayers))

// Each reward is null when there is none.
struct GameEndedRewardsData {
    std::optional<int> Coin;
    std::optional<int> Score;
    std::optional<std::string> LootBoxImage;
    friend bool operator==(const GameEndedRewardsData&, const GameEndedRewardsData&) = default;
};
BOOST_DESCRIBE_STRUCT(GameEndedRewardsData, (), (Coin, Score, LootBoxImage))

} // namespace GameCore::Shared::DTO
