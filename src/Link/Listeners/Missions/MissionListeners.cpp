/*
 * Takes the daily missions reply, replaces a missing record or list with an empty one, logs the
 * count and passes the result to the menu's missions panel if both exist.
 */
#include "Link/Listeners/Missions/MissionListeners.h"

#include "Link/Listeners/ListenerSupport.h"
#include "Link/Listeners/Targets/Menu.h"
#include "Engine/Core/Utilities/Logger.h"

#include <exception>

namespace Listeners {

using Targets::Menu;

void GetDailyMissions::Config() { Name = ListenerKeys::GetDailyMissions; }

Engine::Core::Task<void> GetDailyMissions::OnMessageReceived(std::optional<DTO::MissionListDto> response)
{
    DTO::MissionListDto missions = OrEmpty(std::move(response), "GetDailyMissions", "MissionListDto");
    // The list can be missing even when the record is present, so it is filled separately; the
    // count below dereferences it.
    missions.Missions = OrEmpty(std::move(missions.Missions), "GetDailyMissions", "Missions");
    Logger::Log("ServerListeners | GetDailyMissions | DailyMissions.Count: " + std::to_string(missions.Missions->size()));
    if (auto* menu = Menu()) {
        if (auto* panel = menu->MissionsPanel()) {
            try {
                panel->HandleGetDailyMissionsResponse(missions);
            } catch (const std::exception& failure) {
                Logger::Log(std::string("ServerListeners | GetDailyMissions | Exception: ") + failure.what());
                // A panel that throws ends the handler here, so the exception stays inside and the
                // Done line is not logged.
                co_return;
            }
        }
    }
    Logger::Log("ServerListeners | GetDailyMissions | Done");
}

} // namespace Listeners
