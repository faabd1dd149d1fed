/*
 * Turns a tab name or number into a Tabs value and slides the pages between tabs. A click arrives
 * as a name, goes through ParseTab and ends in the SwitchTab that takes a Tabs value, which moves
 * the two pages, fires their events and then records the new activeTab. That index is also what
 * PlacePages arranges the pages around at start, and it decides the direction of the next slide.
 */
#include "Menu/MenuTabManager.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/UI/Element.h"
#include "Engine/UI/UiDocument.h"
#include "Engine/UI/UiTweens.h"

#include <array>
#include <charconv>
#include <string>

namespace Menu {

namespace {

// Indexed by the Tabs values, so the order and the count have to match the enumeration.
constexpr std::array<std::string_view, 7> TabNames{"Deck", "Shop", "CoinShop", "Game", "Chat", "Leaderboard", "Missions"};

} // namespace

std::optional<Tabs> ParseTab(std::string_view name)
{
    for (std::size_t i = 0; i < TabNames.size(); ++i)
        if (TabNames[i] == name)
            return static_cast<Tabs>(i);
    int number = 0;
    const auto [end, fault] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole text has to be a number: "3" gives Game, while "3x" and "+3" give nothing. "7"
    // parses but fails the range check below.
    if (name.empty() || fault != std::errc() || end != name.data() + name.size())
        return std::nullopt;
    // A number names a member only when the enumeration has it.
    if (number < 0 || number >= static_cast<int>(TabNames.size()))
        return std::nullopt;
    return static_cast<Tabs>(number);
}

float MenuTabManager::PageWidth(const Engine::UI::Element& page) const
{
    // One screen width: the panel's, which is known before the first layout.
    if (const Engine::UI::UiDocument* document = page.Document())
        return document->PanelSize().x;
    return page.LayoutRect().width;
}

void MenuTabManager::PlacePages()
{
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        Engine::UI::Element* page = tabs[i].root;
        if (page == nullptr)
            continue;
        const int index = static_cast<int>(i);
        const float width = PageWidth(*page);
        // With a width of 540 and tab 3 active, tab 1 sits at -540, tab 3 at 0 and tab 5 at 540.
        page->SetLocalPosition({index == activeTab ? 0.0f : (index < activeTab ? -width : width), 0});
    }
}

void MenuTabManager::SwitchTab(Tabs targetTab)
{
    const int target = static_cast<int>(targetTab);
    if (target < 0 || target >= static_cast<int>(tabs.size()))
        throw Utilities::ArgumentOutOfRange("targetTab", "Specified argument was out of the range of valid values.");
    // A stored index outside the tabs is replaced by the target, so the lookup below stays in
    // range and the switch is handled as one to the shown tab.
    if (activeTab < 0 || activeTab >= static_cast<int>(tabs.size()))
        activeTab = target;
    Tab& active = tabs[static_cast<std::size_t>(activeTab)];
    Tab& next = tabs[static_cast<std::size_t>(target)];
    // Slides still running on either page are stopped first, so that two tweens never drive the
    // same page. The outgoing page then leaves from wherever it had got to.
    active.tween.Kill();
    next.tween.Kill();

    const bool fromLeft = target < activeTab;
    // When the tab is already shown there is one page only, and sliding it out would clash with
    // sliding it in.
    if (&active != &next && active.root != nullptr) {
        const float width = PageWidth(*active.root);
        active.tween = Engine::UI::MoveLocalX(*active.root, fromLeft ? width : -width, SlideSeconds);
    }
    if (next.root != nullptr) {
        const float width = PageWidth(*next.root);
        next.root->SetLocalPosition({fromLeft ? -width : width, next.root->LocalPosition().y});
        next.tween = Engine::UI::MoveLocalX(*next.root, 0, SlideSeconds);
    }
    // The handlers run while activeTab still holds the old index.
    active.onTabClose.Invoke();
    next.onTabOpen.Invoke();
    activeTab = target;
}

void MenuTabManager::SwitchTab(std::string_view tabName)
{
    if (const auto tab = ParseTab(tabName))
        SwitchTab(*tab);
}

} // namespace Menu
