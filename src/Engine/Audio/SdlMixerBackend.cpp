/*
 * Plays voices on a fixed set of mixer channels and music on the mixer's separate stream. Play
 * picks a cached chunk, lets the mixer choose a channel and ties a fresh id to it in two tables:
 * voices leads from the id to its channel, owners from the channel back to the id. Channels are
 * reused and ids are not, so calls that act on a voice's channel first check through Owns that the
 * id still holds it. The audio thread reads a loop's PitchedLoop, so the channel is halted before
 * that object is destroyed.
 */
#include "Engine/Audio/SdlMixerBackend.h"

#include "Engine/Core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <vector>

namespace Engine::Audio {
namespace {

// PitchedLoop::Effect computes its step and frame layout from these values, so the device has to
// be opened with the same ones.
constexpr int DeviceRate = 44100;
constexpr int DeviceChannels = 2;
constexpr int Voices = 32;

// A volume of 0.5 gives 64 of the mixer's 128 steps.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

struct Chunk {
    std::vector<std::uint8_t> wav;
    Mix_Chunk* chunk = nullptr;
};

// Encodes the samples and has the mixer load them as a WAV. The 1 hands the stream object over to
// the loader, which closes it. Null comes back when either SDL call fails.
Mix_Chunk* LoadChunk(Chunk& entry, std::span<const float> samples, int rate)
{
    entry.wav = EncodeWav(samples, rate);
    SDL_RWops* rw = SDL_RWFromConstMem(entry.wav.data(), static_cast<int>(entry.wav.size()));
    entry.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    return entry.chunk;
}

// A loop played through a channel effect: the channel plays the clip's chunk (so the mixer keeps
// it alive and applies the volume) and the effect writes the clip resampled at the current pitch.
struct PitchedLoop {
    ClipPtr clip;
    std::atomic<float> pitch{1.0f};
    double cursor = 0; // audio thread only

    // Runs on the audio thread for each buffer of the channel and overwrites the chunk's own
    // audio. The buffer holds interleaved 16-bit stereo, 4 bytes a frame, so 4096 bytes are 1024
    // frames.
    static void Effect(int, void* stream, int length, void* self)
    {
        auto& loop = *static_cast<PitchedLoop*>(self);
        const auto& samples = loop.clip->samples;
        auto* out = static_cast<Sint16*>(stream);
        const int frames = length / static_cast<int>(sizeof(Sint16) * DeviceChannels);
        if (samples.empty()) {
            std::fill(out, out + frames * DeviceChannels, Sint16{0});
            return;
        }
        const double size = static_cast<double>(samples.size());
        // A 22050 Hz clip at pitch 1 advances 0.5 samples per 44100 Hz frame, and at pitch 2 a
        // whole one. The pitch is read once per call, so a change takes hold with the next buffer.
        const double step = loop.pitch.load(std::memory_order_relaxed) * loop.clip->sampleRate / DeviceRate;
        for (int f = 0; f < frames; ++f) {
            const auto index = static_cast<std::size_t>(loop.cursor);
            const float frac = static_cast<float>(loop.cursor - static_cast<double>(index));
            const float a = samples[index];
            // The modulo blends the last sample into the first, so the interpolation carries on
            // across the seam.
            const float b = samples[(index + 1) % samples.size()];
            const auto value = static_cast<Sint16>(std::lround(std::clamp(a + (b - a) * frac, -1.0f, 1.0f) * 32767.0f));
            for (int c = 0; c < DeviceChannels; ++c)
                out[f * DeviceChannels + c] = value;
            loop.cursor += step;
            // Keeps the cursor below size, which the unchecked index above depends on; fmod also
            // copes with a step longer than the whole clip.
            if (loop.cursor >= size)
                loop.cursor = std::fmod(loop.cursor, size);
        }
    }
};

} // namespace

struct SdlMixerBackend::Impl {
    struct Voice {
        int channel = -1;
        bool loop = false;
        // Set for loops only. The mixer holds a raw pointer to this object, and since it lives on
        // the heap, its address survives moving the Voice into the map.
        std::unique_ptr<PitchedLoop> pitched;
    };

    std::map<const AudioClip*, std::pair<ClipPtr, Chunk>> chunks;
    // The second part of the key is the pitch in hundredths.
    std::map<std::pair<const AudioClip*, int>, std::pair<ClipPtr, Chunk>> pitchedChunks;
    std::map<VoiceId, Voice> voices;
    // The id that holds each channel, 0 when it is free.
    std::vector<VoiceId> owners = std::vector<VoiceId>(Voices, 0);
    VoiceId nextVoice = 1;

