/*
 * Declares the listener that receives the daily missions record as an optional, so a null payload
 * still reaches the handler and is replaced there.
 */
#pragma once
// Handler of the daily missions.

#include "Link/Brisko/Handlers/Listener.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/DTO/MissionRecords.h"

#include <optional>

namespace Listeners {

namespace DTO = GameCore::Shared::DTO;

// "e58"
class GetDailyMissions final : public Brisko::Handlers::Listener<std::optional<DTO::MissionListDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::MissionListDto> response) override;
};

} // namespace Listeners
