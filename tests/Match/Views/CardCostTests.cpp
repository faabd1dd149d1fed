// What a card costs: a share of the holder's gems with a floor, and no gems outside a match.
#include "Link/ClientData.h"
#include "Match/Views/CardView.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace {

struct Case {
    int gems, minimum, percent, expected;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.gems << " gems, " << c.percent << "% over " << c.minimum;
}

class CardCostTable : public ::testing::TestWithParam<Case> {};

TEST_P(CardCostTable, IsTheShareOfTheGemsOrTheMinimum)
{
    const Case& c = GetParam();
    EXPECT_EQ(Views::CardCost(c.gems, c.minimum, c.percent), c.expected);
}

constexpr int Max = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(Table, CardCostTable,
                         ::testing::Values(Case{37, 5, 20, 7},   // max(5, 7.4 truncated)
                                           Case{10, 5, 20, 5},   // the floor
                                           Case{100, 5, 20, 20}, // the share
                                           Case{0, 5, 20, 5},    // no gems: the floor
                                           Case{24, 0, 25, 6},   // an exact share
                                           Case{49, 0, 10, 4},   // truncated, not rounded
                                           Case{Max, 0, 200, Max})); // saturates

TEST(CardCost, NoGemsAreReadOutsideAMatch)
{
    const int saved = ClientData::InGameIndex;
    for (int seat : {-1, 0, 3}) {
        ClientData::InGameIndex = seat;
        // No controller, or no seat: no gems, whichever seat the record names.
        EXPECT_EQ(Views::LocalTankGems(), std::nullopt) << "seat " << seat;
    }
    ClientData::InGameIndex = saved;
}

TEST(CardCost, PicturePathsNameTheCardKinds)
{
    EXPECT_EQ(Views::CardIconPath(1), "Cards/Icons/MineDrop");
    EXPECT_EQ(Views::CardIconPath(8), "Cards/Icons/RangedShot");
    EXPECT_EQ(Views::CardIconPath(42), "Cards/Icons/42");
    EXPECT_EQ(Views::CardBodyPath(GameCore::Shared::Models::CardType::Health), "Cards/Body Health");
}

} // namespace
