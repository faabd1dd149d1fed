/*
 * Checks which sounds the match and menu players hand to the mixer, and how loud. A test builds a
 * player from a table of tags, each with clips and a volume, then calls the class's static
 * PlaySound, which reaches the registered player of that class. The outcome is read from the
 * mixer's list of requests, so clips are told apart by name. Each class has its own player and
 * mute, and the match player's mute also reaches the background music.
 */
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/CosmeticRandom.h"
#include "Match/Managers/MenuSoundManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Misc/BackgroundMusic.h"
#include "Match/ShellFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Audio::AudioClip;
using Engine::Audio::AudioSource;
using Engine::Audio::ClipPtr;
using Engine::Core::GameObject;

// The name is what tests look for in the mixer's requests; the samples are a constant filler that
// makes the clip non-empty.
ClipPtr Clip(std::string name)
{
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples.assign(2205, 0.1f);
    return clip;
}

class SoundPlayerTest : public Testing::ShellFixture {
protected:
    // A player as a scene makes one: its object inactive while the table is filled, the audio
    // source added before the player.
    template <class Player>
    Player& Make(std::vector<typename Player::SoundTag> tags)
    {
        GameObject& object = GameObject::Create(std::is_same_v<Player, Managers::SoundManager> ? "Sound Manager" : "Menu Sound Manager");
        object.SetActive(false);
        object.AddComponent<AudioSource>();
        auto& player = object.AddComponent<Player>(std::move(tags));
        // Activation comes last, when the audio source and the filled table are both in place; a
        // player woken earlier would start without them.
        object.SetActive(true);
        return player;
    }

    [[nodiscard]] std::vector<std::string> PlayedClips() const
    {
        std::vector<std::string> clips;
        // Music requests go through the same mixer and are skipped, so the result holds effects in
        // the order they were played.
        for (const auto& request : Mixer().Requests())
            if (!request.music)
                clips.push_back(request.clip);
        return clips;
    }
};

TEST_F(SoundPlayerTest, AOneShotPlaysAtTagVolumeTimesScaleTimesEffectsVolume)
{
    Make<Managers::SoundManager>({{"TankShoot", {Clip("shot")}, 0.5f}});
    ClientSettings::SetSfxVolume(0.5f);

    Managers::SoundManager::PlaySound("TankShoot", 0.8f);

    ASSERT_EQ(Mixer().Requests().size(), 1u);
    EXPECT_EQ(Mixer().Requests()[0].clip, "shot");
    // 0.5 from the tag, 0.8 from the call and 0.5 from the settings multiply to 0.2.
    EXPECT_FLOAT_EQ(Mixer().Requests()[0].volume, 0.2f);
}

TEST_F(SoundPlayerTest, ALaterEntryOfTheSameTagReplacesTheEarlierOne)
{
    Make<Managers::MenuSoundManager>({{"Click", {Clip("old click")}, 1}, {"Click", {Clip("new click")}, 0.4f}});

    // Five plays, because a single one could hit the new clip by chance if both entries had been
    // merged under one tag.
    for (int i = 0; i < 5; ++i)
        Managers::MenuSoundManager::PlaySound("Click", 1);

    EXPECT_EQ(PlayedClips(), std::vector<std::string>(5, "new click"));
    EXPECT_FLOAT_EQ(Mixer().Requests()[0].volume, 0.4f);
}

TEST_F(SoundPlayerTest, OneOfATagsClipsIsPickedEachTime)
{
    Make<Managers::SoundManager>({{"TankMove", {Clip("move a"), Clip("move b")}, 1}});
    // A fixed seed makes the picks repeatable, so the checks that both clips turn up in 40 plays
    // can't fail now and then.
    Engine::Core::CosmeticRandom::Seed(3);

    for (int i = 0; i < 40; ++i)
        Managers::SoundManager::PlaySound("TankMove", 1);

    const auto clips = PlayedClips();
    EXPECT_EQ(clips.size(), 40u);
    EXPECT_NE(std::count(clips.begin(), clips.end(), "move a"), 0);
    EXPECT_NE(std::count(clips.begin(), clips.end(), "move b"), 0);
}

TEST_F(SoundPlayerTest, NothingPlaysForAnUnknownTagATagWithoutClipsOrNoPlayer)
{
    // No player of either class exists yet; the static calls have to cope with that and do
    // nothing.
    Managers::SoundManager::PlaySound("TankShoot", 1);
    Managers::MenuSoundManager::PlaySound("Click", 1);
    EXPECT_TRUE(Mixer().Requests().empty());

    Make<Managers::SoundManager>({{"Silent", {}, 1}});
    Managers::SoundManager::PlaySound("Silent", 1);
    Managers::SoundManager::PlaySound("Unknown", 1);
    EXPECT_TRUE(Mixer().Requests().empty());
}

TEST_F(SoundPlayerTest, AMutedMatchPlayerLeavesMenuSoundsPlaying)
{
    auto& match = Make<Managers::SoundManager>({{"DiceRoll", {Clip("dice")}, 1}});
    Make<Managers::MenuSoundManager>({{"Click", {Clip("click")}, 1}});

    match.SetMute(true);
    Managers::SoundManager::PlaySound("DiceRoll", 1);
    Managers::MenuSoundManager::PlaySound("Click", 1);
    match.SetMute(false);
    // The sound asked for while muted is dropped, not held back: "dice" appears once, after
    // "click", and comes from this call.
    Managers::SoundManager::PlaySound("DiceRoll", 1);

    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"click", "dice"}));
}

TEST_F(SoundPlayerTest, OnlyTheMatchPlayerTellsTheMusicOfItsMute)
{
    auto& musicObject = GameObject::Create("Music");
    auto& source = musicObject.AddComponent<AudioSource>();
    source.channel = Engine::Audio::AudioChannel::Music;
    musicObject.AddComponent<Misc::BackgroundMusic>().audioSource = &source;
    auto& match = Make<Managers::SoundManager>({});
    auto& menu = Make<Managers::MenuSoundManager>({});
    Frame();

    match.SetMute(true);
    EXPECT_TRUE(source.GetMute());
    // Unmuting the menu player while the music is muted is the telling case: if it were passed on,
    // the music would come back here.
    menu.SetMute(false);
    EXPECT_TRUE(source.GetMute()) << "the menu player's mute is about menu sounds only";
    match.SetMute(false);
    EXPECT_FALSE(source.GetMute());
}

TEST_F(SoundPlayerTest, ASecondPlayerOfAClassDestroysItselfAndTheFirstStaysRegistered)
{
    auto& first = Make<Managers::SoundManager>({{"DiceRoll", {Clip("first")}, 1}});
    // The returned reference is not kept, because this player destroys itself and is gone after
    // the frame below.
    Make<Managers::SoundManager>({{"DiceRoll", {Clip("second")}, 1}});
    Frame();

    // The second player must not take over Instance, nor clear it on its way out; the sound played
    // next shows that the first one's table is still in use.
    EXPECT_EQ(Managers::SoundManager::Instance.Get(), &first);
    Managers::SoundManager::PlaySound("DiceRoll", 1);
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"first"});
}

} // namespace
