/*
 * Keeps the list of daily missions and the countdown to its renewal. LoadMissions sends a request
 * unless one is pending or a list is already held, and the response handler replaces the rows,
 * stores the renewal time and starts a periodic refresh. That refresh updates the countdown and,
 * once the time has passed, clears the loading flags and asks again. Claims reported by the rows
 * are collected between lists so that a refused one can be logged.
 */
#include "Menu/Missions/MissionsPanel.h"

#include "Content/Layouts/MissionsLayout.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/DTO/WireValues.h"
#include "Link/ClientData.h"
#include "Menu/MenuTabManager.h"
#include "Menu/Missions/MissionItem.h"
#include "Menu/ServerRequests.h"
#include "Menu/Shown.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"

#include <algorithm>

namespace Menu::Missions {

namespace {

// Cuts the wire time to the microsecond precision of the engine's clock, so the two can be
// compared and subtracted.
Engine::Core::UtcTime EngineTime(const GameCore::Shared::DTO::UtcTime& time)
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(time.Value);
}

} // namespace

std::string MissionsPanel::CountdownText(std::chrono::microseconds span)
{
    std::string text = "بازنشانی در: ";
    if (span <= std::chrono::microseconds::zero())
        return text;
    // Whole days are dropped: 26 hours and 5 minutes reads as 2 hours and 5 minutes. A span under
    // a minute leaves just the prefix.
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(span).count() % 24;
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(span).count() % 60;
    if (hours > 0) {
        text += std::to_string(hours) + " ساعت";
        if (minutes > 0)
            text += " و ";
    }
    if (minutes > 0)
        text += std::to_string(minutes) + " دقیقه";
    return text;
}

void MissionsPanel::SetCountdown(const std::string& text)
{
    if (resetTimeText != nullptr)
        resetTimeText->text = text;
    if (resetTimeTextStroke != nullptr)
        resetTimeTextStroke->text = text;
}

void MissionsPanel::LoadMissions()
{
    // This may find the renewal passed and call LoadMissions itself. The inner call sends the
    // request and sets _loading, so the outer one stops at the next check and the list is asked
    // for once.
    UpdateResetTime();
    if (_loading || _loaded)
        return;
    _loading = true;
    Show(loadingPanel, true);
    SendRequest(GameCore::Shared::ListenerKeys::GetDailyMissions, std::string());
}

void MissionsPanel::UpdateResetTime()
{
    if (!_resetTime)
        return;
    const auto now = Engine::Core::Clock::Current().UtcNow();
    if (now > *_resetTime && _reloadedFor != _resetTime) {
        // The passed time is remembered before it is cleared. If the reply names it again, the
        // comparison above is false and no further request goes out; the cleared _resetTime also
        // ends the nested UpdateResetTime at once.
        _reloadedFor = _resetTime;
        _resetTime.reset();
        _loading = false;
        _loaded = false;
        LoadMissions();
        return;
    }
    SetCountdown(CountdownText(*_resetTime - now));
}

void MissionsPanel::HandleGetDailyMissionsResponse(const GameCore::Shared::DTO::MissionListDto& response)
{
    Show(loadingPanel, false);
    _loading = false;
    _loaded = true;

    // Destroying a row's object also takes its elements out of the container, through the row's
    // OnDestroy.
    for (MissionItem* row : _missions)
        Engine::Core::GameObject::Destroy(row->gameObject());
    _missions.clear();
    // Stands in for a missing list, so the reference below has something lasting to bind to and
    // the old rows simply vanish.
    static const std::vector<GameCore::Shared::DTO::MissionDto> none;
    const auto& missions = response.Missions ? *response.Missions : none;
    for (const auto& mission : missions) {
        if (_claimsSent.contains(mission.Id) && !mission.IsClaimed)
            Logger::LogWarning("MissionsPanel | the claim of " + mission.Id + " was refused; it shows unclaimed again");
        // Checked inside the loop, so refused claims are still logged when rows cannot be built.
        if (!missionItemPrefab || missionsContainer == nullptr)
            continue;
        auto& object = Engine::Core::GameObject::Create("Mission " + mission.Id, &gameObject());
        auto& row = object.AddComponent<MissionItem>();
        row.Bind(missionItemPrefab(*missionsContainer));
        row.Initialize(mission);
        row.Claimed.SubscribeForever([this](const std::string& id) { _claimsSent.insert(id); });
        _missions.push_back(&row);
    }
    // Cleared only after the loop, which needs the ids to recognise refused claims.
    _claimsSent.clear();
    ShowWarning();

    _resetTime = EngineTime(response.ResetTimeUtc);
    SetCountdown(CountdownText(*_resetTime - Engine::Core::Clock::Current().UtcNow()));
    // Raising the number retires the refresh of the previous list. The new one first acts after 30
    // seconds, which is why the countdown is set directly above.
    Tasks().Spawn(RefreshResetTime(++refreshGeneration));

    // With 49 coins the user is moved to the Missions tab, with 50 not.
    if (ClientData::Coins < CoinsForMissionsTab)
        if (auto* menu = MenuManager::Instance.Get(); menu != nullptr && menu->tabManager != nullptr)
            menu->tabManager->SwitchTab(Tabs::Missions);
}

Engine::Core::Task<void> MissionsPanel::RefreshResetTime(int generation)
{
    while (generation == refreshGeneration) {
        co_await Engine::Core::Delay(RefreshSeconds);
        // Checked again after the wait, since a newer list may have started its own refresh in the
        // meantime.
        if (generation != refreshGeneration)
            co_return;
        UpdateResetTime();
    }
}

// Runs on a new list and when the tab closes, so a claim made while the tab is open changes the
// mark at closing.
void MissionsPanel::ShowWarning()
{
    const bool waiting =
        std::any_of(_missions.begin(), _missions.end(), [](const MissionItem* row) { return row->isCompleted && !row->isClaimed; });
    Show(missionsButtonWarning, waiting);
}

void MissionsPanel::OnPanelClose() { ShowWarning(); }

} // namespace Menu::Missions
