/*
 * Hands the rewards of a finished match to the current match controller, which shows them. A null
 * record arrives there as a default one; without a controller the rewards are dropped.
 */
#include "Link/Listeners/Match/GameEndedRewards.h"

#include "Link/Listeners/ListenerSupport.h"
#include "Link/Listeners/Targets/MatchController.h"

namespace Listeners {

void GameEndedRewards::Config() { Name = ListenerKeys::GameEndedRewards; }

Engine::Core::Task<void> GameEndedRewards::OnMessageReceived(std::optional<GameCore::Shared::DTO::GameEndedRewardsData> response)
{
    const auto rewards = OrEmpty(std::move(response), "GameEndedRewards", "GameEndedRewardsData");
    if (auto* controller = Targets::Target<Targets::IMatchController>::Get())
        controller->ShowEndGameRewards(rewards);
    co_return;
}

} // namespace Listeners
