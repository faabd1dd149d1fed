#pragma once
// The match controller of the game scene (Managers.GameViewManager), registered while it lives.

#include "GameCore/Shared/DTO/GameEndedData.h"
#include "Link/Listeners/Targets/Target.h"

namespace Listeners::Targets {

class IMatchController {
public:
    virtual ~IMatchController() = default;
    // Shows the rewards on the end screen and keeps the coin reward for the menu.
    virtual void ShowEndGameRewards(const GameCore::Shared::DTO::GameEndedRewardsData& rewards) = 0;
};

} // namespace Listeners::Targets
