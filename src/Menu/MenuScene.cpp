/*
 * Registers a builder that puts the menu together in one pass when its scene is made. The canvas
 * and its layout come first, since the later steps take their elements from what BuildMenu
 * returns. The tab manager and the coin counter follow, then the controller, which is handed both
 * and passed on to the panel builders so that they can fill its remaining slots. Click
 * subscriptions are gathered in a component on the canvas object, and their handlers refer to the
 * tab manager or the controller directly.
 */
#include "Menu/MenuScene.h"

#include "Content/Layouts/MenuLayout.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Match/AddFilled.h"
#include "Match/ScreenCanvas.h"
#include "Menu/Chat/ChatView.h"
#include "Menu/CoinsView.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuTabManager.h"
#include "Menu/ShadowWithScale.h"
#include "Menu/ShopPanels.h"

#include <string>

namespace Menu {

namespace {

using Engine::Core::GameObject;
namespace Layouts = Content::Layouts;

// Over the game scene's canvases and match panels, under the message box and the toasts.
constexpr int MenuCanvasSortOrder = 100;

// Makes the tab manager, gives it the layout's pages and appends one click subscription per tab
// button to bindings, passing over null buttons and the shop's. The returned reference is the same
// component that the click handlers use.
MenuTabManager& AddTabs(const Layouts::MenuElements& e, std::vector<Engine::Core::Subscription>& bindings)
{
    GameObject& object = GameObject::Create("Menu Tab Manager");
    auto& tabs = Match::AddFilled<MenuTabManager>(object, [&](MenuTabManager& manager) {
        manager.tabs.resize(Layouts::MenuTabCount);
        // Page i becomes tab i, so the layout's page order has to follow the Tabs values: pages[0]
        // is Deck and pages[3] is Game.
        for (std::size_t i = 0; i < manager.tabs.size(); ++i)
            manager.tabs[i].root = e.pages[i];
        // Chosen before the manager's Start, where PlacePages lays the pages out around this
        // index: Game stays in place, tabs 0 to 2 wait on its left and tabs 4 to 6 on its right.
        manager.activeTab = static_cast<int>(Tabs::Game);
    });
    // The shop's button goes through the level gate instead (BuildMenuScene).
    for (std::size_t i = 0; i < e.tabButtons.size(); ++i)
        if (e.tabButtons[i] != nullptr && i != static_cast<std::size_t>(Tabs::Shop))
            bindings.push_back(e.tabButtons[i]->Clicked.Subscribe(
                [&tabs, name = std::string(Layouts::MenuTabNames[i])] { tabs.SwitchTab(std::string_view(name)); }));
    return tabs;
}

// Keeps the scene's own bindings (the tab and top-bar buttons) for as long as the scene lives.
class MenuBindings final : public Engine::Core::Component {
public:
    std::vector<Engine::Core::Subscription> subscriptions;
};

// The order matters: a step takes references to what the earlier ones made. The dialogs layer, the
// pages and the Deck, Shop, Chat and Missions tab buttons are dereferenced without a check, so the
// layout has to supply them; the profile badge and the play button may be null.
void BuildMenuScene(const MenuSceneOptions& options)
{
    GameObject& canvasObject = GameObject::Create("Menu Canvas");
    auto& canvas = canvasObject.AddComponent<Match::ScreenCanvas>();
    canvas.sortOrder = MenuCanvasSortOrder;
    // The document has its screen size before BuildMenu adds elements under its root.
    canvas.Document().SetScreen(options.screen);
    const Layouts::MenuElements e = Layouts::BuildMenu(canvas.Document().Root());

    // Sits on the canvas object, so the subscriptions last as long as the canvas does. The tab
    // buttons are added to it first, the shop button and the badge at the end.
    auto& bindings = canvasObject.AddComponent<MenuBindings>();
    MenuTabManager& tabs = AddTabs(e, bindings.subscriptions);

    GameObject& coinsObject = GameObject::Create("Coins View");
    auto& coins = Match::AddFilled<CoinsView>(coinsObject, [&](CoinsView& view) { view.coinsText = e.coinsText; });

    GameObject& controllerObject = GameObject::Create("Menu Manager");
    // The slots are filled inside the callback, while the controller is still asleep, so that it
    // finds its tab manager, coin counter and panels in place when it wakes. A slot assigned after
    // this call would come too late for that.
    auto& menu = Match::AddFilled<MenuManager>(controllerObject, [&](MenuManager& manager) {
        manager.tabManager = &tabs;
        manager.coinsView = &coins;
        manager.menuProfile.nameText = e.name;
        manager.menuProfile.levelText = e.level;
        manager.menuProfile.avatarImage = e.avatar;
        manager.menuProfile.levelImage = e.levelRing;
        manager.connectingPanel = e.connectingPanel;
        manager.startMatchmakingButton = e.playButton;
        manager.startMatchmakingButtonText = e.entryFee;
        manager.shopButtonLock = e.shopButtonLock;
        manager.gameRatePanel = e.ratePanel;
        manager.rateButton = e.rateButton;
        manager.rateNotNowButton = e.rateNotNowButton;
        manager.rateDontShowAgainButton = e.rateNeverButton;
        manager.debugConsole = e.debugConsole;
        // Pages are picked by their Tabs value, so a change to the enumeration's order has to be
        // made in the layout's arrays too. The account, rank, chat, mission and deck builders get
        // the Game page as their home tab.
        BuildAccountPanels({canvas.Document(), *e.dialogs, *e.pages[static_cast<std::size_t>(Tabs::Game)], manager});
        BuildDeckBuilder({canvas.Document(), *e.dialogs, *e.pages[static_cast<std::size_t>(Tabs::Game)], manager},
                         *e.pages[static_cast<std::size_t>(Tabs::Deck)], *e.tabButtons[static_cast<std::size_t>(Tabs::Deck)]);
        BuildShopPanels({*e.pages[static_cast<std::size_t>(Tabs::Shop)], *e.pages[static_cast<std::size_t>(Tabs::CoinShop)], manager});
        BuildRankPanels({canvas.Document(), *e.dialogs, *e.pages[static_cast<std::size_t>(Tabs::Game)], manager});
        Chat::BuildChatPanel({canvas.Document(), *e.dialogs, *e.pages[static_cast<std::size_t>(Tabs::Game)], manager},
                             *e.pages[static_cast<std::size_t>(Tabs::Chat)], *e.tabButtons[static_cast<std::size_t>(Tabs::Chat)]);
        BuildMissionsPanels({canvas.Document(), *e.dialogs, *e.pages[static_cast<std::size_t>(Tabs::Game)], manager},
                            *e.pages[static_cast<std::size_t>(Tabs::Missions)], *e.tabButtons[static_cast<std::size_t>(Tabs::Missions)]);
    });
    // The shop's tab button goes through the level gate; the badge opens the profile.
    auto& shopButton = *e.tabButtons[static_cast<std::size_t>(Tabs::Shop)];
    // The capture refers to the controller component itself and not to a local of this function,
    // so the handler stays usable after the build returns.
    bindings.subscriptions.push_back(shopButton.Clicked.Subscribe([&menu] { menu.OpenShop(); }));
    if (e.profile != nullptr)
        bindings.subscriptions.push_back(e.profile->Clicked.Subscribe([&menu] { menu.ShowProfile(); }));

    // The play button stands off the page on a slightly narrower shadow.
    if (e.playButton != nullptr) {
        auto& shadow = GameObject::Create("Play Button Shadow").AddComponent<ShadowWithScale>();
        shadow.graphic = e.playButton;
        shadow.effectColor({0.05f, 0.08f, 0.2f, 0.4f});
        shadow.effectDistance({0, -12});
        shadow.effectScale({0.94f, 1});
    }
}

} // namespace

void RegisterMenuScene(Engine::Core::World& world, MenuSceneOptions options)
{
    // The options are captured by value because the builder runs when the world makes the scene,
    // which can be after this call has returned and its parameter is gone.
    world.RegisterScene(MenuSceneName, [options](Engine::Core::Scene&) { BuildMenuScene(options); });
}

} // namespace Menu
