#pragma once
// Turn and round events of a match. `PlayerIndex` is a seat, 0 to 3; times are seconds.

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

namespace GameCore::Shared::DTO {

// "e14"
struct TurnChangeData {
    int PlayerIndex = 0;
    float Time = 0;                // the seat's round time
    std::vector<int> PieceIndices; // per seat, the tile of its tank, -1 without one
    friend bool operator==(const TurnChangeData&, const TurnChangeData&) = default;
};
BOOST_DESCRIBE_STRUCT(TurnChangeData, (), (PlayerIndex, Time, PieceIndices))

// "e18"
struct DiceRollAvailableData {
    int PlayerIndex = 0;
    int PieceIndex = 0; // tile of its tank, -1 without one
    float Time = 0;
    friend bool operator==(const DiceRollAvailableData&, const DiceRollAvailableData&) = default;
};
BOOST_DESCRIBE_STRUCT(DiceRollAvailableData, (), (PlayerIndex, PieceIndex, Time))

// "e19": a die that was not thrown is null, never 0.
struct DiceRollData {
    int PlayerIndex = 0;
    std::optional<int> Dice1;
    std::optional<int> Dice2;
    friend bool operator==(const DiceRollData&, const DiceRollData&) = default;
};
BOOST_DESCRIBE_STRUCT(DiceRollData, (), (PlayerIndex, Dice1, Dice2))

// "e12"
struct DicePlayedData {
    int PlayerIndex = 0;
    bool IsFirstDice = false;
    friend bool operator==(const DicePlayedData&, const DicePlayedData&) = default;
};
BOOST_DESCRIBE_STRUCT(DicePlayedData, (), (PlayerIndex, IsFirstDice))

// "e20"
struct RoundCompletedData {
    int PlayerIndex = 0;
    friend bool operator==(const RoundCompletedData&, const RoundCompletedData&) = default;
};
BOOST_DESCRIBE_STRUCT(RoundCompletedData, (), (PlayerIndex))

// "e21"
struct PauseTimeAddedData {
    int PlayerIndex = 0;
    float Time = 0; // seconds added
    friend bool operator==(const PauseTimeAddedData&, const PauseTimeAddedData&) = default;
};
BOOST_DESCRIBE_STRUCT(PauseTimeAddedData, (), (PlayerIndex, Time))

// "e15"
struct TurnTimeoutData {
    int PlayerIndex = 0;
    int PenaltyGems = 0; // 0 when the seat had thrown
    int GemsAfter = 0;
    friend bool operator==(const TurnTimeoutData&, const TurnTimeoutData&) = default;
};
BOOST_DESCRIBE_STRUCT(TurnTimeoutData, (), (PlayerIndex, PenaltyGems, GemsAfter))

// "e24"
struct ChatData {
    int PlayerIndex = 0;
    std::string Message;
    float Duration = 0; // how long it is shown
    friend bool operator==(const ChatData&, const ChatData&) = default;
};
BOOST_DESCRIBE_STRUCT(ChatData, (), (PlayerIndex, Message, Duration))

} // namespace GameCore::Shared::DTO
