/*
 * Shows one board's tab in its active or inactive look and passes a tap on to the leaderboard
 * panel. The tap itself does not change the look: the panel calls SetActive when the board's data
 * arrives.
 */
#include "Menu/Leaderboard/LeaderboardTab.h"

#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Menu/Leaderboard/LeaderboardPanel.h"
#include "Menu/MenuManager.h"

namespace Menu::Leaderboard {

void LeaderboardTab::Bind()
{
    if (layoutElement != nullptr)
        click = layoutElement->Clicked.Subscribe([this] { OnClick(); });
}

void LeaderboardTab::SetText(const std::string& text)
{
    for (Engine::UI::Label* label : {text1, text2})
        if (label != nullptr)
            label->text = text;
}

void LeaderboardTab::SetColor(Engine::Core::Color color)
{
    activeColor = color;
    inactiveColor = Halved(color);
}

void LeaderboardTab::SetActive(bool isActive)
{
    active = isActive;
    preferredWidth = isActive ? ActiveWidth : NoPreference;
    if (image != nullptr)
        image->tintColor = isActive ? activeColor : inactiveColor;
    if (layoutElement == nullptr)
        return;
    // An inactive tab has its width removed; NoPreference is only a marker for PreferredWidth and
    // is not written as a length.
    if (isActive)
        layoutElement->style.width = Engine::UI::Px(ActiveWidth);
    else
        layoutElement->style.width.reset();
}

void LeaderboardTab::OnClick()
{
    if (id.empty())
        return;
    // The request method belongs to the concrete panel, hence the cast; a null or different panel
    // makes the tap do nothing.
    if (auto* menu = MenuManager::Instance.Get())
        if (auto* panel = dynamic_cast<LeaderboardPanel*>(menu->leaderboardPanel))
            panel->RequestLoadLeaderboard(id);
}

} // namespace Menu::Leaderboard
