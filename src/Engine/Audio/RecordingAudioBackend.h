#pragma once
// A mixer that plays nothing: it tracks its voices on the current clock (a one-shot ends after
// its clip's length at its pitch) and logs every request, for tests. Headless runs use it with
// the log off, so a long run does not grow it.

#include "Engine/Audio/AudioBackend.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Audio {

class RecordingAudioBackend final : public AudioBackend {
public:
    struct Request {
        std::string clip;
        float volume = 0;
        float pitch = 1;
        bool loop = false;
        bool music = false;
        double at = 0; // SteadySeconds of the current clock
    };
    struct VoiceState {
        std::string clip;
        float volume = 0;
        float pitch = 1;
        bool loop = false;
    };

    explicit RecordingAudioBackend(bool keepLog = true) : keepLog(keepLog) {}

    VoiceId Play(const ClipPtr& clip, float volume, float pitch, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void Stop(VoiceId voice) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;

    void PlayMusic(const ClipPtr& clip, float volume, bool loop) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    [[nodiscard]] bool IsMusicPlaying() const override;

    [[nodiscard]] std::string_view Name() const override { return "recording"; }

    [[nodiscard]] const std::vector<Request>& Requests() const { return requests; }
    void ClearRequests() { requests.clear(); }
    // The voice as it stands now; empty once it has ended or been stopped.
    [[nodiscard]] std::optional<VoiceState> Voice(VoiceId voice) const;
    [[nodiscard]] std::size_t PlayingCount() const;
    [[nodiscard]] std::optional<std::string> MusicClip() const { return music ? std::optional(music->state.clip) : std::nullopt; }
    [[nodiscard]] float MusicVolume() const { return music ? music->state.volume : 0.0f; }

private:
    struct Live {
        VoiceState state;
        double started = 0;
        double length = 0;
    };
    [[nodiscard]] bool Ended(const Live& live) const;
    void Forget();

    bool keepLog;
    std::vector<Request> requests;
    std::map<VoiceId, Live> voices;
    std::optional<Live> music;
    VoiceId nextVoice = 1;
};

} // namespace Engine::Audio
