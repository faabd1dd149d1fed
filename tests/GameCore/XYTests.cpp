/*
 * Pins the arithmetic and conversions of the integer types XY and Color at their edges, and the
 * snapshot behaviour of the read-only list. Float results are cut toward zero and held within the
 * int range, and a zero divisor gives 0 in place of a trap.
 */
#include "GameCore/Color.h"
#include "GameCore/Shared/ReadOnlyList.h"
#include "GameCore/XY.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

using GameCore::XY;

TEST(XYTests, ArithmeticAndZeroDivisors)
{
    // Each component divides by itself: x has divisor 0 and gives 0, y is 4 / 2 = 2.
    EXPECT_EQ(XY(3, 4) / XY(0, 2), XY(0, 2));
    EXPECT_EQ(XY(3, 4) / 0, XY(0, 0));
    EXPECT_EQ(XY(3, 4) / 0.0f, XY(0, 0));
    // 1.5 and -1.5 become 1 and -1; rounding down would give -2 for the second.
    EXPECT_EQ(XY(3, -3) * 0.5f, XY(1, -1));
    EXPECT_EQ(0.5f * XY(3, -3), XY(1, -1));
    EXPECT_EQ(XY(7, -7) / 2.0f, XY(3, -3));
    EXPECT_EQ(XY(1, 2) + XY(3, 4), XY(4, 6));
    EXPECT_EQ(XY(1, 2) * XY(3, 4), XY(3, 8));
    EXPECT_EQ(2 * XY(1, -2), XY(2, -4));
    // The true quotient, 2147483648, does not fit an int and the plain division would be
    // undefined, so x stays at the minimum.
    EXPECT_EQ(XY(std::numeric_limits<int>::min(), 1) / -1, XY(std::numeric_limits<int>::min(), -1));
    EXPECT_EQ(XY(std::numeric_limits<int>::max(), 0) * 1e30f, XY(std::numeric_limits<int>::max(), 0));
    EXPECT_EQ(XY(1, 0) * std::numeric_limits<float>::quiet_NaN(), XY(0, 0));
}

TEST(XYTests, TextVectorsAndHash)
{
    EXPECT_EQ(XY(2, 5).ToString(), "(2, 5)");
    const auto v = XY(2, 5).Vector3();
    // The grid's second coordinate goes to the third component; the middle one is 0.
    EXPECT_EQ(v, (Engine::Core::Vector3{2, 0, 5}));
    std::unordered_set<XY> set{XY(1, 2), XY(2, 1), XY(1, 2)};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_NE(XY(1, 2), XY(2, 1));
}

TEST(ColorTests, Conversions)
{
    // 0.5 * 255 is 127.5, cut to 127.
    EXPECT_EQ(GameCore::Color::FromEngineColor({1.0f, 0.5f, 0.0f, 1.0f}), GameCore::Color(255, 127, 0, 255));
    // Channels are limited to the int range and not to 0 to 255; NaN becomes 0.
    EXPECT_EQ(GameCore::Color::FromEngineColor({std::numeric_limits<float>::infinity(), -1e30f,
                                                std::numeric_limits<float>::quiet_NaN(), 0}),
              GameCore::Color(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0, 0));
    EXPECT_EQ(GameCore::Color::FromSystemColor({1, 2, 3, 4}), GameCore::Color(1, 2, 3, 4));
    const auto engine = GameCore::Color(255, 0, 51, 255).ToEngineColor();
    EXPECT_FLOAT_EQ(engine.b, 0.2f);
}

TEST(ReadOnlyListTests, KeepsItsSnapshotAndChecksIndices)
{
    std::vector<int> source{1, 2, 3};
    auto view = GameCore::Shared::ToReadOnlyList(source);
    // Emptying the source shows that the list holds its own copy.
    source.clear();
    EXPECT_EQ(view.Count(), 3);
    EXPECT_EQ(view[2], 3);
    EXPECT_THROW((void)view[3], std::out_of_range);
    EXPECT_THROW((void)view[-1], std::out_of_range);
}
