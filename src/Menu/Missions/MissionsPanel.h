#pragma once
// The Missions tab: the daily missions ("e58") as rows, the countdown to their renewal refreshed
// every 30 s, the mark on the tab's button while a completed mission waits for its claim, and the
// switch to this tab when the user is short of coins.
//
// Points of attention:
// - The countdown and the renewal read the wall clock (Engine::Core::Clock), so tests on the
//   manual clock move them. When the renewal passes, the list is asked for once for that renewal
//   time: a reply that names the same, passed time again asks no more (the countdown then reads
//   "under a minute" until a later renewal time comes).
// - The refresh is the panel's own task: it ends with the panel, and a new list restarts it.
// - Claims sent are remembered until the next list; one that comes back unclaimed was refused,
//   and its row shows it unclaimed (the rows are rebuilt from every list).

#include "Engine/Core/Clock.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Task.h"
#include "Menu/MenuManager.h"

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Content::Layouts {
struct MissionRowElements;
}

namespace Engine::UI {
class Element;
class Label;
} // namespace Engine::UI

namespace Menu::Missions {

class MissionItem;

class MissionsPanel final : public Engine::Core::Component, public IMissionsListPanel {
public:
    static constexpr double RefreshSeconds = 30;
    // Below this many coins, a new list brings the user to this tab.
    static constexpr int CoinsForMissionsTab = 50;

    // Set with the scene.
    Engine::UI::Element* loadingPanel = nullptr;
    std::function<Content::Layouts::MissionRowElements(Engine::UI::Element& parent)> missionItemPrefab;
    Engine::UI::Element* missionsContainer = nullptr;
    Engine::UI::Element* missionsButtonWarning = nullptr;
    Engine::UI::Label* resetTimeText = nullptr;
    Engine::UI::Label* resetTimeTextStroke = nullptr;

    void LoadMissions() override;
    void HandleGetDailyMissionsResponse(const GameCore::Shared::DTO::MissionListDto& response) override;
    void UpdateResetTime();
    // Bound to the tab's closing.
    void OnPanelClose();

    // "بازنشانی در: " then the hours part (0 to 23) and the minutes part of the span, each only
    // when above 0, joined by " و ".
    [[nodiscard]] static std::string CountdownText(std::chrono::microseconds span);

    [[nodiscard]] const std::vector<MissionItem*>& Missions() const { return _missions; }
    [[nodiscard]] bool Loading() const { return _loading; }
    [[nodiscard]] bool Loaded() const { return _loaded; }

private:
    void SetCountdown(const std::string& text);
    void ShowWarning();
    Engine::Core::Task<void> RefreshResetTime(int generation);

    bool _loading = false;
    bool _loaded = false;
    std::optional<Engine::Core::UtcTime> _resetTime;
    // The renewal time whose passing has already asked for the list.
    std::optional<Engine::Core::UtcTime> _reloadedFor;
    std::vector<MissionItem*> _missions;
    std::set<std::string> _claimsSent;
    // The running refresh is the one of this number; an older one ends at its next wake.
    int refreshGeneration = 0;
};

} // namespace Menu::Missions
