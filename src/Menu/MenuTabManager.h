#pragma once
// The menu's tab bar: pages that slide in from the side of the tab they replace.
//
// SwitchTab starts sliding the shown page out (to the right when the target's index is lower,
// else to the left) and the target page in from the other side over 0.2 s, and at once fires the
// shown tab's onTabClose and the target's onTabOpen, so a page's request is out while it slides. Switching to the shown tab slides it in again from the
// right. Positions are offsets from the page's laid-out place, one screen width per step.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Tween/Tween.h"

#include <optional>
#include <string_view>
#include <deque>

namespace Engine::UI {
class Element;
}

namespace Menu {

enum class Tabs { Deck = 0, Shop = 1, CoinShop = 2, Game = 3, Chat = 4, Leaderboard = 5, Missions = 6 };

// The member of that name, exactly as declared, or of that number; none otherwise.
[[nodiscard]] std::optional<Tabs> ParseTab(std::string_view name);

struct Tab {
    Engine::UI::Element* root = nullptr;
    Engine::Tween::Tween tween;
    Engine::Core::Event<> onTabOpen;
    Engine::Core::Event<> onTabClose;
};

class MenuTabManager final : public Engine::Core::Component {
public:
    static constexpr float SlideSeconds = 0.2f;

    // Set with the scene: one tab per Tabs member, in its order, and the one shown first.
    std::deque<Tab> tabs;
    int activeTab = static_cast<int>(Tabs::Game);

    // Throws Utilities::ArgumentOutOfRange for a tab outside `tabs`.
    void SwitchTab(Tabs targetTab);
    // Bound to the tab buttons; a name that is no tab is ignored.
    void SwitchTab(std::string_view tabName);

    // Where the pages are placed at start: the active one shown, the others off to its sides.
    void PlacePages();

protected:
    void Start() override { PlacePages(); }

private:
    [[nodiscard]] float PageWidth(const Engine::UI::Element& page) const;
};

} // namespace Menu
