#pragma once
// The match's sound player (see SoundPlayer.h). The muted demo match behind the menu mutes it; its
// mute state is passed on to the match music, which only this player tells.

#include "Match/Managers/SoundPlayer.h"

namespace Managers {

class SoundManager final : public SoundPlayer<SoundManager> {
public:
    explicit SoundManager(std::vector<SoundTag> tags = {}) : SoundPlayer(std::move(tags)) {}

protected:
    void MuteChanged(bool mute) override;
};

} // namespace Managers
