/*
 * Takes the SDL mixer backend through loop, one-shot and music playback without sound hardware,
 * then checks that EncodeWav produces data that SDL itself can read back. Both tests use sine
 * clips computed in memory. The playback test opens one backend and leads its voices through play,
 * adjust and stop, while the encoding test needs no backend and compares SDL's parsed header and
 * byte count with the clip.
 */
#include "Engine/Audio/SdlMixerBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace Engine::Audio;

namespace {

// A sine tone made here, so the mixer is tried on plain samples whatever sounds the game has.
ClipPtr Tone(const char* name, double seconds, double hz, bool seamless)
{
    AudioClip clip;
    clip.name = name;
    clip.seamless = seamless;
    // The cast drops a fractional last sample, so the clip is never longer than asked.
    clip.samples.resize(static_cast<std::size_t>(seconds * clip.sampleRate));
    const double step = 2 * std::numbers::pi * hz / clip.sampleRate;
    for (std::size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = static_cast<float>(0.5 * std::sin(step * static_cast<double>(i)));
    return std::make_shared<const AudioClip>(std::move(clip));
}

// On SDL's dummy driver, as on a machine without a sound card: the mixer runs, nothing is heard.
TEST(SdlMixerBackendTests, PlaysLoopsOneShotsAndMusicOnTheDummyDriver)
{
    auto opened = SdlMixerBackend::Open(true);
    // ASSERT rather than EXPECT, since each later line goes through Backend.
    ASSERT_TRUE(opened.Ok()) << opened.Failure;
    auto& mixer = opened.Backend;
    EXPECT_EQ(mixer->Name(), "dummy");

    const VoiceId engine = mixer->Play(Tone("Loop", 1.0, 110, true), 0.6f, 1.0f, true);
    const VoiceId shot = mixer->Play(Tone("One-shot", 0.3, 440, false), 1.0f, 1.3f, false);
    // Zero is the id that stands for no voice; the null clip below gets it too.
    ASSERT_NE(engine, 0u);
    ASSERT_NE(shot, 0u);
    EXPECT_NE(engine, shot);
    EXPECT_TRUE(mixer->IsPlaying(engine));
    mixer->SetPitch(engine, 1.3f);
    mixer->SetVolume(engine, 0.16f);
    mixer->Stop(engine);
    EXPECT_FALSE(mixer->IsPlaying(engine));
    mixer->Stop(engine); // twice is harmless
    EXPECT_EQ(mixer->Play(nullptr, 1, 1, false), 0u);

    mixer->PlayMusic(Tone("Music", 2.0, 220, true), 0.4f, true);
    EXPECT_TRUE(mixer->IsMusicPlaying());
    mixer->SetMusicVolume(0);
    mixer->StopMusic();
    EXPECT_FALSE(mixer->IsMusicPlaying());
}

TEST(SdlMixerBackendTests, ClipsDecodeAsTheWavTheyClaimToBe)
{
    const auto clip = Tone("Beep", 0.25, 880, false);
    const auto wav = EncodeWav(*clip);
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the RWops, even when loading fails. The RWops reads wav in
    // place, so wav has to stay alive during the call.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec, &buffer, &length),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(spec.freq, clip->sampleRate);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    // SDL counts bytes, two for each 16-bit mono sample: 100 samples give 200.
    EXPECT_EQ(length, clip->samples.size() * 2);
    SDL_FreeWAV(buffer);
}

} // namespace
