#include "Match/Managers/SoundPlayer.h"

#include "Match/Managers/MenuSoundManager.h"
#include "Match/Managers/SoundManager.h"

namespace Managers {

template <class Self>
void SoundPlayer<Self>::PlaySound(const std::string& /*sTag*/, float /*volumeScale*/)
{
}

template <class Self>
void SoundPlayer<Self>::SetMute(bool mute)
{
    IsMuted = mute;
    MuteChanged(mute);
}

template <class Self>
void SoundPlayer<Self>::Awake()
{
}

template <class Self>
void SoundPlayer<Self>::OnDestroy()
{
}

template <class Self>
void SoundPlayer<Self>::Play(const std::string& /*sTag*/, float /*volumeScale*/) const
{
}

void SoundManager::MuteChanged(bool /*mute*/) {}

template class SoundPlayer<SoundManager>;
template class SoundPlayer<MenuSoundManager>;

} // namespace Managers
