/*
 * Checks how the music component drives its audio source: the fade on Play, the volume taken from
 * the settings, the single live instance and the case without a source. The fixture builds one
 * object with a looping source and the component, and the tests then step the manual clock and
 * read the source's volume. The recording mixer tells how often music was started.
 */
#include "Engine/Audio/AudioSource.h"
#include "Match/Misc/BackgroundMusic.h"
#include "Match/ShellFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Audio::AudioSource;
using Engine::Core::GameObject;

class BackgroundMusicTest : public Testing::ShellFixture {
protected:
    BackgroundMusicTest()
    {
        auto& object = GameObject::Create("Music");
        source = &object.AddComponent<AudioSource>();
        source->channel = Engine::Audio::AudioChannel::Music;
        source->loop = true;
        auto clip = std::make_shared<Engine::Audio::AudioClip>();
        clip->name = "music";
        clip->samples.assign(22050 * 4, 0.1f);
        source->clip = clip;
        music = &object.AddComponent<Misc::BackgroundMusic>();
        music->audioSource = source;
        // The source is assigned before this first frame, so the component already has it when it
        // starts.
        Frame();
    }

    AudioSource* source = nullptr;
    Misc::BackgroundMusic* music = nullptr;
};

TEST_F(BackgroundMusicTest, PlayFadesInFromSilenceToTheMusicVolumeOverOneSecond)
{
    ClientSettings::SetMusicVolume(0.4f);
    music->Play();
    EXPECT_FLOAT_EQ(source->GetVolume(), 0);
    EXPECT_TRUE(source->IsPlaying());

    // Fifteen frames of a thirtieth are half a second, so half of the one-second fade: 0.2 of the
    // target 0.4.
    Frames(15, 1.0 / 30);
    EXPECT_NEAR(source->GetVolume(), 0.2f, 1e-4f);
    // Thirty frames of a thirtieth add up to a hair under a second: the fade ends one frame later.
    Frames(16, 1.0 / 30);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.4f);
    EXPECT_FALSE(music->IsFading());
    EXPECT_FLOAT_EQ(Mixer().MusicVolume(), 0.4f);
}

TEST_F(BackgroundMusicTest, PlayTwiceRestartsFromSilenceWithASecondFade)
{
    ClientSettings::SetMusicVolume(0.6f);
    music->Play();
    // One frame more than the nominal thirty, so the first fade is over before the second Play.
    Frames(31, 1.0 / 30);
    ASSERT_FLOAT_EQ(source->GetVolume(), 0.6f);

    music->Play();
    EXPECT_FLOAT_EQ(source->GetVolume(), 0);
    Frames(15, 1.0 / 30);
    EXPECT_NEAR(source->GetVolume(), 0.3f, 1e-4f);
    Frames(16, 1.0 / 30);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.6f);
    // The volume alone cannot tell a restarted clip from a repeated fade, so the music starts
    // recorded by the mixer are counted as well: one for each Play.
    const auto starts = std::count_if(Mixer().Requests().begin(), Mixer().Requests().end(),
                                      [](const auto& request) { return request.music; });
    EXPECT_EQ(starts, 2);
}

TEST_F(BackgroundMusicTest, TheSettingsVolumeReachesTheLiveMusicAndALaterOneStandsDown)
{
    // Play is not called here: the setting has to reach the source on its own, at once and without
    // a fade.
    ClientSettings::SetMusicVolume(0.7f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.7f);

    auto& later = GameObject::Create("Second Music");
    later.AddComponent<Misc::BackgroundMusic>();
    // The second object gets two frames to remove itself. The first component must remain the
    // instance, and the whole later object must be gone, not just its component.
    Frame();
    Frame();
    EXPECT_EQ(Misc::BackgroundMusic::Instance.Get(), music);
    EXPECT_EQ(Engine::Core::World::Main().Find("Second Music"), nullptr);
}

TEST_F(BackgroundMusicTest, AMusicWithoutSourceIgnoresEverything)
{
    // Only the component's pointer is cleared. The source still exists on the object, so its mute
    // flag can show that the call left it alone.
    music->audioSource = nullptr;
    music->Play();
    music->OnVolumeChange();
    music->OnMuteChange(true);
    Frame();
    EXPECT_FALSE(source->GetMute());
}

} // namespace
