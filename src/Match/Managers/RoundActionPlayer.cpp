#include "Match/Managers/RoundActionPlayer.h"

#include <cmath>

namespace Managers {

RoundActionPlayer::RoundActionPlayer(GameViewManager& controller, GameCore::Shared::RoundActionTexts roundActions)
    : controller(&controller)
{
    task = Play(std::move(roundActions));
}

RoundActionPlayer::~RoundActionPlayer() = default;

float RoundActionPlayer::ClampWaitTime(float waitTime)
{
    if (std::isnan(waitTime) || waitTime <= 0)
        return 0;
    return waitTime > MaximumWaitTime ? MaximumWaitTime : waitTime;
}

Engine::Core::Task<void> RoundActionPlayer::Play(GameCore::Shared::RoundActionTexts)
{
    co_return;
}

} // namespace Managers
