#pragma once
// The mixer on SDL2_mixer.
//
// Open tries the system's sound device, and where there is none (servers, CI) SDL's dummy driver,
// which mixes in time and discards the result, so everything above behaves as with a device.
// Clips become mixer chunks once, from their WAV form. A loop's pitch is applied by a channel
// effect that resamples the clip as it plays, so a pitch tween glides; a one-shot with a pitch
// other than 1 plays a resampled copy.
//
// Points of attention:
// - SDL's audio subsystem is opened here and closed by the destructor; SDL_Init of the video
//   subsystem by the platform layer is independent of it.
// - Effects run on SDL's audio thread: the only state shared with it is each loop's pitch (atomic)
//   and clip (immutable while the loop plays).

#include "Engine/Audio/AudioBackend.h"

#include <memory>
#include <string>

namespace Engine::Audio {

class SdlMixerBackend final : public AudioBackend {
public:
    struct OpenResult {
        // Empty when no driver at all could be opened; `Failure` then says why.
        std::unique_ptr<SdlMixerBackend> Backend;
        std::string Failure;
        [[nodiscard]] bool Ok() const { return Backend != nullptr; }
    };
    // A real device when there is one, else SDL's dummy driver (mixing to nowhere).
    [[nodiscard]] static OpenResult Open(bool forceDummy = false);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    VoiceId Play(const ClipPtr& clip, float volume, float pitch, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void Stop(VoiceId voice) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;

    void PlayMusic(const ClipPtr& clip, float volume, bool loop) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    [[nodiscard]] bool IsMusicPlaying() const override;

    [[nodiscard]] std::string_view Name() const override { return driver; }

private:
    struct Impl;
    explicit SdlMixerBackend(std::unique_ptr<Impl> impl, std::string driver);
    std::unique_ptr<Impl> impl;
    std::string driver;
};

} // namespace Engine::Audio
