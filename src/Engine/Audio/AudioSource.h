#pragma once
// A sound source on a game object: its own clip (one-shot or loop) with a volume, a pitch and a
// mute, and one-shots that overlap freely on top.
//
// A source on the Music channel plays its clip as the mixer's one music stream. Disabling or
// destroying the source stops everything it plays. Volume and pitch changes reach a playing clip
// at once (a one-shot's pitch is taken when it starts).

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Core/GameObject.h"

#include <vector>

namespace Engine::Audio {

enum class AudioChannel { Effects, Music };

class AudioSource final : public Core::Component {
public:
    ClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    AudioChannel channel = AudioChannel::Effects;

    [[nodiscard]] float GetVolume() const { return volume; }
    void SetVolume(float value);
    [[nodiscard]] float GetPitch() const { return pitch; }
    void SetPitch(float value);
    [[nodiscard]] bool GetMute() const { return mute; }
    void SetMute(bool value);

    // Starts the clip from its beginning (again, when it plays).
    void Play();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;
    // Plays `oneShot` once at volume x volumeScale, beside whatever the source plays. Nothing while
    // muted or disabled.
    void PlayOneShot(const ClipPtr& oneShot, float volumeScale = 1.0f);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    [[nodiscard]] float Audible() const { return mute ? 0.0f : volume; }

    float volume = 1;
    float pitch = 1;
    bool mute = false;
    VoiceId voice = 0;
    bool musicPlaying = false;
    std::vector<VoiceId> oneShots;
};

} // namespace Engine::Audio
