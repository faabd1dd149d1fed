#pragma once
// The menus' sound player (see SoundPlayer.h): clicks, coin spends, lootboxes, the coin burst.
// Independent of the match player: muting one leaves the other playing.

#include "Match/Managers/SoundPlayer.h"

namespace Managers {

class MenuSoundManager final : public SoundPlayer<MenuSoundManager> {
public:
    explicit MenuSoundManager(std::vector<SoundTag> tags = {}) : SoundPlayer(std::move(tags)) {}

    using SoundPlayer::PlaySound;
    // For buttons bound in the scenes and the card widget: volume scale 1.
    void PlaySound(const std::string& soundTag) const { SoundPlayer::PlaySound(soundTag, 1); }
};

} // namespace Managers
