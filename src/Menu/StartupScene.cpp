#include "Menu/StartupScene.h"

#include "Content/Layouts/StartupLayout.h"
#include "Engine/Core/GameObject.h"
#include "Match/AddFilled.h"
#include "Match/ScreenCanvas.h"
#include "Menu/InAppPurchase/InAppPurchaseManager.h"
#include "Menu/Loading/LoadingScreen.h"
#include "Menu/LoginManager.h"
#include "Shell/ConnectionScene.h"

namespace Menu {

namespace {

using Engine::Core::GameObject;

// Under the message box and the toasts, which the shell's services put on canvases of their own.
constexpr int StartupCanvasSortOrder = 100;

void BuildStartupScene(Engine::Core::Scene& scene, const StartupSceneOptions& options)
{
    ConnectionScene::Build(scene);
    GameObject::Create("InAppPurchaseManager").AddComponent<InAppPurchase::InAppPurchaseManager>();

    GameObject& canvasObject = GameObject::Create("Startup Canvas");
    auto& canvas = canvasObject.AddComponent<Match::ScreenCanvas>();
    canvas.sortOrder = StartupCanvasSortOrder;
    canvas.Document().SetScreen(options.screen);
    auto& root = canvas.Document().Root();
    const auto loading = Content::Layouts::BuildLoadingScreen(root);
    const auto login = Content::Layouts::BuildLoginPanels(root);

    GameObject& loadingObject = GameObject::Create("Loading Screen");
    auto& screen = Match::AddFilled<Loading::LoadingScreen>(loadingObject, [&](Loading::LoadingScreen& s) {
        s.root = loading.root;
        s.loadingBarFill = loading.barFill;
        s.backgroundImage = loading.background;
        s.versionText = loading.version;
    });

    GameObject& loginObject = GameObject::Create("Login Manager");
    Match::AddFilled<LoginManager>(loginObject, [&](LoginManager& manager) {
        manager.loadingScreen = &screen;
        manager.phoneNumberInput = login.phoneNumberInput;
        manager.verificationCodeInput = login.verificationCodeInput;
        manager.loginPanel = login.loginPanel;
        manager.loginPanelLoading = login.loginPanelLoading;
        manager.verifyPanel = login.verifyPanel;
        manager.verifyPanelLoading = login.verifyPanelLoading;
        manager.verifyPanelText = login.verifyText;
        manager.verifyPanelTextStroke = login.verifyTextStroke;
        manager.loginAsGuestButton = login.guestButton;
        manager.loginWithNumberButton = login.phoneButton;
        manager.verifyButton = login.verifyButton;
    });
}

} // namespace

void RegisterStartupScene(Engine::Core::World& world, StartupSceneOptions options)
{
    world.RegisterScene(ConnectionScene::Name, [options](Engine::Core::Scene& scene) { BuildStartupScene(scene, options); });
}

} // namespace Menu
