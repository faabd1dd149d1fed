/*
 * Keeps track of what one component has playing and passes its settings on to the shared mixer.
 * The main clip is known by a voice id or, on the music channel, by a flag, and overlapping
 * one-shots by a list of ids. Play stops the former clip before starting again, and OnDisable
 * clears all three. The main clip's volume goes out through Audible, so a mute sends 0 while the
 * stored volume is kept for later.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/Audio.h"

#include <algorithm>

namespace Engine::Audio {

void AudioSource::Awake()
{
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
    auto& mixer = Audio::Backend();
    for (const VoiceId shot : oneShots)
        mixer.Stop(shot);
    oneShots.clear();
}

void AudioSource::SetVolume(float value)
{
    volume = std::clamp(value, 0.0f, 1.0f);
    if (channel == AudioChannel::Music && musicPlaying)
        Audio::Backend().SetMusicVolume(Audible());
    else if (voice != 0)
        Audio::Backend().SetVolume(voice, Audible());
}

void AudioSource::SetPitch(float value)
{
    // Zero, negative or NaN values leave the old pitch in place.
    pitch = value > 0 ? value : pitch;
    if (voice != 0)
        Audio::Backend().SetPitch(voice, pitch);
}

void AudioSource::SetMute(bool value)
{
    mute = value;
    SetVolume(volume);
    for (const VoiceId shot : oneShots)
        Audio::Backend().SetVolume(shot, 0);
}

void AudioSource::Play()
{
    if (!clip || !IsActiveAndEnabled())
        return;
    Stop();
    auto& mixer = Audio::Backend();
    if (channel == AudioChannel::Music) {
        mixer.PlayMusic(clip, Audible(), loop);
        musicPlaying = true;
    } else {
        // The mixer gives 0 when it cannot start the clip, which reads here as no voice.
        voice = mixer.Play(clip, Audible(), pitch, loop);
    }
}

void AudioSource::Stop()
{
    auto& mixer = Audio::Backend();
    // Both kinds are checked whatever the channel says, since that field is public and may have
    // changed since Play.
    if (voice != 0) {
        mixer.Stop(voice);
        voice = 0;
    }
    if (musicPlaying) {
        mixer.StopMusic();
        musicPlaying = false;
    }
}

bool AudioSource::IsPlaying() const
{
    if (channel == AudioChannel::Music)
        return musicPlaying && Audio::Backend().IsMusicPlaying();
    return voice != 0 && Audio::Backend().IsPlaying(voice);
}

void AudioSource::PlayOneShot(const ClipPtr& oneShot, float volumeScale)
{
    if (!oneShot || mute || !IsActiveAndEnabled())
        return;
    auto& mixer = Audio::Backend();
    // Ended ids are dropped here, so the list does not grow with every shot ever played.
    std::erase_if(oneShots, [&mixer](VoiceId shot) { return !mixer.IsPlaying(shot); });
    if (const VoiceId shot = mixer.Play(oneShot, volume * std::max(0.0f, volumeScale), pitch, false))
        oneShots.push_back(shot);
}

} // namespace Engine::Audio
