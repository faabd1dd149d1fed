// The account dialogs as the menu scene draws them: the user's own profile and an incoming
// challenge, saved under test-output for a person to look at.
#include "Engine/UI/Label.h"
#include "GameCore/Shared/DTO/AccountRecords.h"
#include "GameCore/Shared/DTO/ChallengeRecords.h"
#include "Link/ClientData.h"
#include "Menu/ChallengeRequestPanel.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuPictureFixture.h"
#include "Menu/MenuScene.h"
#include "Menu/ProfileView.h"
#include "Support/PixelProbes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Engine::Core::World;

using AccountPanelsPictureTest = Testing::MenuPictureFixture;

// Three pictures are drawn: the open profile, the screen after closing it, and the challenge card.
// The middle one is the background both others are compared with, so it has to be drawn after the
// profile closes and before the card is shown.
TEST_F(AccountPanelsPictureTest, TheOwnProfileAndAChallengeCardShowTheirPersianTexts)
{
    // Where no offscreen context can be made the test is skipped, not failed.
    if (!OpenDrawing())
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;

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
    // The same id as in the profile below, which makes it the user's own. With the phone number
    // unverified, the link button is offered too.
    ClientData::Id = 1001;
    ClientData::VerifiedPhoneNumber = false;
    menu->profileView->ViewProfile({1001, "علی رضایی", 12, "Desert Fox", 4, 65});
    Frames(20, 0.02);

    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(folder);
    const auto profile = Draw();
    ASSERT_EQ(Engine::Platform::WritePng(profile, folder / "menu-profile-own.png"), "");
    menu->profileView->OnButtonClose();
    // Drawn with no frame after the close, so the dialog must disappear within that call.
    const auto closed = Draw();
    int changed = 0;
    // Only every fourth pixel of every fourth row is compared, one in sixteen, so 4000 changed
    // samples stand for about 64,000 pixels.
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
    // Forty frames are 0.8 s, which gives the card time to slide in before it is drawn.
    Frames(40, 0.02);
    const auto card = Draw();
    ASSERT_EQ(Engine::Platform::WritePng(card, folder / "menu-challenge-card.png"), "");
    int cardPixels = 0;
    for (int y = 0; y < ScreenSize.height; y += 4)
        for (int x = 0; x < ScreenSize.width; x += 4)
            cardPixels += card.At(x, y) != closed.At(x, y) ? 1 : 0;
    // The card is much smaller than the dialog: 300 samples are about 4800 pixels.
    EXPECT_GT(cardPixels, 300) << "the card slid in";
}

} // namespace
