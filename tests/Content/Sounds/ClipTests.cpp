#include "Content/Sounds/ClipLibrary.h"
#include "Content/Sounds/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace Content::Sounds;

namespace {

class EveryClip : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EveryClip, IsAudibleWithinRangeAndTheSameEveryTime)
{
    const auto clip = ClipLibrary::Get(GetParam());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, GetParam());
    ASSERT_GT(clip->Length(), 0.04);
    EXPECT_LT(clip->Length(), 12.0);
    double energy = 0;
    float peak = 0;
    for (const float s : clip->samples) {
        ASSERT_TRUE(std::isfinite(s));
        energy += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_LE(peak, 0.9f + 1e-6f);
    EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->samples.size())), 0.02);
    // Seeded noise: the same samples on every build and run.
    EXPECT_EQ(SynthesizeClip(GetParam())->samples, clip->samples);

    const std::size_t n = clip->samples.size();
    if (clip->seamless) {
        // Looped, the step from the last sample to the first is like any step inside the clip
        // (note onsets included), not a click of its own.
        float largestStep = 0;
        for (std::size_t i = 1; i < n; ++i)
            largestStep = std::max(largestStep, std::abs(clip->samples[i] - clip->samples[i - 1]));
        EXPECT_LE(std::abs(clip->samples.front() - clip->samples.back()), largestStep);
    } else {
        EXPECT_EQ(clip->samples.back(), 0.0f); // no click at the end
    }
}

INSTANTIATE_TEST_SUITE_P(Synthesised, EveryClip, ::testing::ValuesIn(ClipNames()),
                         [](const auto& info) { return std::string(info.param); });

TEST(ClipTests, UnknownNamesGiveNothingAndKnownOnesAreShared)
{
    EXPECT_EQ(ClipLibrary::Get("NoSuchSound"), nullptr);
    EXPECT_EQ(ClipLibrary::Get("Coin"), ClipLibrary::Get("Coin"));
}

} // namespace
