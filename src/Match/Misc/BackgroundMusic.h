#pragma once
// The match music. Play starts the clip from volume 0 and fades it in over one second to
// ClientSettings::MusicVolume (read when the fade begins); a second Play restarts the clip and the
// fade. Volume changes of the settings and the match player's mute reach it while it is Instance.
//
// The first one to start becomes Instance; one starting while another lives destroys its object.

#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"

namespace Engine::Audio {
class AudioSource;
}

namespace Misc {

class BackgroundMusic final : public Engine::Core::Component {
public:
    static inline Engine::Core::LiveInstance<BackgroundMusic> Instance;

    // The music source (on the Music channel); set in the scene.
    Engine::Audio::AudioSource* audioSource = nullptr;

    void Play();
    void OnVolumeChange();
    void OnMuteChange(bool isMute);

    [[nodiscard]] bool IsFading() const { return fade.Valid() && fade.IsRunning(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Core::RoutineHandle fade;
    Engine::Core::Subscription volumeChanged;
};

} // namespace Misc
