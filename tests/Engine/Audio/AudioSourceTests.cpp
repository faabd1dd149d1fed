/*
 * Drives an AudioSource against a recording mixer, so that what would be heard can be read back as
 * requests, voices and a music stream. The fixture installs the mixer before it creates the
 * source, and time moves only when a test advances the clock or runs frames. The tests cover
 * one-shots, clips that end, a loop under tweens, and music.
 */
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioTweens.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Tween/TweenManager.h"
#include "Support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Engine::Audio;
using Engine::Core::GameObject;

namespace {

// Makes a constant signal at 1000 samples a second, so 0.5 seconds gives 500 samples. Only name
// and length matter to these tests.
ClipPtr MakeClip(const char* name, double seconds)
{
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0.5f);
    return clip;
}

class AudioSourceTests : public Testing::EngineFixture {
protected:
    AudioSourceTests() : installed(std::make_unique<RecordingAudioBackend>()) {}
    // The cast is valid because the constructor installs exactly this backend type.
    RecordingAudioBackend& Mixer() const { return static_cast<RecordingAudioBackend&>(installed.Get()); }

    // Members are initialised in declaration order, so this must stay above object and source for
    // the recording backend to be in place when the source is added.
    ScopedAudioBackend installed;
    GameObject& object = GameObject::Create("sound player");
    AudioSource& source = object.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTests, OneShotsReachTheMixerAtTheScaledVolume)
{
    const auto shot = MakeClip("Shot", 0.3);
    // A tag of volume 0.5 asked at scale 0.8 with the effects at 0.5.
    source.PlayOneShot(shot, 0.5f * 0.8f * 0.5f);
    source.SetVolume(0.5f);
    source.PlayOneShot(shot, 0.8f);
    source.PlayOneShot(shot, 3.0f); // clamped by the mixer
    // Source volume and scale multiply: 0.5 * 0.8 gives 0.4, and 0.5 * 3 gives 1.5, which is
    // recorded as 1. The first shot was sent before the volume changed and stays at 0.2.
    ASSERT_EQ(Mixer().Requests().size(), 3u);
    EXPECT_FLOAT_EQ(Mixer().Requests()[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(Mixer().Requests()[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(Mixer().Requests()[2].volume, 1.0f);
    EXPECT_EQ(Mixer().Requests()[0].clip, "Shot");
    EXPECT_FALSE(Mixer().Requests()[0].loop);

    // Two refusals follow, one while muted and one while the object is inactive. Neither may add a
    // request, so the count stays at three.
    source.SetMute(true);
    source.PlayOneShot(shot);
    object.SetActive(false);
    source.SetMute(false);
    source.PlayOneShot(shot);
    EXPECT_EQ(Mixer().Requests().size(), 3u);
    EXPECT_EQ(Mixer().PlayingCount(), 0u); // deactivating stopped the overlapping three
}

TEST_F(AudioSourceTests, OneShotEndsAfterItsLengthOnTheClock)
{
    source.clip = MakeClip("Click", 0.5);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The clip lasts 0.5 seconds: at 0.4 it still plays, and at 0.6 in total it has ended.
    clock.Advance(0.4);
    EXPECT_TRUE(source.IsPlaying());
    clock.Advance(0.2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTests, EngineLoopFollowsVolumeAndPitchTweensUntilDestroyed)
{
    source.clip = MakeClip("EngineLoop", 1.0);
    source.loop = true;
    source.SetVolume(0);
    source.Play();
    Frame(0);
    FadeVolume(source, 0.6f, 1.0f).SetEase(Engine::Tween::Ease::Linear);
    TweenPitch(source, 1.3f, 0.2f).SetEase(Engine::Tween::Ease::Linear);
    // Five frames of 0.1 cover half of the one-second fade, so the volume is 0.3, while the
    // 0.2-second pitch tween has reached 1.3.
    Frames(5, 0.1);
    clock.Advance(10); // a loop never ends by itself
    // The first voice started on this test's new mixer has id 1.
    const VoiceId voice = 1;
    ASSERT_TRUE(Mixer().Voice(voice).has_value());
    EXPECT_NEAR(Mixer().Voice(voice)->volume, 0.3f, 1e-4f);
    EXPECT_NEAR(Mixer().Voice(voice)->pitch, 1.3f, 1e-4f);

    source.SetMute(true);
    EXPECT_FLOAT_EQ(Mixer().Voice(voice)->volume, 0.0f);
    EXPECT_NEAR(source.GetVolume(), 0.3f, 1e-4f); // the mute keeps the level for later
    source.SetMute(false);

    GameObject::Destroy(object);
    Frame(0.1); // the fade outlives nothing: it ends silently with the source
    Frame(0.1);
    EXPECT_FALSE(Mixer().Voice(voice).has_value());
    // No tween may remain active once the source it changes is gone.
    EXPECT_EQ(Engine::Tween::TweenManager::Main().ActiveCount(), 0u);
}

TEST_F(AudioSourceTests, MusicPlaysAsTheOneStreamAndMutesToSilence)
{
    // The channel is chosen before Play, which then sends the clip to the music stream.
    source.channel = AudioChannel::Music;
    source.clip = MakeClip("MusicLoop", 10);
    source.loop = true;
    source.SetVolume(0.4f);
    source.Play();
    EXPECT_EQ(Mixer().MusicClip(), "MusicLoop");
    EXPECT_FLOAT_EQ(Mixer().MusicVolume(), 0.4f);
    EXPECT_TRUE(Mixer().Requests().back().music);

    source.SetMute(true);
    EXPECT_FLOAT_EQ(Mixer().MusicVolume(), 0.0f);
    source.SetMute(false);
    EXPECT_FLOAT_EQ(Mixer().MusicVolume(), 0.4f);
    // 60 seconds is six times the clip's length, so only looping keeps it playing.
    clock.Advance(60);
    EXPECT_TRUE(source.IsPlaying());

    source.Stop();
    EXPECT_FALSE(Mixer().IsMusicPlaying());
}

} // namespace
