#pragma once
// A sound in memory: mono samples in -1..1 at their own rate, and its WAV form for the mixer.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine::Audio {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;
    // Meant to repeat: its end runs into its start without a click.
    bool seamless = false;

    [[nodiscard]] double Length() const
    {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

// 16-bit PCM, mono, little-endian RIFF/WAVE.
[[nodiscard]] std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sampleRate);
[[nodiscard]] inline std::vector<std::uint8_t> EncodeWav(const AudioClip& clip)
{
    return EncodeWav(clip.samples, clip.sampleRate);
}

// The clip played `pitch` times faster (and higher), by linear interpolation.
[[nodiscard]] std::vector<float> Resample(std::span<const float> samples, double pitch);

} // namespace Engine::Audio
