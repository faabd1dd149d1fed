// The account dialogs as the menu scene draws them: the user's own profile and an incoming
// challenge, saved under test-output for a person to look at.
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/DTO/AccountRecords.h"
#include "GameCore/Shared/DTO/ChallengeRecords.h"
#include "Link/ClientData.h"
#include "Match/Support/ScenePicture.h"
#include "Menu/ChallengeRequestPanel.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuScene.h"
#include "Menu/ProfileView.h"
#include "Support/EngineFixture.h"
#include "Support/PixelProbes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Engine::Core::World;

class AccountPanelsPictureTest : public Testing::EngineFixture {
protected:
    static constexpr Engine::Platform::Size ScreenSize{540, 960};
    ~AccountPanelsPictureTest() override
    {
        World::Main().Reset();
        ClientData::Clear();
    }
    Engine::Storage::MemoryPreferences preferences;
    Engine::Storage::ScopedPreferences installedPreferences{preferences};
};

TEST_F(AccountPanelsPictureTest, TheOwnProfileAndAChallengeCardShowTheirPersianTexts)
{
    std::string error;
    auto context = Testing::OpenOffscreen(ScreenSize, error);
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    ASSERT_TRUE(renderer) << error;

    Menu::RegisterMenuScene(World::Main(), {.screen = ScreenSize});
    World::Main().LoadScene(Menu::MenuSceneName);
    Frames(3); // loaded, woken and started
    auto* menu = Menu::MenuManager::Instance.Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->profileView, nullptr);
    ASSERT_NE(menu->challengeRequestPanel, nullptr);
    // As once the demo match runs behind the menu.
    ASSERT_NE(menu->connectingPanel, nullptr);
    menu->connectingPanel->style.display = Engine::UI::Display::None;
    ClientData::Id = 1001;
    ClientData::VerifiedPhoneNumber = false;
    menu->profileView->ViewProfile({1001, "علی رضایی", 12, "Desert Fox", 4, 65});
    Frames(20, 0.02);

    Engine::Scene3D::SceneRenderer scene;
    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(folder);
    const auto profile = Testing::DrawScene(scene, *renderer, atlas, ScreenSize);
    ASSERT_EQ(Engine::Platform::WritePng(profile, folder / "menu-profile-own.png"), "");
    menu->profileView->OnButtonClose();
    const auto closed = Testing::DrawScene(scene, *renderer, atlas, ScreenSize);
    int changed = 0;
    for (int y = 0; y < ScreenSize.height; y += 4)
        for (int x = 0; x < ScreenSize.width; x += 4)
            changed += profile.At(x, y) != closed.At(x, y) ? 1 : 0;
    EXPECT_GT(changed, 4000) << "the dialog covers most of the screen";

    GameCore::Shared::DTO::ChallengeRequestNotificationDto challenge;
    challenge.SenderId = 1002;
    challenge.SenderName = "سارا";
    challenge.SenderLevel = 7;
    challenge.RequiredCoins = 50;
    challenge.ExpiryTime = 30;
    challenge.SenderAvatar = "Ice Breaker";
    menu->challengeRequestPanel->ShowChallengeRequest(challenge);
    Frames(40, 0.02);
    const auto card = Testing::DrawScene(scene, *renderer, atlas, ScreenSize);
    ASSERT_EQ(Engine::Platform::WritePng(card, folder / "menu-challenge-card.png"), "");
    int cardPixels = 0;
    for (int y = 0; y < ScreenSize.height; y += 4)
        for (int x = 0; x < ScreenSize.width; x += 4)
            cardPixels += card.At(x, y) != closed.At(x, y) ? 1 : 0;
    EXPECT_GT(cardPixels, 300) << "the card slid in";
}

} // namespace
