#pragma once
// The mixer behind every sound: voices (one-shots and loops, each with a volume and a pitch) and
// one music stream. Volumes are 0..1 (clamped), pitches above 0 (1 is the clip's own speed).
//
// Two implementations: SdlMixerBackend plays through SDL2_mixer; RecordingAudioBackend plays
// nothing and keeps a log of what it was asked, for tests and headless runs.

#include "Engine/Audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine::Audio {

using ClipPtr = std::shared_ptr<const AudioClip>;
using VoiceId = std::uint64_t; // 0: none

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Gives 0 when the clip cannot be played (no clip, every voice busy).
    virtual VoiceId Play(const ClipPtr& clip, float volume, float pitch, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // A loop follows pitch changes at once; a one-shot keeps the pitch it started with.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void Stop(VoiceId voice) = 0;
    [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;

    // One music stream; playing another replaces it.
    virtual void PlayMusic(const ClipPtr& clip, float volume, bool loop) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
    [[nodiscard]] virtual bool IsMusicPlaying() const = 0;

    [[nodiscard]] virtual std::string_view Name() const = 0;
};

} // namespace Engine::Audio
