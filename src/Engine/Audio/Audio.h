#pragma once
// The mixer the engine plays through.
//
// The first use opens one: SDL2_mixer (on the sound device, or on SDL's dummy driver where there is
// none), or, in headless runs (TANKDICE_HEADLESS=1) or with TANKDICE_AUDIO=off, a recording mixer
// that plays nothing. Tests install their own. The application shuts the mixer down before SDL.

#include "Engine/Audio/AudioBackend.h"

#include <memory>

namespace Engine::Audio {

class Audio {
public:
    [[nodiscard]] static AudioBackend& Backend();
    // Replaces the mixer (sounds of the previous one stop with it). Null goes back to the default.
    static void Install(std::unique_ptr<AudioBackend> backend);
    // Closes the mixer; the next use opens the default again.
    static void Shutdown();
};

// Installs a mixer for one scope (a test) and restores the default afterwards.
class ScopedAudioBackend {
public:
    explicit ScopedAudioBackend(std::unique_ptr<AudioBackend> installed) : backend(installed.get())
    {
        Audio::Install(std::move(installed));
    }
    ~ScopedAudioBackend() { Audio::Install(nullptr); }
    ScopedAudioBackend(const ScopedAudioBackend&) = delete;
    ScopedAudioBackend& operator=(const ScopedAudioBackend&) = delete;

    [[nodiscard]] AudioBackend& Get() const { return *backend; }

private:
    AudioBackend* backend;
};

} // namespace Engine::Audio
