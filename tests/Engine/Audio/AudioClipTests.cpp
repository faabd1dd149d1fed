/*
 * Checks the two sample conversions: encoding floats as a 16-bit mono WAV, and resampling a clip
 * to another pitch.
 */
#include "Engine/Audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace Engine::Audio;

namespace {

TEST(AudioClipTests, WavHeaderDescribesSixteenBitMono)
{
    const std::vector<float> samples{0.0f, 1.0f, -1.0f, 2.0f};
    const auto wav = EncodeWav(samples, 22050);
    // The header takes 44 bytes and the four samples two bytes apiece, which makes 52.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    // WAV numbers are little-endian, so the low byte comes first: 22050 is stored as 0x22, 0x56.
    auto u16 = [&](std::size_t at) { return wav[at] | (wav[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return static_cast<unsigned>(u16(at) | (u16(at + 2) << 16)); };
    EXPECT_EQ(u32(4), 36u + 8u);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 8u);
    // Samples start at byte 44, so the second one, 1.0, is at 46.
    EXPECT_EQ(static_cast<std::int16_t>(u16(46)), 32767);
    EXPECT_EQ(static_cast<std::int16_t>(u16(48)), -32767);
    EXPECT_EQ(static_cast<std::int16_t>(u16(50)), 32767); // clamped, not wrapped
}

TEST(AudioClipTests, ResamplingAtAHigherPitchShortensTheClip)
{
    std::vector<float> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i);
    const auto faster = Resample(ramp, 1.25);
    // 100 samples at pitch 1.25 leave 100 / 1.25 = 80, and output 40 reads input 40 * 1.25 = 50.
    ASSERT_EQ(faster.size(), 80u);
    EXPECT_FLOAT_EQ(faster[1], 1.25f);
    EXPECT_FLOAT_EQ(faster[40], 50.0f);
    EXPECT_TRUE(Resample(ramp, 0).empty());
}

} // namespace
