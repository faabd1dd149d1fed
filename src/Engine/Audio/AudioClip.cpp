/*
 * Turns float samples into the bytes of a WAV file and makes resampled copies of them. The number
 * helpers append the low byte first whatever the machine's own byte order, and EncodeWav calls
 * them in the exact order of the header fields. Resample works on floats alone, so a pitched copy
 * is resampled first and encoded afterwards.
 */
#include "Engine/Audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine::Audio {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

} // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 100 samples
    // give 200 data bytes and 236 here.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(out, 2);  // bytes per frame
    Put16(out, 16); // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const float s : samples) {
        // A sample of 1.5 becomes 32767 instead of overflowing the 16-bit cast.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

std::vector<float> Resample(std::span<const float> samples, double pitch)
{
    // Written as a negation so that a NaN pitch is refused too.
    if (samples.empty() || !(pitch > 0))
        return {};
    const auto count = static_cast<std::size_t>(std::floor(static_cast<double>(samples.size()) / pitch));
    // Four samples at pitch 2 give two, read at 0 and 2; at pitch 0.5 they give eight, the last
    // read at 3.5, where both neighbours clamp to sample 3. A very high pitch still leaves one
    // sample.
    std::vector<float> out(std::max<std::size_t>(count, 1));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double at = static_cast<double>(i) * pitch;
        const auto index = static_cast<std::size_t>(at);
        const float frac = static_cast<float>(at - static_cast<double>(index));
        const float a = samples[std::min(index, samples.size() - 1)];
        const float b = samples[std::min(index + 1, samples.size() - 1)];
        out[i] = a + (b - a) * frac;
    }
    return out;
}

} // namespace Engine::Audio
