// A new user's first run against the local game server, from empty preferences: guest login,
// the menu's token login, the rename dialog, the forced tutorial through its first panel, its
// skip, and the menu again over the muted demo match.
#include "Link/Brisko/LinkFixture.h"

#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/MemoryProtectedStorage.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/Models/Level.h"
#include "Engine/UI/TextField.h"
#include "Link/ClientData.h"
#include "Match/GameScene.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Tutorial/TutorialManager.h"
#include "Match/UI/EndMenu.h"
#include "Menu/ChangeNamePanel.h"
#include "Menu/LoginManager.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuScene.h"
#include "Menu/PhoneNumberVerificationPanel.h"
#include "Menu/StartupScene.h"
#include "Services/AuthToken.h"
#include "Services/ClientSettings.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Shell/ConnectionSettings.h"
#include "server/CatalogueHandlers.h"
#include "Support/NetworkFrames.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::Core::World;

// Runs the real startup, menu and game scenes against the fixture's local server, with both stores
// empty and in memory. Tests move on by polling: frames run until a state is reached, or the
// assertion fails. Checks read both ends, the client's singletons and the server's store.
class FirstRunTest : public Testing::LinkFixture {
protected:
    // The empty stores are installed before the body runs, so the settings restored and the scenes
    // loaded below work on them.
    FirstRunTest() : installedPreferences(preferences), installedStorage(storage)
    {
        ClientSettings::RestoreInitialValues();
        AuthToken::Close();
        ClientData::Clear();
        Server::InstallCatalogueHandlers(*server);
        ConnectionSettings::Current() = ConnectionSettings::Local();
        // Comes after the whole settings object has been replaced by Local(), which would
        // overwrite the address.
        ConnectionSettings::Current().ServerUrl = server->Url();
        auto& world = World::Main();
        Menu::RegisterStartupScene(world);
        Menu::RegisterMenuScene(world);
        Match::RegisterGameScene(world);
        world.LoadScene(0);
    }
    ~FirstRunTest() override
    {
        // A test can end with or without a match open, so the controller is checked. The game is
        // disposed while its controller still exists; the world goes next, and the shared login,
        // settings and client data are put back last.
        if (auto* controller = Managers::GameViewManager::Instance.Get())
            controller->DisposeGame();
        World::Main().Reset();
        AuthToken::Close();
        ConnectionSettings::Current() = ConnectionSettings::Local();
        ClientData::Clear();
    }

    template <class Done>
    bool FramesUntil(Done&& done, int cap = 2000)
    {
        // One frame is 0.05 s, so the default cap of 2000 frames allows 100 s of game time.
        return Testing::FramesWithNetworkUntil([this] { Frame(0.05); }, std::forward<Done>(done), cap);
    }
    [[nodiscard]] Server::Account* Account() const
    {
        // The latest session is looked up anew on each call, and the result is null until there is
        // one, so a caller waiting on the login must test for null before using it.
        Server::Session* session = server->LastSession();
        return session != nullptr ? server->GetStore().Catalogue.AccountOfSession(session->Id()) : nullptr;
    }
    [[nodiscard]] bool Sent(const std::string& eventName) const
    {
        // Looks through the sessions the server lists, not just the last, so an event still counts
        // if the client has since connected again.
        for (Server::Session* session : server->Sessions())
            for (const auto& event : session->Received())
                if (event.Name == eventName)
                    return true;
        return false;
    }

