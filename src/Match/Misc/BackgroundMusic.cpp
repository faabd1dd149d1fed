#include "Match/Misc/BackgroundMusic.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Time.h"
#include "Services/ClientSettings.h"

#include <algorithm>

namespace Misc {

void BackgroundMusic::Start()
{
    if (!Instance.Claim(*this))
        return;
    volumeChanged = ClientSettings::MusicVolumeChanged.Subscribe([this](float) { OnVolumeChange(); });
}

void BackgroundMusic::OnDestroy()
{
    volumeChanged.Reset();
    Instance.Release(*this);
}

void BackgroundMusic::Play()
{
    if (audioSource == nullptr)
        return;
    fade.Stop();
    audioSource->SetVolume(0);
    audioSource->Play();
    // The fade advances by the frame time before each step and ends on the volume read now, so a
    // slider moved during the fade does not make it jump.
    const float start = 0;
    const float end = ClientSettings::MusicVolume();
    auto elapsed = std::make_shared<float>(0.0f);
    fade = StartRoutine([this, start, end, elapsed] {
        if (audioSource == nullptr)
            return true;
        *elapsed += Engine::Core::Time::deltaTime;
        if (*elapsed >= 1.0f) {
            audioSource->SetVolume(end);
            return true;
        }
        audioSource->SetVolume(start + std::clamp(*elapsed, 0.0f, 1.0f) * (end - start));
        return false;
    });
}

void BackgroundMusic::OnVolumeChange()
{
    if (audioSource != nullptr)
        audioSource->SetVolume(ClientSettings::MusicVolume());
}

void BackgroundMusic::OnMuteChange(bool isMute)
{
    if (audioSource != nullptr)
        audioSource->SetMute(isMute);
}

} // namespace Misc
