/*
 * Holds the current mixer behind one pointer that is filled on demand. A null pointer means none
 * is open: Backend then fills it through OpenDefault, while Install and Shutdown destroy what it
 * held, so a reference taken from Backend goes stale after either.
 */
#include "Engine/Audio/Audio.h"

#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Audio/SdlMixerBackend.h"
#include "Engine/Core/Log.h"

#include <cstdlib>
#include <cstring>

namespace Engine::Audio {
namespace {

// Never destroyed: components torn down at exit may still stop their voices.
std::unique_ptr<AudioBackend>& Current()
{
    static auto* current = new std::unique_ptr<AudioBackend>();
    return *current;
}

bool EnvironmentSays(const char* name, const char* value)
{
    const char* set = std::getenv(name);
    return set != nullptr && std::strcmp(set, value) == 0;
}

std::unique_ptr<AudioBackend> OpenDefault()
{
    if (EnvironmentSays("TANKDICE_HEADLESS", "1") || EnvironmentSays("TANKDICE_AUDIO", "off"))
        return std::make_unique<RecordingAudioBackend>(false);
    // A failed open falls through to the silent mixer, so Backend has an object to return either
    // way.
    auto mixer = SdlMixerBackend::Open();
    if (mixer.Ok())
        return std::move(mixer.Backend);
    Core::Log::Warning("Audio | the mixer could not be opened (" + mixer.Failure + "); sounds are off");
    return std::make_unique<RecordingAudioBackend>(false);
}

} // namespace

AudioBackend& Audio::Backend()
{
    auto& current = Current();
    if (!current)
        current = OpenDefault();
    return *current;
}

void Audio::Install(std::unique_ptr<AudioBackend> backend)
{
    auto& current = Current();
    // The old mixer is destroyed before the new one is stored; a null argument leaves the pointer
    // empty for Backend to fill.
    current.reset();
    current = std::move(backend);
}

void Audio::Shutdown() { Current().reset(); }

} // namespace Engine::Audio
