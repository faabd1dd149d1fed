// The roads of the client from its start, end to end against the local game server: a returning
// user's stored token goes straight to the menu over its muted demo match; the play button leads
// through matchmaking into an online match and back to the menu with the match's coins; a new
// guest is sent down the tutorial road, which outlives the menu scene it unloads.
#include "Menu/RoadFixture.h"

#include <algorithm>

#include "Engine/Json/Json.h"
#include "GameCore/GameBoard.h"
#include "Engine/UI/Label.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Engine/Platform/Image.h"
#include "Engine/Storage/TempFolder.h"
#include "Engine/UI/Controls.h"
#include "Shell/ConnectionScene.h"
#include "Shell/ResourceManager.h"
#include "Shell/UI/MessageManager.h"

#include <boost/json/parse.hpp>

namespace {

namespace DTO = GameCore::Shared::DTO;
using Testing::RoadFixture;

class StartupRoad : public RoadFixture {
protected:

    [[nodiscard]] static bool DemoRunning()
    {
        auto* controller = Managers::GameViewManager::Instance.Get();
        return controller != nullptr && controller->GameBoard() != nullptr;
    }
};

TEST_F(StartupRoad, AStoredTokenGoesStraightToTheMenuOverItsMutedDemoMatch)
{
    ReturningUser();
    const std::string token = authToken;
    device.facts.DeviceName = "sara-laptop";
    device.facts.ScreenWidth = 1080;
    device.facts.SafeArea = {0, 48, 1080, 2232};
    bool loginShown = false;
    Start();
    ASSERT_TRUE(FramesUntil([&] {
        loginShown = loginShown || Shown("LoginPanel") != nullptr;
        return DemoRunning();
    })) << "no demo match behind the menu";

    EXPECT_FALSE(loginShown) << "the login panel showed with a stored token";
    EXPECT_FALSE(SceneLoaded(ConnectionScene::Name)) << "the menu replaces the start-up scene";
    EXPECT_TRUE(SceneLoaded(Menu::MenuSceneName));
    EXPECT_FALSE(ServerGot("e1"));
    const auto* login = LastReceived("e62");
    ASSERT_NE(login, nullptr);
    const auto request = Engine::Json::Read<DTO::LoginRequestDto>(login->Message, Engine::Json::KeyMatch::ExactCase);
    EXPECT_EQ(request.AuthToken, token);
    EXPECT_EQ(request.DeviceGuid, Guid);
    EXPECT_EQ(request.Source, DTO::Source::Myket);

    auto* controller = Managers::GameViewManager::Instance.Get();
    EXPECT_EQ(controller->GameBoard()->Level->TotalCycles, Menu::MenuManager::DemoMatchLaps);
    EXPECT_TRUE(Managers::SoundManager::Instance.Get()->IsMuted) << "the demo match is muted";
    EXPECT_EQ(Shown("ConnectingPanel"), nullptr);
    auto* name = dynamic_cast<Engine::UI::Label*>(Shown("Name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, "رهگذر");
    EXPECT_EQ(dynamic_cast<Engine::UI::Label*>(Shown("EntryFeeText"))->text, "50");
    EXPECT_TRUE(device.keepAwake);
    // The menu data's requests follow the login; the server asks for the device's facts, which
    // go to it and never into the log.
    EXPECT_TRUE(FramesUntil([&] { return ServerGot("e54") && ServerGot("e73"); }));
    const auto facts = Engine::Json::Read<DTO::DeviceInfoDto>(LastReceived("e73")->Message, Engine::Json::KeyMatch::ExactCase);
    EXPECT_EQ(facts.DeviceName, "sara-laptop");
    EXPECT_EQ(facts.ScreenWidth, 1080);
    EXPECT_EQ(facts.ScreenSafeArea, "(x:0.00, y:48.00, width:1080.00, height:2232.00)");
    EXPECT_FALSE(log.Contains("sara-laptop"));
}

TEST_F(StartupRoad, PlayLeadsThroughMatchmakingIntoAnOnlineMatchAndBackWithItsCoins)
{
    // One computer player keeps the match short.
    Server::OnlineMatchService::Options match;
    match.Bots = 1;
    server->SetMatchService(std::make_unique<Server::OnlineMatchService>(*server, match));
    ReturningUser();
    Start();
    ASSERT_TRUE(FramesUntil([&] { return DemoRunning(); }));
    Tap("StartMatchmakingButton");
    ASSERT_TRUE(FramesUntil([&] { return ServerGot("e2"); }));
    EXPECT_FALSE(Shown("StartMatchmakingButton")->Interactable()) << "the play button locks after a press";

    // "e2" drops the demo match; "e11" starts the online match and unloads the menu.
    ASSERT_TRUE(PlayUntil([&] { return !SceneLoaded(Menu::MenuSceneName); })) << "no match start";
    EXPECT_FALSE(Managers::SoundManager::Instance.Get()->IsMuted) << "the match is heard";
    auto* controller = Managers::GameViewManager::Instance.Get();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GameBoard(), nullptr) << "an online match has no local board";

    // The match plays to its end; the rewards ("e45") are kept for the menu.
    ASSERT_TRUE(PlayUntil([&] { return Shown("ExitButton") != nullptr && preferences.Get(Utilities::PreferenceKeys::RewardedCoins) > 0; }))
        << "the match never ended with its rewards";
    const int rewarded = preferences.Get(Utilities::PreferenceKeys::RewardedCoins);
    Tap("ExitButton");
    ASSERT_TRUE(FramesUntil([&] { return SceneLoaded(Menu::MenuSceneName) && DemoRunning(); })) << "not back in the menu";

    ASSERT_EQ(coins.bursts.size(), 1U);
    EXPECT_EQ(coins.bursts.front(), std::min(rewarded, Menu::MenuManager::MaxRewardCoinsShown));
    EXPECT_EQ(preferences.Get(Utilities::PreferenceKeys::RewardedCoins), 0);
    const auto received = ServerReceived();
    EXPECT_EQ(std::count(received.begin(), received.end(), "e62"), 1) << "the return needs no new login";
}

TEST_F(StartupRoad, ANewGuestIsSentDownTheTutorialRoad)
{
    Start();
    ASSERT_TRUE(FramesUntil([&] { return Shown("LoginAsGuestButton") != nullptr; })) << "no login panel";
    EXPECT_EQ(Shown("LoadingScreen"), nullptr) << "the login panel replaces the loading screen";
    const auto guid = DTO::Guid::Parse(preferences.Get(Utilities::PreferenceKeys::Guid));
    ASSERT_TRUE(guid.has_value()) << "the device identity is stored";

    Tap("LoginAsGuestButton");
    // A new user is offered a name first; the tutorial waits for the dialog to close.
    ASSERT_TRUE(FramesUntil([&] { return Shown("Rename Back") != nullptr; })) << "no rename dialog";
    Tap("Rename Back");
    ASSERT_TRUE(FramesUntil([&] { return Managers::GameViewManager::Instance && !SceneLoaded(Menu::MenuSceneName) && log.Contains("Menu Unloaded!"); }))
        << "the tutorial did not start";

    EXPECT_EQ(Engine::Json::Read<DTO::CreateAccountRequestDto>(LastReceived("e1")->Message, Engine::Json::KeyMatch::ExactCase).DeviceGuid, *guid);
    EXPECT_TRUE(AuthToken::Has()) << "the login token is stored";
    EXPECT_TRUE(ServerGot("e62"));
    EXPECT_NE(Managers::GameViewManager::Instance.Get()->GameBoard(), nullptr) << "the tutorial is a local match";

    // After the tutorial the menu comes back over a demo match, though the login reply of a user
    // before the tutorial named its one opponent.
    Managers::GameViewManager::Instance->SkipTutorial();
    ASSERT_TRUE(FramesUntil([&] { return Shown("ExitButton") != nullptr; })) << "no end screen";
    Tap("ExitButton");
    ASSERT_TRUE(FramesUntil([&] {
        auto* controller = Managers::GameViewManager::Instance.Get();
        return Menu::MenuManager::Instance && controller != nullptr && controller->GameBoard() != nullptr &&
               controller->GameBoard()->GameStatus == GameCore::GameStatus::Started;
    })) << "no demo match behind the menu";
    EXPECT_EQ(Managers::GameViewManager::Instance->GameBoard()->Players.size(),
              static_cast<std::size_t>(Menu::MenuManager::MinimumDemoSeats));
    EXPECT_FALSE(log.Contains("task failed"));
}

// The login reply names the splash picture; the next start-up's loading screen fetches it from
// the server over HTTP, shows it, and fills over its duration.
TEST_F(StartupRoad, TheNextStartShowsTheSplashPictureTheLoginNamed)
{
    const Testing::TempFolder cache;
    ResourceManager::Configure({cache.Path() / "ExternalResources", &Engine::Net::NetContext::Main(), 64 * 1024, 0});
    const auto png = Engine::Platform::EncodePng(Engine::Platform::Image(8, 8, {200, 120, 40, 255}));
    server->Options().Files["/pictures/splash-nowruz.png"] = std::string(png.begin(), png.end());
    auto& splash = server->GetStore().Catalogue.Splash;
    splash.ImageUrl = "http" + server->Url().substr(2) + "/pictures/splash-nowruz.png";
    ReturningUser();
    Start();
    ASSERT_TRUE(FramesUntil([&] { return DemoRunning(); }));
    EXPECT_EQ(preferences.Get(Utilities::PreferenceKeys::LoadingSplash), "splash-nowruz");
    EXPECT_EQ(preferences.Get(Utilities::PreferenceKeys::LoadingSplashUrl), splash.ImageUrl);

    // The next start, as the app's restart makes it.
    UI::MessageManager::RestartGame();
    ASSERT_TRUE(FramesUntil([&] {
        auto* background = dynamic_cast<Engine::UI::Image*>(Shown("Background"));
        return background != nullptr && background->sprite.texture != Engine::Render::NoTexture;
    })) << "no splash picture on the loading screen";
    ASSERT_TRUE(FramesUntil([&] { return DemoRunning(); })) << "the menu never came";
    ResourceManager::CancelRequests();
    ResourceManager::Configure({});
}

} // namespace
