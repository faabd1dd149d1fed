/*
 * Builds the leaderboard page and the level-up dialog and connects them to the menu. Each layout
 * returns its elements, which a lambda copies into the panel's slots before storing the panel's
 * pointer in context.menu. The leaderboard goes inside an existing tab and loads when that tab
 * opens, while the level-up dialog is placed under context.dialogs.
 */
#include "Menu/MenuScene.h"

#include "Content/Layouts/CardHandLayout.h"
#include "Content/Layouts/LeaderboardLayout.h"
#include "Content/Layouts/LevelUpLayout.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"
#include "Match/AddFilled.h"
#include "Menu/Leaderboard/LeaderboardPanel.h"
#include "Menu/LevelUp_Panel/LevelUpPanel.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuTabManager.h"

namespace Menu {

namespace {

using Engine::Core::GameObject;
namespace Layouts = Content::Layouts;

void BuildLevelUp(const MenuPanelContext& context)
{
    const Layouts::LevelUpElements e = Layouts::BuildLevelUpDialog(context.dialogs);
    Match::AddFilled<LevelUp_Panel::LevelUpPanel>(GameObject::Create("Level Up Panel"), [&](LevelUp_Panel::LevelUpPanel& p) {
        p.root = e.shade;
        p.levelText = e.levelText;
        p.titleText = e.titleText;
        p.unlockedItemsLabel = e.unlockedItemsLabel;
        p.unlockedItemsParent = e.unlockedItemsParent;
        p.closeButton = e.closeButton;
        // Copies the layout's cell into the panel's own ItemElements, so the panel does not depend
        // on the layout's type.
        p.unlockedItemPrefab = [](Engine::UI::Element& parent) {
            const Layouts::UnlockedItemElements cell = Layouts::BuildUnlockedItem(parent);
            return LevelUp_Panel::LevelUpPanel::ItemElements{cell.root, cell.holder, cell.itemHolderImage, cell.nameText};
        };
        // The card is built like any other and then placed for an unlocked item's holder; the
        // caller gets the placed card.
        p.cardPrefab = [](Engine::UI::Element& holder) -> Engine::UI::Element& {
            Engine::UI::Element& card = Layouts::BuildCard(holder);
            Layouts::PlaceUnlockedCard(card);
            return card;
        };
        context.menu.levelUpPanel = &p;
    });
}

void BuildLeaderboard(const MenuPanelContext& context)
{
    MenuTabManager* tabs = context.menu.tabManager;
    const auto index = static_cast<std::size_t>(Tabs::Leaderboard);
    // The order matters: the manager must exist before its list is measured, and the index must be
    // in range before the root is read. If any check fails, no leaderboard is built and
    // context.menu.leaderboardPanel is not set here.
    if (tabs == nullptr || tabs->tabs.size() <= index || tabs->tabs[index].root == nullptr)
        return;
    Tab& tab = tabs->tabs[index];
    const Layouts::LeaderboardElements e = Layouts::BuildLeaderboardPage(*tab.root);
    Match::AddFilled<Leaderboard::LeaderboardPanel>(GameObject::Create("Leaderboard Panel"), [&](Leaderboard::LeaderboardPanel& p) {
        p.loadingPanel = e.loadingPanel;
        p.tabsParent = e.tabsParent;
        p.viewport = e.viewport;
        p.itemPrefab = [](Engine::UI::Element& parent) { return Layouts::BuildLeaderboardRow(parent); };
        p.tabPrefab = [](Engine::UI::Element& parent) { return Layouts::BuildLeaderboardTab(parent); };
        p.titleText = e.titleText;
        p.titleTextOutline = e.titleTextOutline;
        p.prizesButton = e.prizesButton;
        // The player's own row comes ready from the layout and is bound once, unlike the other
        // rows, which itemPrefab makes on demand.
        p.selfLeaderboardItem.Bind(e.selfRow);
        p.leaderboardView = e.leaderboardView;
        p.noLeaderboards = e.noLeaderboards;
        p.panelImage = e.panelImage;
        p.leaderboardViewImage = e.leaderboardViewImage;
        // Every opening of the tab asks for the running boards anew.
        p.tabOpened = tab.onTabOpen.Subscribe([&p] { p.LoadLeaderboards(); });
        context.menu.leaderboardPanel = &p;
    });
}

} // namespace

// The two are independent: when BuildLeaderboard returns early for want of a tab, the level-up
// dialog is still built.
void BuildRankPanels(const MenuPanelContext& context)
{
    BuildLeaderboard(context);
    BuildLevelUp(context);
}

} // namespace Menu