    // A fresh guest signed in: the menu is up with its rename dialog, which the user closes.
    void SignInAsNewGuest()
    {
        ASSERT_TRUE(FramesUntil([] { return ::LoginManager::Instance && Brisko::Core::WebSocketClient::IsConnectionOpen(); }))
            << "no login screen";
        ::LoginManager::Instance->LoginAsGuest();
        ASSERT_TRUE(FramesUntil([] {
            auto* menu = Menu::MenuManager::Instance.Get();
            return menu != nullptr && menu->changeNamePanel != nullptr && menu->changeNamePanel->IsShown();
        })) << "no rename dialog";
    }
    // From the tutorial match to the menu over its demo match.
    void SkipTheTutorialToTheMenu()
    {
        // A board alone does not tell the tutorial from the demo match, which runs behind the
        // menu; the menu's absence does.
        ASSERT_TRUE(FramesUntil([] {
            auto* controller = Managers::GameViewManager::Instance.Get();
            return controller != nullptr && controller->GameBoard() != nullptr && !Menu::MenuManager::Instance;
        })) << "no tutorial match";
        Managers::GameViewManager::Instance->SkipTutorial();
        ASSERT_TRUE(FramesUntil([] { return UI::EndMenu::Instance.Get() != nullptr; })) << "no end screen";
        UI::EndMenu::Instance->ExitGame();
        ASSERT_TRUE(FramesUntil([] {
            auto* controller = Managers::GameViewManager::Instance.Get();
            return Menu::MenuManager::Instance && controller != nullptr && controller->GameBoard() != nullptr;
        })) << "no demo match behind the menu";
    }

    // Each store is declared before the object that installs it, so it is built first and
    // destroyed last, and the installation never outlives its store.
    Engine::Storage::MemoryPreferences preferences;
    Engine::Storage::ScopedPreferences installedPreferences;
    Engine::Storage::MemoryProtectedStorage storage;
    Engine::Storage::ScopedProtectedStorage installedStorage;
};

TEST_F(FirstRunTest, AGuestRenamesPlaysTheTutorialSkipsItAndComesBackToTheMenu)
{
    ASSERT_TRUE(FramesUntil([] { return ::LoginManager::Instance && Brisko::Core::WebSocketClient::IsConnectionOpen(); }))
        << "no login screen";
    ::LoginManager::Instance->LoginAsGuest();

    // "e1" -> "e63" -> "Menu" -> "e62" -> the new user's rename dialog.
    ASSERT_TRUE(FramesUntil([] {
        auto* menu = Menu::MenuManager::Instance.Get();
        return menu != nullptr && menu->changeNamePanel != nullptr && menu->changeNamePanel->IsShown();
    })) << "no rename dialog";
    EXPECT_TRUE(Sent("e1"));
    EXPECT_TRUE(Sent("e62"));
    // The menu holds the panel by a more general type; the cast reaches the name field and gives
    // null if the scene wired another kind of panel.
    auto* rename = dynamic_cast<Menu::ChangeNamePanel*>(Menu::MenuManager::Instance->changeNamePanel);
    ASSERT_NE(rename, nullptr);
    // The field cleans what is typed as it is set, before the button: the hyphen is dropped and
    // the Persian seven becomes a Latin 7, so "Tanker-۷" turns into "Tanker7".
    rename->field->SetValue("Tanker-۷");
    EXPECT_EQ(rename->field->value(), "Tanker7");
    rename->ButtonChange();
    ASSERT_TRUE(FramesUntil([&] { return Account() != nullptr && Account()->DisplayName == "Tanker7"; })) << "no rename";

    // The tutorial road: the game scene under the menu, the menu unloaded, the tutorial match.
    ASSERT_TRUE(FramesUntil([] {
        auto* controller = Managers::GameViewManager::Instance.Get();
        return controller != nullptr && controller->GameBoard() != nullptr && !Menu::MenuManager::Instance;
    })) << "no tutorial match";
    Tutorial::TutorialManager* tutorial = nullptr;
    for (auto* object : World::Main().Objects())
        if (object->Name() == "Tutorial")
            tutorial = object->GetComponent<Tutorial::TutorialManager>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return tutorial->CurrentPanelIndex() == 0; }, 200)) << "no first panel";
    EXPECT_TRUE(tutorial->panels[0]->IsShown());

    // Skipped from the settings panel: the end is reported and stored.
    Managers::GameViewManager::Instance->SkipTutorial();
    ASSERT_TRUE(FramesUntil([&] { return Account()->IsTutorialCompleted; })) << "no e29";
    EXPECT_EQ(preferences.Get(Utilities::PreferenceKeys::Tutorial), 1);

    // The end screen's exit: the menu again, over a muted demo match.
    ASSERT_TRUE(FramesUntil([] { return UI::EndMenu::Instance.Get() != nullptr; }));
    UI::EndMenu::Instance->ExitGame();
    ASSERT_TRUE(FramesUntil([] {
        auto* controller = Managers::GameViewManager::Instance.Get();
        return Menu::MenuManager::Instance && controller != nullptr && controller->GameBoard() != nullptr;
    })) << "no demo match behind the menu";
    const auto& board = *Managers::GameViewManager::Instance->GameBoard();
    EXPECT_TRUE(std::all_of(board.Players.begin(), board.Players.end(), [](const auto& p) { return p->Ai; }))
        << "computer players only";
    // The demo keeps the level the login named, the tutorial's here, but it is no tutorial: its
    // overlay stays off and the tutorial is not reported again.
    Frames(100, 0.05);
    // Five seconds of the demo have passed by now. An object named Tutorial may be absent or
    // present, but a present one must be inactive.
    for (auto* object : World::Main().Objects()) {
        if (object->Name() == "Tutorial") {
            EXPECT_FALSE(object->ActiveSelf());
        }
    }
    // Counts over the listed sessions rather than the last alone; the single report is the skip's,
    // so the demo has added none.
    std::size_t reports = 0;
    for (Server::Session* session : server->Sessions())
        for (const auto& event : session->Received())
            reports += event.Name == "e29" ? 1 : 0;
    EXPECT_EQ(reports, 1U);
}

