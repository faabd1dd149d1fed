#include "Menu/MenuScene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Element.h"
#include "Engine/UI/Label.h"
#include "Match/AddFilled.h"
#include "Match/ScreenCanvas.h"
#include "Menu/MenuManager.h"

namespace Menu {

namespace {

using Engine::Core::GameObject;

// Over the game scene's canvases and match panels, under the message box and the toasts.
constexpr int MenuCanvasSortOrder = 100;

Engine::UI::Element& FullScreenLayer(Engine::UI::Element& parent, const char* name)
{
    auto& layer = parent.Add<Engine::UI::Element>(name);
    layer.style.position = Engine::UI::Position::Absolute;
    layer.style.left = layer.style.top = Engine::UI::Px(0);
    layer.style.width = layer.style.height = Engine::UI::Percent(100);
    layer.pickingMode = Engine::UI::PickingMode::Ignore;
    return layer;
}

void BuildMenuScene(const MenuSceneOptions& options)
{
    GameObject& canvasObject = GameObject::Create("Menu Canvas");
    auto& canvas = canvasObject.AddComponent<Match::ScreenCanvas>();
    canvas.sortOrder = MenuCanvasSortOrder;
    canvas.Document().SetScreen(options.screen);
    auto& root = canvas.Document().Root();
    auto& tabs = FullScreenLayer(root, "Tabs");
    auto& homeTab = FullScreenLayer(tabs, "Game Tab");
    auto& dialogs = FullScreenLayer(root, "Dialogs");

    GameObject& controllerObject = GameObject::Create("Menu Manager");
    Match::AddFilled<MenuManager>(controllerObject, [&](MenuManager& menu) {
        BuildAccountPanels({canvas.Document(), dialogs, homeTab, menu});
    });
}

} // namespace

void RegisterMenuScene(Engine::Core::World& world, MenuSceneOptions options)
{
    world.RegisterScene(MenuSceneName, [options](Engine::Core::Scene&) { BuildMenuScene(options); });
}

} // namespace Menu
