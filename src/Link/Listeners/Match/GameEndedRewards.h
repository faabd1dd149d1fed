#pragma once
// "e45": the rewards of an online match, for the end screen of the match controller.

#include "Link/Brisko/Handlers/Listener.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/DTO/GameEndedData.h"

#include <optional>

namespace Listeners {

class GameEndedRewards final
    : public Brisko::Handlers::Listener<std::optional<GameCore::Shared::DTO::GameEndedRewardsData>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<GameCore::Shared::DTO::GameEndedRewardsData> response) override;
};

} // namespace Listeners