    ClipPtr musicClip;
    Chunk musicData;
    Mix_Music* music = nullptr;

    Mix_Chunk* ChunkFor(const ClipPtr& clip)
    {
        // The lookup creates an empty entry on first use. A failed load leaves its chunk null, so
        // the next request tries again.
        auto& entry = chunks[clip.get()];
        if (entry.second.chunk == nullptr) {
            entry.first = clip; // held so the key stays unique while cached
            if (LoadChunk(entry.second, clip->samples, clip->sampleRate) == nullptr)
                Core::Log::Warning(std::string("Audio | clip '") + clip->name + "' could not be loaded: " + Mix_GetError());
        }
        return entry.second.chunk;
    }

    Mix_Chunk* PitchedChunkFor(const ClipPtr& clip, float pitch)
    {
        // Rounding lets close pitches share one copy: 1.237 and 1.24 both give 124 and are
        // resampled at 1.24. Copies stay cached until the destructor, so this also limits how many
        // can pile up.
        const int cents = static_cast<int>(std::lround(pitch * 100));
        auto& entry = pitchedChunks[{clip.get(), cents}];
        if (entry.second.chunk == nullptr) {
            entry.first = clip;
            LoadChunk(entry.second, Resample(clip->samples, cents / 100.0), clip->sampleRate);
        }
        return entry.second.chunk;
    }

    // A voice can finish and its channel go to another sound while the old id is still in the map.
    // Without this test, stopping the old id would silence the newcomer.
    bool Owns(VoiceId id, int channel) const
    {
        return channel >= 0 && channel < Voices && owners[static_cast<std::size_t>(channel)] == id;
    }

    void Release(VoiceId id)
    {
        const auto it = voices.find(id);
        if (it == voices.end())
            return;
        if (Owns(id, it->second.channel)) {
            // Halting also removes the channel's effects, under the audio lock.
            Mix_HaltChannel(it->second.channel);
            owners[static_cast<std::size_t>(it->second.channel)] = 0;
        }
        // The erase destroys the loop's PitchedLoop, so it has to come after the halt.
        voices.erase(it);
    }

    // Play calls this before it asks for a channel. Voices that lost their channel to another
    // sound are dropped without touching that channel.
    void ForgetEnded()
    {
        std::erase_if(voices, [this](const auto& entry) {
            const Voice& v = entry.second;
            if (Owns(entry.first, v.channel) && Mix_Playing(v.channel))
                return false;
            if (Owns(entry.first, v.channel)) {
                Mix_HaltChannel(v.channel);
                owners[static_cast<std::size_t>(v.channel)] = 0;
            }
            return true;
        });
    }

