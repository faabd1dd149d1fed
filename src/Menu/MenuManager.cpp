/*
 * Drives the menu from sign-in to match. Start either sends the login or, for a user already
 * logged in, restarts the demo; HandleOnLogin and the other server entry points then change panels
 * and scenes. Work that spans frames runs as spawned tasks that reload the game scene and wait for
 * its match controller. A shared counter, gameplayGeneration, lets newer work make a waiting demo
 * give up. Menu panels are optional pointers, tested before use, and user data is read from
 * ClientData and MenuState.
 */
#include "Menu/MenuManager.h"

#include "Engine/Core/Task.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Label.h"
#include "GameCore/GameBoard.h"
#include "Link/Brisko/Core/WebSocketClient.h"
#include "Link/ClientData.h"
#include "Link/Listeners/Targets/Browser.h"
#include "Match/GameScene.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Menu/AmountText.h"
#include "Menu/AppBuild.h"
#include "Menu/CoinsView.h"
#include "Menu/MenuScene.h"
#include "Menu/MenuTabManager.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Services/AuthToken.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Services/WaiterService.h"
#include "Shell/UI/MessageManager.h"
#include "Shell/UI/Toast/ToastManager.h"

#include <algorithm>
#include <string>

namespace Menu {

namespace {

namespace DTO = GameCore::Shared::DTO;
using Keys = GameCore::Shared::ListenerKeys;
using Listeners::Targets::MenuState;
using Utilities::Extensions;

constexpr float ToastSeconds = 3;
// The back key quits when pressed again within this long, and shows its hint again after this.
constexpr double QuitWithin = 1;
constexpr double HintAgainAfter = 3;

// A null element is skipped, so callers can pass an empty scene slot without testing it first.
void SetShown(Engine::UI::Element* element, bool shown)
{
    if (element != nullptr)
        element->style.display = shown ? Engine::UI::Display::Flex : Engine::UI::Display::None;
}

// Looked up anew at each use, because the live client can be absent; callers test for null.
Brisko::Core::WebSocketClient* Client() { return Brisko::Core::WebSocketClient::Instance.Get(); }

// Carries plain text payloads and drops the message when no client is live. Typed requests such as
// the login go straight to the client's own Send.
void Send(const char* eventName, const std::string& payload)
{
    if (auto* client = Client())
        client->Send(eventName, payload);
}

// Null until a match controller is live, which is why the tasks below poll it after loading the
// game scene.
Managers::GameViewManager* Controller() { return Managers::GameViewManager::Instance.Get(); }

void MuteEffects(bool mute)
{
    if (auto* sounds = Managers::SoundManager::Instance.Get())
        sounds->SetMute(mute);
}

} // namespace

MenuManager::MenuManager() = default;
MenuManager::~MenuManager() = default;

// Makes the menu reachable in two ways: through Instance and, for the server handlers, through the
// IMenu registration that OnDestroy drops.
void MenuManager::Awake()
{
    Instance.Claim(*this);
    registration.emplace(*this);
    // The query captures no pointer to this component; it looks at Instance each time it is asked,
    // so it may be called after this menu has gone.
    WaiterService::SetMenuQuery([] { return static_cast<bool>(Instance); });
}

void MenuManager::Start()
{
    BindControls();
    SetShown(connectingPanel, true);
    // A user already logged in sends no second login: the demo restarts with the level and player
    // count kept in MenuState. Otherwise the connecting cover stays up until StartMenuGameplay or
    // ForcePlayTutorial hides it.
    if (ClientData::LoggedIn) {
        ReStartMenuGameplay();
        SetMenuData();
    } else if (Client() != nullptr) {
        // The token's read may still be under way after a restart of the app.
        tokenReady = AuthToken::WhenReady([this] { SendLogin(); });
    }
    Engine::Platform::Device::Current().SetKeepAwake(true);
}

void MenuManager::OnDestroy()
{
    // The button and token callbacks capture this, so their subscriptions are dropped here, before
    // the component goes.
    controls.clear();
    tokenReady = {};
    registration.reset();
}

void MenuManager::BindControls()
{
    // Skips absent buttons and keeps each subscription in controls, since a tap calls a member
    // function on this and must not outlive it.
    auto bind = [this](Engine::UI::Element* element, void (MenuManager::*action)()) {
        if (element != nullptr)
            controls.push_back(element->Clicked.Subscribe([this, action] { (this->*action)(); }));
    };
    bind(startMatchmakingButton, &MenuManager::ButtonStartMatchmaking);
    bind(matchmakingPanelCancelButton, &MenuManager::CancelMatchMaking);
    bind(rateButton, &MenuManager::RateApp);
    bind(rateNotNowButton, &MenuManager::RateNotNow);
    bind(rateDontShowAgainButton, &MenuManager::RateDontShowAgain);
}

// Runs once the token is ready. The client is looked up again here because it may have gone during
// the wait.
void MenuManager::SendLogin()
{
    auto* client = Client();
    if (client == nullptr)
        return;
    // A missing or unreadable device id cannot sign in: the logout box sends the user back
    // through the start-up, which makes a new one.
    const auto guid = DTO::Guid::Parse(Engine::Storage::Preferences::Current().Get(Utilities::PreferenceKeys::Guid));
    if (!guid) {
        Logger::LogError("MenuManager | Start | the device id is missing or no GUID; logging out");
        Logout();
        return;
    }
    client->Send(Keys::Login, DTO::LoginRequestDto{AuthToken::Get(), AppBuild::Source, AppBuild::Version(), *guid});
}

// Takes only the level and player count from the reply; the coins and user level shown by
// SetMenuData come from ClientData, so that must be filled before this call.
void MenuManager::HandleOnLogin(const DTO::MenuGameData& data)
{
    Engine::Core::World::Main().LoadScene(Match::GameSceneName, Engine::Core::LoadSceneMode::Additive);
    StartMenuGameplay(data.Level, data.BotsCount);
    SetMenuData();
}

// Remembers the level and player count before spawning, so that RunReStart can repeat the same
// demo later without a new login reply.
void MenuManager::StartMenuGameplay(const GameCore::Shared::Models::Level& level, int botsCount)
{
    SetShown(connectingPanel, false);
    MenuState::LastGameLevel = level;
    MenuState::LastGameBotsCount = botsCount;
    Tasks().Spawn(RunMenuGameplay(level, botsCount));
}

// Takes the level by value: the coroutine outlives the call, and a reference could change or end
// while it waits for the controller.
Engine::Core::Task<void> MenuManager::RunMenuGameplay(GameCore::Shared::Models::Level level, int botsCount)
{
    // Claims the newest number before waiting. If this demo holds 4 and a restart raises the
    // counter to 5, the check after the wait sees 4 against 5 and leaves without creating a game.
    const int generation = ++gameplayGeneration;
    Engine::Core::WaitUntil controllerLive([] { return Controller() != nullptr; });
    co_await controllerLive;
    if (generation != gameplayGeneration)
        co_return;
    // Fetched after the wait and used without another suspension, so the pointer just found live
    // is the one used.
    Managers::GameViewManager* controller = Controller();
    // A match needs two seats at least: the reply of a user before the tutorial names the
    // tutorial's one opponent, and the demo after the tutorial would otherwise never start.
    const int seats = std::clamp(botsCount, MinimumDemoSeats, MaximumDemoSeats);
    if (seats != botsCount)
        Logger::LogWarning("MenuManager | StartMenuGameplay | " + std::to_string(botsCount) + " computer players; the demo has " +
                           std::to_string(seats));
    // Uses the clamped count: 1 becomes 2, 3 stays 3 and 7 becomes 4. The lap count is set
    // afterwards because the board is read from the game created here.
    controller->CreateOfflineGame(level, 0, seats);
    if (const auto& board = controller->GameBoard(); board != nullptr && board->Level != nullptr)
        board->Level->TotalCycles = DemoMatchLaps;
    // Effects stay muted behind the menu until EnableMatchmakingPanel turns them on again.
    MuteEffects(true);
}

// The unload is awaited before the load, so a caller that awaits this and then polls for a
// controller does not pick up the one from the old scene.
Engine::Core::Task<void> MenuManager::ReloadGameScene()
{
    auto& world = Engine::Core::World::Main();
    // Not loaded: nothing to wait for, and nothing to report.
    co_await Engine::Core::SceneOperation::Await(world.UnloadScene(Match::GameSceneName));
    world.LoadScene(Match::GameSceneName, Engine::Core::LoadSceneMode::Additive);
}

// Disposes the running game before its scene is unloaded. Raising the counter also stops a demo
// still waiting: with 4 waiting, this makes it 5, and the new demo takes 6 when it runs.
void MenuManager::ReStartMenuGameplay()
{
    if (auto* controller = Controller())
        controller->DisposeGame();
    // The demo waits for the new scene's controller, never the old one's on its way out.
    ++gameplayGeneration;
    Tasks().Spawn(RunReStart());
}

// Starts the demo only after the reload has finished; StartMenuGameplay then does its own waiting
// for the controller.
Engine::Core::Task<void> MenuManager::RunReStart()
{
    co_await ReloadGameScene();
    StartMenuGameplay(MenuState::LastGameLevel, MenuState::LastGameBotsCount);
}

// Raising the counter keeps a waiting demo from creating its game on the controller the tutorial
// needs.
void MenuManager::ForcePlayTutorial()
{
    SetShown(connectingPanel, false);
    ++gameplayGeneration;
    Tasks().Spawn(RunTutorialRoad());
}

namespace {

// The tail of the tutorial road outlives the menu scene it unloads, so it runs on the kept
// waiter rather than on the menu's controller.
Engine::Core::Task<void> UnloadMenuAndStartTutorial()
{
    // Failures are caught and logged here, since the menu that began this task is being unloaded
    // and cannot handle them.
    try {
        auto& world = Engine::Core::World::Main();
        co_await Engine::Core::SceneOperation::Await(world.UnloadScene(MenuSceneName));
        Logger::Log("Menu Unloaded!");
        if (auto* controller = Controller())
            controller->StartTutorial();
        else
            Logger::LogError("MenuManager | ForcePlayTutorial | the game scene has no match controller");
    } catch (const std::exception& failure) {
        Logger::LogError(std::string("MenuManager | ForcePlayTutorial | ") + failure.what());
    }
}

} // namespace

// Runs in a fixed order: rename dialog closed, fresh game scene, live controller, then the
// hand-over. An empty rename slot counts as closed, so the road does not stall on it.
Engine::Core::Task<void> MenuManager::RunTutorialRoad()
{
    // A new user names themselves first.
    Engine::Core::WaitUntil renamed([this] { return changeNamePanel == nullptr || !changeNamePanel->IsShown(); });
    co_await renamed;
    co_await ReloadGameScene();
    // The tail looks for the controller just once, after unloading the menu, so the wait for it
    // has to happen here.
    Engine::Core::WaitUntil controllerLive([] { return Controller() != nullptr; });
    co_await controllerLive;
    WaiterService::Instance().Tasks().Spawn(UnloadMenuAndStartTutorial());
}

// Fills the visible menu from local data at once and leaves the server requests to the delayed
// part at the end. It runs after a login and again when a logged-in user returns to the menu
// scene.
void MenuManager::SetMenuData()
{
    menuProfile.UpdateDisplayName();
    menuProfile.UpdateAvatar();
    menuProfile.UpdateLevel();
    menuProfile.UpdateXpProgress();
    if (coinsView != nullptr)
        coinsView->UpdateCoins(ClientData::Coins);

    auto& preferences = Engine::Storage::Preferences::Current();
    // Coins stored for a one-time effect. With 120 stored, 30 fly; with 12, all 12 do. Zero or
    // less shows nothing.
    const int rewarded = preferences.Get(Utilities::PreferenceKeys::RewardedCoins);
    if (rewarded > 0) {
        if (auto* effect = Listeners::Targets::Target<ICoinsEffect>::Get()) {
            const Engine::Core::Vector2 from =
                startMatchmakingButton != nullptr ? startMatchmakingButton->WorldPosition() : Engine::Core::Vector2{};
            effect->ShowEffect(from, std::min(rewarded, MaxRewardCoinsShown));
        }
        // Cleared even when no effect is registered, so the same reward is not shown at a later
        // menu start.
        preferences.Set(Utilities::PreferenceKeys::RewardedCoins, 0);
    }
    if (startMatchmakingButtonText != nullptr)
        startMatchmakingButtonText->text = GroupedAmount(MenuState::GameEntryFee);
    if (ClientData::Level <= 2)
        SetShown(shopButtonLock, true);

    // The panel slots are tested when the delay ends, not when it is set, so a panel put in place
    // meanwhile is still loaded.
    Extensions::After(this, MenuDataDelaySeconds, [this] {
        if (deckBuilder != nullptr)
            deckBuilder->LoadCards();
        if (missionsPanel != nullptr)
            missionsPanel->LoadMissions();
        RequestForLootbox();
    });
}

void MenuManager::RequestForLootbox()
{
    Logger::Log("Request LOOTBOX");
    Send(Keys::ClaimOneLootbox, "");
}

// Locks the button for three seconds so that quick repeated taps do not send several requests. The
// request itself does not depend on the button being set.
void MenuManager::ButtonStartMatchmaking()
{
    if (Engine::UI::Button* button = startMatchmakingButton) {
        button->SetInteractable(false);
        Extensions::After(this, PlayButtonLockSeconds, [button] { button->SetInteractable(true); });
    }
    Send(Keys::StartMatchMaking, "casual");
}

// Clears away the demo and prepares an empty game scene for the real match, then shows the wait.
void MenuManager::EnableMatchmakingPanel(int estimatedTime, bool canCancel, const std::string& tip)
{
    if (auto* controller = Controller())
        controller->DisposeGame();
    // No demo waiting for a controller may start in the fresh scene.
    ++gameplayGeneration;
    // Not awaited: the panel below appears at once while the scene reloads behind it.
    Tasks().Spawn(ReloadGameScene());
    MuteEffects(false);
    if (matchmakingPanel != nullptr) {
        matchmakingPanel->SetTip(tip);
        matchmakingPanel->ShowPanel();
    }
    if (estimatedTimeText != nullptr)
        estimatedTimeText->text = std::to_string(estimatedTime) + " s";
    // Sets the button both ways, so a cancel button disabled by an earlier CancelMatchMaking
    // becomes usable again when canCancel is true.
    if (matchmakingPanelCancelButton != nullptr)
        matchmakingPanelCancelButton->SetInteractable(canCancel);
}

// Only asks the server to cancel. The panel stays until HandleCancelMatchmaking runs, and the
// disabled button stops both a second tap and the back key from asking again.
void MenuManager::CancelMatchMaking()
{
    Send(Keys::CancelMatchMaking, "");
    if (matchmakingPanelCancelButton != nullptr)
        matchmakingPanelCancelButton->SetInteractable(false);
}

// EnableMatchmakingPanel disposed of the demo, so hiding the panel must be followed by a restart
// to put a game behind the menu again.
void MenuManager::HandleCancelMatchmaking()
{
    if (matchmakingPanel != nullptr)
        matchmakingPanel->HidePanel();
    ReStartMenuGameplay();
}

// Clears nothing by itself: it shows a message whose button carries the ClearAuthToken action.
void MenuManager::Logout()
{
    UI::MessageManager::ShowMessage(
        DTO::MessageDto{"مشکلی بوجود اومده!", "دوباره وارد شوید.", "حله", DTO::MessageButtonAction::ClearAuthToken});
}

void MenuManager::OpenShop()
{
    // Same limit as MinimumLevelForShop: level 2 gets the toast naming level 3, and level 3 opens
    // the tab.
    if (ClientData::Level > 2) {
        if (tabManager != nullptr)
            tabManager->SwitchTab(Tabs::Shop);
        return;
    }
    UI::Toast::ToastManager::ShowMessage(
        "برای دسترسی به فروشگاه باید حداقل به سطح " + std::to_string(MinimumLevelForShop) + " رسیده باشید", ToastSeconds, true);
}

void MenuManager::OpenRenamePanel()
{
    if (changeNamePanel != nullptr)
        changeNamePanel->ShowPanel(ClientData::DisplayName.value_or(""), true);
}

void MenuManager::OpenAvatarPanel()
{
    if (changeAvatarPanel != nullptr)
        changeAvatarPanel->ShowPanel();
}

void MenuManager::ShowProfile()
{
    if (profileView != nullptr)
        profileView->LoadProfile(ClientData::Id);
}

void MenuManager::ShowDebugConsole() { SetShown(debugConsole, true); }
void MenuManager::ShowRatePanel() { SetShown(gameRatePanel, true); }

// Reads the device facts afresh on each call, so screen size and safe area are those of the
// moment. Without a client nothing is sent.
void MenuManager::SendDeviceInformation()
{
    const Engine::Platform::DeviceFacts facts = Engine::Platform::Device::Current().Facts();
    DTO::DeviceInfoDto info;
    info.DeviceName = facts.DeviceName;
    info.DeviceType = facts.DeviceType;
    info.DeviceModel = facts.DeviceModel;
    info.SystemMemorySizeMB = facts.SystemMemorySizeMB;
    info.OperatingSystem = facts.OperatingSystem;
    info.GraphicsDeviceName = facts.GraphicsDeviceName;
    info.GraphicsDeviceVendor = facts.GraphicsDeviceVendor;
    info.GraphicsDeviceVendorID = facts.GraphicsDeviceVendorID;
    info.GraphicsDeviceType = facts.GraphicsDeviceType;
    info.GraphicsDeviceVersion = facts.GraphicsDeviceVersion;
    info.GraphicsMemorySizeMB = facts.GraphicsMemorySizeMB;
    info.ScreenWidth = facts.ScreenWidth;
    info.ScreenHeight = facts.ScreenHeight;
    info.ScreenDPI = facts.ScreenDpi;
    info.ScreenSafeArea = DTO::DeviceInfoDto::SafeAreaText(facts.SafeArea.x, facts.SafeArea.y, facts.SafeArea.width,
                                                          facts.SafeArea.height);
    if (auto* client = Client())
        client->Send(Keys::DeviceInformation, info);
}

void MenuManager::RateApp()
{
    // Sent before the link is checked, so the server is told of the tap even when no page opens.
    Send(Keys::RateApp, "");
    // The store's review page is a custom-scheme link; only web addresses are ever opened, so
    // on the desktop it stays closed.
    const std::string link = std::string("myket://comment?id=") + AppBuild::PackageId;
    auto* browser = Listeners::Targets::Target<Listeners::Targets::IBrowser>::Get();
    if (browser == nullptr || !Listeners::Targets::IsWebAddress(link)) {
        Logger::LogWarning("MenuManager | RateApp | the store's review link is not a web address; not opened");
        return;
    }
    browser->Open(link);
}

// Differs from RateDontShowAgain only in the flag sent. The dialog closes even when there is no
// client to tell.
void MenuManager::RateNotNow()
{
    if (auto* client = Client())
        client->Send(Keys::RateClose, DTO::RateCloseDto{false});
    SetShown(gameRatePanel, false);
}

void MenuManager::RateDontShowAgain()
{
    if (auto* client = Client())
        client->Send(Keys::RateClose, DTO::RateCloseDto{true});
    SetShown(gameRatePanel, false);
}

void MenuManager::Update()
{
    if (Engine::Platform::InputState::Current().GetKeyDown(Engine::Platform::BackKey))
        HandleBackKey();
}

// Each press does one thing, and the first match wins: leave another tab, close a dialog, cancel
// the matchmaking wait, and only then the quit steps. Changing the order changes what a press
// closes when several are open.
void MenuManager::HandleBackKey()
{
    if (tabManager != nullptr && tabManager->activeTab != static_cast<int>(Tabs::Game)) {
        // The deck's card is shrunk before the switch, while its tab is still the active one.
        if (tabManager->activeTab == static_cast<int>(Tabs::Deck) && deckBuilder != nullptr)
            deckBuilder->ShrinkCard();
        tabManager->SwitchTab(Tabs::Game);
        return;
    }
    if (changeAvatarPanel != nullptr && changeAvatarPanel->IsShown()) {
        changeAvatarPanel->HidePanel();
        return;
    }
    if (changeNamePanel != nullptr && changeNamePanel->IsShown()) {
        changeNamePanel->HidePanel();
        return;
    }
    if (profileView != nullptr && profileView->IsShown()) {
        profileView->OnButtonClose();
        return;
    }
    // The back key follows the cancel button: while that is disabled, the press sends no cancel
    // and goes on to the quit steps.
    if (matchmakingPanel != nullptr && matchmakingPanel->IsShown() && matchmakingPanelCancelButton != nullptr &&
        matchmakingPanelCancelButton->Interactable()) {
        CancelMatchMaking();
        return;
    }
    // Unscaled time keeps the one and three second limits real even if the game's time scale
    // changes.
    const auto t = static_cast<float>(Engine::Core::Time::unscaledTime);
    if (t - _lastBackTimeInMainPanel < QuitWithin)
        Engine::Platform::Device::Current().Quit();
    else if (t - _lastBackTimeInMainPanel > HintAgainAfter)
        UI::Toast::ToastManager::ShowMessage("برای خروج از بازی دوباره دکمه بازگشت رو بزن", ToastSeconds, true);
    // Stored on every press that gets this far, even one that shows nothing. Presses at 10, 12 and
    // 12.5 seconds: the first shows the hint if none came shortly before, the second is 2 seconds
    // later and does nothing, the third is 0.5 later and quits.
    _lastBackTimeInMainPanel = t;
}

// Defined here because the header only forward-declares CoinsView, and converting the pointer to
// its interface needs the full class.
Listeners::Targets::ICoinsView* MenuManager::CoinsView() { return coinsView; }

} // namespace Menu
