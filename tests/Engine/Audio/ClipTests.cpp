/*
 * Tests the synthesised clips and the functions that process samples. One parameterised test runs
 * for the names in ClipNames and checks length, loudness, repeatability and how the clip ends or
 * loops. The remaining tests cover lookup by name, WAV encoding and resampling.
 */
#include "Engine/Audio/ClipLibrary.h"
#include "Engine/Audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace Engine::Audio;

namespace {

// Carries the clip name as the parameter, so a failing clip shows up as a test of its own.
class EveryClip : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EveryClip, IsAudibleWithinRangeAndTheSameEveryTime)
{
    const auto clip = ClipLibrary::Get(GetParam());
    // The clip is dereferenced from here on, so a missing one must end the test.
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
    // The peak limit is 0.9, with a tiny allowance for float rounding.
    EXPECT_LE(peak, 0.9f + 1e-6f);
    // This is the root mean square, a measure of loudness over the whole clip: one loud click in a
    // long silence has a high peak but still fails here.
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
        // If the largest step inside the clip is 0.2, the jump from the end back to the start may
        // be at most 0.2.
        EXPECT_LE(std::abs(clip->samples.front() - clip->samples.back()), largestStep);
    } else {
        EXPECT_EQ(clip->samples.back(), 0.0f); // no click at the end
    }
}

// The clip name becomes the test's name, so names must be unique and made of characters gtest
// accepts there.
INSTANTIATE_TEST_SUITE_P(Synthesised, EveryClip, ::testing::ValuesIn(ClipNames()),
                         [](const auto& info) { return std::string(info.param); });

TEST(ClipTests, UnknownNamesGiveNothingAndKnownOnesAreShared)
{
    EXPECT_EQ(ClipLibrary::Get("NoSuchSound"), nullptr);
    // Pointers are compared, so two lookups must return the same clip object, not equal copies.
    EXPECT_EQ(ClipLibrary::Get("Coin"), ClipLibrary::Get("Coin"));
}

TEST(ClipTests, WavHeaderDescribesSixteenBitMono)
{
    const std::vector<float> samples{0.0f, 1.0f, -1.0f, 2.0f};
    const auto wav = EncodeWav(samples, 22050);
    // 44 header bytes plus four samples of two bytes.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    auto u16 = [&](std::size_t at) { return wav[at] | (wav[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return static_cast<unsigned>(u16(at) | (u16(at + 2) << 16)); };
    // The RIFF size leaves out its own first 8 bytes: 52 - 8 = 44, written here as 36 + 8.
    EXPECT_EQ(u32(4), 36u + 8u);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 8u);
    EXPECT_EQ(static_cast<std::int16_t>(u16(46)), 32767);
    // Full scale is 32767 on both sides, so -1.0 becomes -32767 and not -32768.
    EXPECT_EQ(static_cast<std::int16_t>(u16(48)), -32767);
    EXPECT_EQ(static_cast<std::int16_t>(u16(50)), 32767); // clamped, not wrapped
}

TEST(ClipTests, ResamplingAtAHigherPitchShortensTheClip)
{
    std::vector<float> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i);
    // Output i reads input i * 1.25, and since the ramp's values equal their positions, the result
    // shows directly where it was read: output 1 falls between two samples and gives 1.25.
    const auto faster = Resample(ramp, 1.25);
    ASSERT_EQ(faster.size(), 80u);
    EXPECT_FLOAT_EQ(faster[1], 1.25f);
    EXPECT_FLOAT_EQ(faster[40], 50.0f);
    // Pitch 0 would never move through the input, so the result is empty.
    EXPECT_TRUE(Resample(ramp, 0).empty());
}

} // namespace
