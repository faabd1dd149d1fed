/*
 * Checks that CosmeticRandom repeats its draws from a seed, keeps to the bounds of its ranges,
 * spreads points evenly over a disc and stays apart from the installed random source. The
 * generator is reached through static calls and keeps its state between them, so each test seeds
 * it before drawing. With fixed seeds the statistical checks see the same numbers on each run.
 */
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

using namespace Engine::Core;

namespace {

// Reseeds, then draws through the float, integer and circle functions, four values a round and 32
// in all. A function that ignored the seed would therefore show up when two results are compared.
std::vector<float> Draws(std::uint64_t seed)
{
    CosmeticRandom::Seed(seed);
    std::vector<float> values;
    for (int k = 0; k < 8; ++k) {
        values.push_back(CosmeticRandom::Range(-2.0f, 2.0f));
        values.push_back(static_cast<float>(CosmeticRandom::Range(0, 1000)));
        const Vector2 p = CosmeticRandom::InsideUnitCircle();
        values.push_back(p.x);
        values.push_back(p.y);
    }
    return values;
}

TEST(CosmeticRandom, ASeedRepeatsTheSameDraws)
{
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
}

TEST(CosmeticRandom, IntegerRangesLeaveOutTheirMaximum)
{
    CosmeticRandom::Seed(1);
    std::set<int> seen;
    // With three possible values, 2000 draws make missing one of them practically impossible.
    for (int k = 0; k < 2000; ++k)
        seen.insert(CosmeticRandom::Range(-1, 2));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    // An empty or reversed range gives its minimum.
    EXPECT_EQ(CosmeticRandom::Range(5, 5), 5);
    EXPECT_EQ(CosmeticRandom::Range(5, 2), 5);
}

TEST(CosmeticRandom, FloatRangesIncludeBothEnds)
{
    CosmeticRandom::Seed(2);
    for (int k = 0; k < 2000; ++k) {
        const float v = CosmeticRandom::Range(-0.3f, 0.3f);
        ASSERT_GE(v, -0.3f);
        ASSERT_LE(v, 0.3f);
        const float u = CosmeticRandom::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // Between two neighbouring floats both come up: the maximum is reachable.
    const float low = 1.0f;
    // The smallest float above 1, so no value lies between the two ends and a draw has to be one
    // of them.
    const float high = std::nextafter(low, 2.0f);
    std::set<float> seen;
    for (int k = 0; k < 200; ++k)
        seen.insert(CosmeticRandom::Range(low, high));
    EXPECT_EQ(seen, (std::set<float>{low, high}));
    EXPECT_EQ(CosmeticRandom::Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(CosmeticRandom::Range(1.0f, 0.0f), 1.0f);
}

TEST(CosmeticRandom, PointsInsideTheUnitCircleFillIt)
{
    CosmeticRandom::Seed(3);
    int quadrants[4] = {};
    int outerRing = 0;
    constexpr int count = 4000;
    for (int k = 0; k < count; ++k) {
        const Vector2 p = CosmeticRandom::InsideUnitCircle();
        const float r = std::hypot(p.x, p.y);
        ASSERT_LE(r, 1.0f);
        // Negative x adds 1 and negative y adds 2: (-0.2, 0.5) counts in slot 1, (-0.2, -0.5) in
        // slot 3.
        ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
        // A disc of radius sqrt(1/2) has half the unit disc's area. Drawing the radius itself
        // uniformly would crowd the centre and put only about 29% of the points out here.
        if (r > std::sqrt(0.5f))
            ++outerRing;
    }
    // Uniform over the disc: each quadrant a quarter, the ring outside radius sqrt(1/2) a half.
    for (const int q : quadrants)
        EXPECT_NEAR(q, count / 4, count / 20);
    // The tolerance is 200 points: 1800 to 2200 for the ring, 800 to 1200 for a quadrant.
    EXPECT_NEAR(outerRing, count / 2, count / 20);
}

// The views' draws never take bytes from the rules' source.
TEST(CosmeticRandom, LeavesTheRulesSourceAlone)
{
    SequenceRandomSource rules({1, 2, 3});
    // While this is in scope, a draw from the current source would come out of rules and raise its
    // count.
    ScopedRandomSource installed(rules);
    CosmeticRandom::Seed(4);
    (void)CosmeticRandom::Range(0, 10);
    (void)CosmeticRandom::Range(0.0f, 1.0f);
    (void)CosmeticRandom::InsideUnitCircle();
    EXPECT_EQ(rules.Drawn(), 0u);
}

} // namespace
