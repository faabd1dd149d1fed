#pragma once
// The three user settings every part of the client reads: sound-effect volume, music volume and
// the dynamic camera. They are static values; the ClientSettings component of the start-up scene
// loads them from the preferences when it starts, and every setter writes its preference at once.
//
// Until that component has started, the values of program start hold (effects 1, music 0.5,
// dynamic camera on); after loading, a missing preference gives effects 1, music 0.4, camera off.
// Setters do not clamp: the sliders give 0..1 and a volume is stored as it comes.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"

class ClientSettings final : public Engine::Core::Component {
public:
    // The live settings component; later ones destroy their object at creation.
    static inline Engine::Core::LiveInstance<ClientSettings> Instance;

    [[nodiscard]] static float SfxVolume() { return _sfxVolume; }
    static void SetSfxVolume(float value);
    [[nodiscard]] static float MusicVolume() { return _musicVolume; }
    // Raises MusicVolumeChanged first, then stores the value.
    static void SetMusicVolume(float value);
    [[nodiscard]] static bool DynamicCamera() { return _dynamicCamera; }
    static void SetDynamicCamera(bool value);

    // The match music (Misc::BackgroundMusic) subscribes while it is the live instance and passes
    // the new volume to its OnVolumeChange. Nobody listens when no match music exists.
    static inline Engine::Core::Event<float> MusicVolumeChanged;

    // Reads the three settings from the preferences through the setters, so each is written back
    // at once (a first run stores the defaults): what the component does when it starts, and what
    // the settings command does without a scene.
    static void Load();

    // Back to the values of program start (for tests; the app never needs it).
    static void RestoreInitialValues();

protected:
    void Awake() override;
    void Start() override;

private:
    static inline float _sfxVolume = 1.0F;
    static inline float _musicVolume = 0.5F;
    static inline bool _dynamicCamera = true;

    bool duplicate = false;
};
