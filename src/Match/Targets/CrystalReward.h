#pragma once
// The screen label that follows the crystal and shows its reward
// (Views.Prizes.CrystalRewardView).

#include "Engine/Core/GameObject.h"
#include "Match/Targets/Slot.h"

namespace Match::Targets {

class ICrystalRewardView {
public:
    virtual ~ICrystalRewardView() = default;
    // Follows `target` (the crystal's scene node) and shows `count` gems.
    virtual void SetReward(Engine::Core::Transform& target, int count) = 0;
    // The crystal is gone.
    virtual void Hide() = 0;
};

using CrystalRewardView = Slot<ICrystalRewardView>;

} // namespace Match::Targets
