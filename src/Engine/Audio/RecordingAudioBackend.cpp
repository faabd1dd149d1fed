/*
 * Simulates playback by bookkeeping: each voice stores its start time and clip length, and Ended
 * works out from the clock whether it is over. Nothing runs in the background, so an ended voice
 * can stay in the map until the next Play clears it through Forget, and the queries test Ended
 * themselves. Volumes and pitches are normalised before they are stored or logged, so the log
 * shows the values used, not those passed in.
 */
#include "Engine/Audio/RecordingAudioBackend.h"

#include "Engine/Core/Clock.h"

#include <algorithm>

namespace Engine::Audio {
namespace {

double Now() { return Core::Clock::Current().SteadySeconds(); }
float Level(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
float Speed(float pitch) { return pitch > 0 ? pitch : 1.0f; }

} // namespace

// Elapsed time multiplied by pitch is how much of the clip has been played: a 2 s clip at pitch 2
// is over after 1 s. This holds because a one-shot's pitch stays fixed after its start. A loop
// does not end by itself.
bool RecordingAudioBackend::Ended(const Live& live) const
{
    return !live.state.loop && (Now() - live.started) * live.state.pitch >= live.length;
}

void RecordingAudioBackend::Forget()
{
    std::erase_if(voices, [this](const auto& entry) { return Ended(entry.second); });
}

VoiceId RecordingAudioBackend::Play(const ClipPtr& clip, float volume, float pitch, bool loop)
{
    if (!clip)
        return 0;
    Forget();
    // Ids count up from 1 and are not reused, so a stale id finds nothing and 0 stays free to mean
    // no voice.
    const VoiceId id = nextVoice++;
    Live live{{clip->name, Level(volume), Speed(pitch), loop}, Now(), clip->Length()};
    voices.emplace(id, live);
    if (keepLog)
        requests.push_back({clip->name, live.state.volume, live.state.pitch, loop, false, live.started});
    return id;
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume)
{
    if (auto it = voices.find(voice); it != voices.end())
        it->second.state.volume = Level(volume);
}

void RecordingAudioBackend::SetPitch(VoiceId voice, float pitch)
{
    // Like the real mixer, only a loop changes speed once started.
    if (auto it = voices.find(voice); it != voices.end() && it->second.state.loop)
        it->second.state.pitch = Speed(pitch);
}

void RecordingAudioBackend::Stop(VoiceId voice) { voices.erase(voice); }

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const
{
    const auto it = voices.find(voice);
    return it != voices.end() && !Ended(it->second);
}

std::optional<RecordingAudioBackend::VoiceState> RecordingAudioBackend::Voice(VoiceId voice) const
{
    const auto it = voices.find(voice);
    if (it == voices.end() || Ended(it->second))
        return std::nullopt;
    return it->second.state;
}

std::size_t RecordingAudioBackend::PlayingCount() const
{
    return static_cast<std::size_t>(
        std::count_if(voices.begin(), voices.end(), [this](const auto& entry) { return !Ended(entry.second); }));
}

void RecordingAudioBackend::PlayMusic(const ClipPtr& clip, float volume, bool loop)
{
    if (!clip)
        return;
    // Assigning over the optional drops the previous track; music is tracked at pitch 1.
    music = Live{{clip->name, Level(volume), 1.0f, loop}, Now(), clip->Length()};
    if (keepLog)
        requests.push_back({clip->name, music->state.volume, 1.0f, loop, true, music->started});
}

void RecordingAudioBackend::SetMusicVolume(float volume)
{
    if (music)
        music->state.volume = Level(volume);
}

void RecordingAudioBackend::StopMusic() { music.reset(); }

bool RecordingAudioBackend::IsMusicPlaying() const { return music && !Ended(*music); }

} // namespace Engine::Audio
