#pragma once
// The Leaderboard tab: one tab per running board ("e50", asked at each opening of the tab), the
// first page of a board's rows ("e51", at a tab's tap), the user's own standing under them, and
// the board's colour on the panel.
//
// Points of attention:
// - Only page 0 of PageSize rows is ever asked for.
// - No reply: the loading cover stays until one comes (the tabs stay tappable under it).
// - No board running (a null list): the board view is hidden and a line says so; an empty list
//   shows the view without tabs.

#include "Content/Layouts/LeaderboardLayout.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Link/Listeners/Targets/MenuPanels.h"
#include "Menu/Leaderboard/LeaderboardItem.h"
#include "Menu/Leaderboard/LeaderboardTab.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
class ScrollView;
} // namespace Engine::UI

namespace Menu::Leaderboard {

class LeaderboardPanel final : public Engine::Core::Component, public Listeners::Targets::ILeaderboardPanel {
public:
    static constexpr int PageSize = 20;
    // A board without a colour of its own.
    static constexpr Engine::Core::Color DefaultColor = LeaderboardTab::DefaultActiveColor;

    // Set with the scene.
    Engine::UI::Element* loadingPanel = nullptr;
    Engine::UI::Element* tabsParent = nullptr;
    Engine::UI::ScrollView* viewport = nullptr; // its content container holds the rows
    std::function<Content::Layouts::LeaderboardRowElements(Engine::UI::Element& parent)> itemPrefab;
    std::function<Content::Layouts::LeaderboardTabElements(Engine::UI::Element& parent)> tabPrefab;
    Engine::UI::Label* titleText = nullptr;
    Engine::UI::Label* titleTextOutline = nullptr;
    Engine::UI::Element* prizesButton = nullptr;
    LeaderboardItem selfLeaderboardItem;
    Engine::UI::Element* leaderboardView = nullptr;
    Engine::UI::Element* noLeaderboards = nullptr; // shown while the view is hidden
    Engine::UI::Image* panelImage = nullptr;
    Engine::UI::Image* leaderboardViewImage = nullptr;
    // The tab page's opening, bound with the scene.
    Engine::Core::Subscription tabOpened;

    void LoadLeaderboards();
    void OnGetActiveLeaderboards(const GameCore::Shared::DTO::GetActiveLeaderboardsResponseDto& data) override;
    void RequestLoadLeaderboard(const std::string& id);
    void LoadLeaderboard(const GameCore::Shared::DTO::LeaderboardResponseDto& data) override;
    void ClearLeaderboard();
    void ClearTabs();

    [[nodiscard]] const std::vector<std::unique_ptr<LeaderboardTab>>& LoadedTabs() const { return _loadedTabs; }
    [[nodiscard]] const std::vector<std::unique_ptr<LeaderboardItem>>& LoadedItems() const { return _loadedItems; }

private:
    std::vector<std::unique_ptr<LeaderboardTab>> _loadedTabs;
    std::vector<std::unique_ptr<LeaderboardItem>> _loadedItems;
};

} // namespace Menu::Leaderboard
