/*
 * Pins down how Utils turns random bytes into integers, floats and shuffles, and how its two delay
 * helpers treat time and failure. A ScopedRandomSource puts a scripted or seeded source in place
 * for its block, so the results can be worked out by hand or repeated. Drawn then tells how many
 * bytes a call used up.
 */
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Support/EngineFixture.h"
#include "Engine/Core/Utilities/Utils.h"

#include <map>
#include <numeric>

using namespace Engine::Core;
using Utilities::Utils;

namespace {

class UtilsTests : public Testing::EngineFixture {};

TEST_F(UtilsTests, IntegerRandomEdges)
{
    SequenceRandomSource bytes({0xFF});
    ScopedRandomSource installed(bytes);
    EXPECT_EQ(Utils::Random(5, 5), 5);
    EXPECT_EQ(bytes.Drawn(), 0u); // nothing drawn for an empty range
    // The upper bound is excluded, so a range from 0 to 1 can only give 0.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Utils::Random(0, 1), 0);
    EXPECT_THROW((void)Utils::Random(3, 2), std::invalid_argument);
}

TEST_F(UtilsTests, IntegerRandomCoversFullIntRangeWithoutOverflow)
{
    SeededRandomSource seeded(7);
    ScopedRandomSource installed(seeded);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int, so subtracting the
        // bounds as ints would overflow.
        const int v = Utils::Random(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(v, std::numeric_limits<int>::max());
    }
    std::map<int, int> counts;
    for (int i = 0; i < 6000; ++i)
        ++counts[Utils::Random(1, 7)];
    ASSERT_EQ(counts.size(), 6u);
    // Six values share 6000 draws, about 1000 each with a standard deviation near 29, so 150 is a
    // wide margin.
    for (auto [value, count] : counts)
        EXPECT_NEAR(count, 1000, 150) << value;
}

TEST_F(UtilsTests, FloatRandomFollowsTheTopTwentyFourBits)
{
    EXPECT_THROW(
        {
            try {
                (void)Utils::Random(1.0f, 1.0f);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "min must be less than max.");
                // The inner catch checks the message and throws again, so that EXPECT_THROW still
                // sees the exception.
                throw;
            }
        },
        std::invalid_argument);
    // Little-endian 0x80000000 >> 8 = 2^23, so u = 0.5.
    SequenceRandomSource half({0x00, 0x00, 0x00, 0x80});
    ScopedRandomSource installed(half);
    // 2 + 0.5 * (4 - 2) gives 3.
    EXPECT_FLOAT_EQ(Utils::Random(2.0f, 4.0f), 3.0f);
    SequenceRandomSource top({0xFF});
    ScopedRandomSource installedTop(top);
    // The largest draw is (2^24 - 1) / 2^24, which a float holds exactly. Using all 32 bits would
    // round up to 1 and break the excluded upper bound.
    EXPECT_LT(Utils::Random(0.0f, 1.0f), 1.0f);
}

TEST_F(UtilsTests, ShuffleRejectsBiasedBytesAndHandlesLongLists)
{
    std::vector<int> one{42};
    SequenceRandomSource none({0});
    {
        ScopedRandomSource installed(none);
        Utils::Shuffle(one);
    }
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_EQ(none.Drawn(), 0u);

    // n = 3: bytes >= 255 - (255 % 3) = 255 are drawn again. 255 is skipped, 4 % 3 = 1 swaps 1 and 2;
    // then n = 2: 255 skipped, 1 % 2 = 1 keeps index 1 in place.
    std::vector<int> list{0, 1, 2};
    SequenceRandomSource bytes({255, 4, 255, 1});
    {
        ScopedRandomSource installed(bytes);
        Utils::Shuffle(list);
    }
    EXPECT_EQ(bytes.Drawn(), 4u);
    EXPECT_EQ(list, (std::vector<int>{0, 2, 1}));

    // A list of 300 would reject every byte forever with byte draws.
    std::vector<int> big(300);
    std::iota(big.begin(), big.end(), 0);
    SeededRandomSource seeded(3);
    ScopedRandomSource installed(seeded);
    Utils::Shuffle(big);
    std::vector<int> sorted = big;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.front(), 0);
    EXPECT_EQ(sorted.back(), 299);
    // The seed is fixed, so this check cannot fail now and then by chance.
    EXPECT_NE(big, sorted);
}

TEST_F(UtilsTests, DelayForSecondsIgnoresTimeScaleAndAfterKeepsActionFailure)
{
    Time::timeScale = 0;
    auto delay = Utils::DelayForSeconds(2);
    bool ran = false;
    auto after = Utils::After(1, [&] {
        ran = true;
        throw std::runtime_error("bad");
    });
    // 1.5 s is past the action's 1 s but short of the 2 s delay, and both run although the time
    // scale is 0.
    RunTimersFor(1.5);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(after.Failed());
    EXPECT_FALSE(delay.Done());
    RunTimersFor(0.6);
    EXPECT_TRUE(delay.Done());
}

} // namespace
