#pragma once
// The engine on the manual clock with a recording mixer, in-memory preferences, the client
// settings of program start and injectable keys: what the scene's shell components need.

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/Preferences.h"
#include "Services/ClientSettings.h"
#include "Support/EngineFixture.h"

#include <memory>

namespace Testing {

class ShellFixture : public EngineFixture {
protected:
    ShellFixture() { ClientSettings::RestoreInitialValues(); }
    ~ShellFixture() override { ClientSettings::RestoreInitialValues(); }

    [[nodiscard]] Engine::Audio::RecordingAudioBackend& Mixer() const
    {
        return static_cast<Engine::Audio::RecordingAudioBackend&>(audio.Get());
    }

    // One frame with a key pressed or released in it.
    void KeyFrame(Engine::Platform::Key key, bool down)
    {
        input.BeginFrame();
        input.Apply(Engine::Platform::InputEvent{Engine::Platform::KeyEvent{key, down}});
        Frame();
    }
    // One frame without key events (held keys stay held).
    void QuietFrame()
    {
        input.BeginFrame();
        Frame();
    }

    Engine::Storage::MemoryPreferences preferences;
    Engine::Storage::ScopedPreferences installedPreferences{preferences};
    Engine::Audio::ScopedAudioBackend audio{std::make_unique<Engine::Audio::RecordingAudioBackend>()};
    Engine::Platform::InputState input;
    Engine::Platform::ScopedInputState installedInput{input};
};

} // namespace Testing