    // The mixer reads the track from the bytes in musicData while it plays, so the Mix_Music is
    // freed first and the buffer only afterwards. It also works with no music loaded.
    void FreeMusic()
    {
        if (music != nullptr) {
            Mix_HaltMusic();
            Mix_FreeMusic(music);
            music = nullptr;
        }
        musicClip.reset();
        musicData = {};
    }
};

SdlMixerBackend::OpenResult SdlMixerBackend::Open(bool forceDummy)
{
    // A null driver leaves the choice to SDL. When the device cannot be opened, the subsystem is
    // closed again, so a failed attempt leaves SDL's count of subsystem users as it was.
    auto tryOpen = [](const char* driver) -> bool {
        if (driver != nullptr)
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        if (Mix_OpenAudioDevice(DeviceRate, AUDIO_S16SYS, DeviceChannels, 1024, nullptr, 0) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    std::string reason;
    bool opened = !forceDummy && tryOpen(nullptr);
    if (!opened) {
        // Saved before the second attempt, which can overwrite SDL's error text.
        if (!forceDummy)
            reason = SDL_GetError();
        opened = tryOpen("dummy");
        if (!opened)
            return {nullptr, reason.empty() ? SDL_GetError() : reason + "; dummy driver: " + SDL_GetError()};
        if (!forceDummy)
            Core::Log::Warning("Audio | no sound device (" + reason + "); mixing to the dummy driver");
    }
    Mix_AllocateChannels(Voices);
    const char* name = SDL_GetCurrentAudioDriver();
    return {std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::make_unique<Impl>(), name ? name : "sdl")), {}};
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl, std::string driver)
    : impl(std::move(impl)), driver(std::move(driver))
{
}

SdlMixerBackend::~SdlMixerBackend()
{
    // Passing -1 halts every channel, after which the loops can go. Music and chunks are freed
    // while the mixer is still open, and the audio subsystem is closed last.
    Mix_HaltChannel(-1);
    impl->voices.clear();
    impl->FreeMusic();
    for (auto& [clip, entry] : impl->chunks)
        if (entry.second.chunk)
            Mix_FreeChunk(entry.second.chunk);
    for (auto& [key, entry] : impl->pitchedChunks)
        if (entry.second.chunk)
            Mix_FreeChunk(entry.second.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlMixerBackend::Play(const ClipPtr& clip, float volume, float pitch, bool loop)
{
    if (!clip || clip->samples.empty())
        return 0;
    impl->ForgetEnded();
    pitch = pitch > 0 ? pitch : 1.0f;
    // Loops take the plain chunk at any pitch because their effect does the resampling. A one-shot
    // within 0.005 of pitch 1 takes it too, which spares a copy that would sound the same.
    Mix_Chunk* chunk = (loop || std::abs(pitch - 1.0f) < 0.005f) ? impl->ChunkFor(clip) : impl->PitchedChunkFor(clip, pitch);
    if (chunk == nullptr)
        return 0;
    // For channels the count is of extra repeats: 0 plays once and -1 repeats without end.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= Voices)
        return 0; // every voice busy: the sound is dropped, as a mixer does
    const VoiceId id = impl->nextVoice++;
    Impl::Voice voice{channel, loop, nullptr};
    // Volume and effect can only be set after the start, because the mixer has just chosen the
    // channel. The volume is set every time, since a channel keeps the one from its previous
    // sound.
    Mix_Volume(channel, MixerVolume(volume));
    if (loop) {
        voice.pitched = std::make_unique<PitchedLoop>();
        voice.pitched->clip = clip;
        voice.pitched->pitch.store(pitch);
        Mix_RegisterEffect(channel, &PitchedLoop::Effect, nullptr, voice.pitched.get());
    }
    impl->owners[static_cast<std::size_t>(channel)] = id;
    impl->voices.emplace(id, std::move(voice));
    return id;
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume)
{
    const auto it = impl->voices.find(voice);
    if (it != impl->voices.end() && impl->Owns(voice, it->second.channel))
        Mix_Volume(it->second.channel, MixerVolume(volume));
}

void SdlMixerBackend::SetPitch(VoiceId voice, float pitch)
{
    const auto it = impl->voices.find(voice);
    if (it != impl->voices.end() && it->second.pitched && pitch > 0)
        it->second.pitched->pitch.store(pitch, std::memory_order_relaxed);
}

void SdlMixerBackend::Stop(VoiceId voice) { impl->Release(voice); }

bool SdlMixerBackend::IsPlaying(VoiceId voice) const
{
    const auto it = impl->voices.find(voice);
    return it != impl->voices.end() && impl->Owns(voice, it->second.channel) && Mix_Playing(it->second.channel) != 0;
}

void SdlMixerBackend::PlayMusic(const ClipPtr& clip, float volume, bool loop)
{
    // The old track goes first, so a null or empty clip simply ends the music.
    impl->FreeMusic();
    if (!clip || clip->samples.empty())
        return;
    impl->musicClip = clip;
    impl->musicData.wav = EncodeWav(*clip);
    SDL_RWops* rw = SDL_RWFromConstMem(impl->musicData.wav.data(), static_cast<int>(impl->musicData.wav.size()));
    impl->music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (impl->music == nullptr) {
        Core::Log::Warning(std::string("Audio | music '") + clip->name + "' could not be loaded: " + Mix_GetError());
        impl->FreeMusic();
        return;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    // For music 1 means played once, unlike the channel count in Play, where 0 does.
    if (Mix_PlayMusic(impl->music, loop ? -1 : 1) != 0)
        Core::Log::Warning(std::string("Audio | music '") + clip->name + "' could not be played: " + Mix_GetError());
}

void SdlMixerBackend::SetMusicVolume(float volume) { Mix_VolumeMusic(MixerVolume(volume)); }

void SdlMixerBackend::StopMusic() { impl->FreeMusic(); }

bool SdlMixerBackend::IsMusicPlaying() const { return impl->music != nullptr && Mix_PlayingMusic() != 0; }

} // namespace Engine::Audio
