#pragma once
// The menu scene "Menu": its screen canvas with the tab pages, the top bar with the badge and the
// coin counter, the bottom tab bar, the play button, the connecting cover, the controller, and
// the account dialogs and menu widgets put in by the panel builders.
//
// The demo match behind the menu is the game scene, loaded on top by the controller; the menu's
// canvas sorts above the game scene's canvases.

#include "Engine/Core/World.h"
#include "Engine/Platform/Geometry.h"

namespace Engine::UI {
class Element;
class UiDocument;
} // namespace Engine::UI

namespace Menu {

class MenuManager;

inline constexpr const char* MenuSceneName = "Menu";

struct MenuSceneOptions {
    // The screen the canvas is laid out for until the renderer reports the real one.
    Engine::Platform::Size screen{540, 960};
};

// What a panel builder gets while the scene is built: the menu canvas, the layer for dialogs
// (over the tabs and the bars; later children over earlier ones), the home tab's page, and the
// controller, still asleep, whose slots the builder fills.
struct MenuPanelContext {
    Engine::UI::UiDocument& document;
    Engine::UI::Element& dialogs;
    Engine::UI::Element& homeTab;
    MenuManager& menu;
};

// Registers the scene's builder with the world under MenuSceneName.
void RegisterMenuScene(Engine::Core::World& world, MenuSceneOptions options = {});

// The account dialogs and the menu widgets: profile dialog, rename dialog, avatar chooser, phone
// link, challenge card, matchmaking panel (with the controller's estimated-time text and cancel
// button), coin burst.
void BuildAccountPanels(const MenuPanelContext& context);

// The Deck tab's deck builder on its page, with the warning mark on the tab's button.
void BuildDeckBuilder(const MenuPanelContext& context, Engine::UI::Element& deckPage, Engine::UI::Element& deckTabButton);
// The Leaderboard tab's panel (asking for the boards at each opening of the tab) and the
// level-up dialog.
void BuildRankPanels(const MenuPanelContext& context);
// The Missions tab on its page (with the mark on its tab button) and the lootbox reveal over the
// menu.
void BuildMissionsPanels(const MenuPanelContext& context, Engine::UI::Element& missionsPage, Engine::UI::Element& missionsTabButton);

} // namespace Menu
