#include "Match/Managers/SoundPlayer.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Match/Managers/MenuSoundManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Misc/BackgroundMusic.h"
#include "Services/ClientSettings.h"
#include "Services/Managers/DDOLManager.h"

namespace Managers {

template <class Self>
void SoundPlayer<Self>::Awake()
{
    if (Instance.Claim(static_cast<Self&>(*this)))
        DDOLManager::Add(*this);
    _soundTagDictionary.clear();
    for (const auto& entry : soundTags)
        _soundTagDictionary.insert_or_assign(entry.tag, entry);
    _audioSource = gameObject().template GetComponent<Engine::Audio::AudioSource>();
}

template <class Self>
void SoundPlayer<Self>::OnDestroy()
{
    Instance.Release(static_cast<Self&>(*this));
}

template <class Self>
void SoundPlayer<Self>::PlaySound(const std::string& sTag, float volumeScale)
{
    // Callers never test for the player: with none registered (a scene built without the start-up
    // scene) a sound is simply not played.
    if (const Self* player = Instance.Get())
        player->Play(sTag, volumeScale);
}

template <class Self>
void SoundPlayer<Self>::Play(const std::string& sTag, float volumeScale) const
{
    if (IsMuted)
        return;
    const auto found = _soundTagDictionary.find(sTag);
    if (found == _soundTagDictionary.end() || found->second.clips.empty())
        return;
    const SoundTag& entry = found->second;
    const auto& clip = Utilities::Extensions::Random(entry.clips);
    if (_audioSource != nullptr && !_audioSource->IsDestroying())
        _audioSource->PlayOneShot(clip, entry.volume * volumeScale * ClientSettings::SfxVolume());
}

template <class Self>
void SoundPlayer<Self>::SetMute(bool mute)
{
    IsMuted = mute;
    Logger::Log(std::string("SoundManager | ToggleMute | ") + (mute ? "Sound is muted" : "Sound is unmuted"));
    MuteChanged(mute);
}

void SoundManager::MuteChanged(bool mute)
{
    // Only the match player speaks for the music: the menu player's mute is about menu clicks, and
    // letting both reach it would have the last one toggled win.
    if (auto* music = Misc::BackgroundMusic::Instance.Get())
        music->OnMuteChange(mute);
}

template class SoundPlayer<SoundManager>;
template class SoundPlayer<MenuSoundManager>;

} // namespace Managers