TEST_F(FirstRunTest, AtTheMenuTheGuestLinksItsNumberWithTheTextedCodeTypedInPersianDigits)
{
    SignInAsNewGuest();
    // Closed without a rename this time; the tutorial must follow all the same, as the next helper
    // waits for it.
    Menu::MenuManager::Instance->changeNamePanel->HidePanel();
    SkipTheTutorialToTheMenu();
    auto* link = dynamic_cast<Menu::PhoneNumberVerificationPanel*>(Menu::MenuManager::Instance->phoneNumberVerificationPanel);
    ASSERT_NE(link, nullptr);
    link->ShowPanel();
    // Spaces at both ends and Persian digits, as a person might type it: the panel trims, converts
    // the digits and puts +98 in place of the leading 0, giving +989123456789.
    link->phoneNumberInput->SetValue(" ۰۹۱۲۳۴۵۶۷۸۹ ");
    link->ContinueToVerification();
    ASSERT_TRUE(FramesUntil([&] { return link->verificationPanel->style.display != Engine::UI::Display::None; }))
        << "no code step";
    EXPECT_EQ(link->PhoneNumberToVerify(), "+989123456789");
    // The text message, as the local server's log gives it.
    const auto code = server->GetStore().Catalogue.PendingCode("+989123456789");
    // The lookup goes by the number with +98, so a value also shows that the server got the
    // normalised form.
    ASSERT_TRUE(code.has_value());
    // Strings and not chars, as a Persian digit takes two bytes in UTF-8. The ASCII digit less '0'
    // is the index: '7' gives entry 7, "۷".
    constexpr const char* PersianDigits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string persian;
    for (const char digit : *code)
        persian += PersianDigits[digit - '0'];
    link->verificationCodeInput->SetValue(persian);
    link->VerifyPhoneNumber();
    // The client's flag is awaited first, then the server's account is read; nothing in the test
    // closes the dialog itself.
    ASSERT_TRUE(FramesUntil([] { return ClientData::VerifiedPhoneNumber; })) << "no e64";
    EXPECT_EQ(Account()->PhoneNumber, "+989123456789");
    EXPECT_FALSE(link->IsShown()) << "the server's e64 closes the dialog";
}

} // namespace
