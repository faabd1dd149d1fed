// The account dialogs and the menu's wait panel and coin burst, on the manual clock with their
// elements in a document of their own.
#include "Engine/Core/World.h"
#include "Engine/Platform/InputState.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/TextField.h"
#include "Engine/UI/UiDocument.h"
#include "GameCore/Shared/DTO/AccountRecords.h"
#include "GameCore/Shared/DTO/ChallengeRecords.h"
#include "Link/ClientData.h"
#include "Match/AddFilled.h"
#include "Menu/ChallengeRequestPanel.h"
#include "Menu/ChangeAvatarPanel.h"
#include "Menu/ChangeNamePanel.h"
#include "Menu/ProfileView.h"
#include "Menu/UI/CoinsEffect.h"
#include "Menu/UI/MatchmakingPanel.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Engine::Core::GameObject;
using Engine::UI::Button;
using Engine::UI::Display;
using Engine::UI::Element;
using Engine::UI::Label;

// Gives each test a document to build its panels in. The panels are components in the world, but
// the elements they point to belong to the document, and this split decides the order of the
// clean-up.
class AccountPanelsTest : public Testing::EngineFixture {
protected:
    ~AccountPanelsTest() override
    {
        // The body of the destructor runs before the members are destroyed, so the panels go while
        // the elements they point to still exist. The lines after it empty static data that would
        // otherwise reach the next test.
        Engine::Core::World::Main().Reset();
        ClientData::Clear();
        Menu::ProfileView::LastMessageSelected.reset();
    }
    // Creates an object with one component and hands that component to the caller's function,
    // which sets the element pointers a scene would normally provide.
    template <class T, class Fill>
    T& Add(const char* name, Fill&& fill)
    {
        return Match::AddFilled<T>(GameObject::Create(name), std::forward<Fill>(fill));
    }
    static bool Shown(const Element* element) { return element->style.display != Display::None; }

    Engine::UI::UiDocument document;
    // Bound to the document above, so it must stay declared after it.
    Element& root = document.Root();
};

// ---- rename ----

struct FilterCase {
    const char* typed;
    const char* kept;
};
// GoogleTest finds this function by its name and argument types and uses it to print the parameter
// in its messages.
void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.typed; }

class NameFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(NameFilterTest, KeepsOnlyTheCharactersANameMayHold)
{
    EXPECT_EQ(Menu::ChangeNamePanel::FilterName(GetParam().typed), GetParam().kept);
}

// Persian digits 1 to 9 become ASCII, zeros of both kinds and the hyphen are dropped, and blanks
// and underscores stay. The last row has its literal in two pieces because a hex escape takes
// every hex digit after it, so the A of Ali would become part of \xFE.
const FilterCase filterCases[] = {
    {"Ali\u06F1\u06F2\u06F3", "Ali123"}, // Persian digits become ASCII
    {"Ali0", "Ali"},                     // no zero
    {"Ali\u06F0", "Ali"},                // no Persian zero either
    {"Ali-Reza", "AliReza"},
    {"a b_c", "a b_c"},
    {"\u0698\u0627\u0644\u0647", "\u0627\u0644\u0647"},              // ژاله: no zhe
    {"\u0639\u0644\u064A\u0643", "\u0639\u0644"},                    // Arabic yeh and kaf go
    {"\u0645\u0631\u06CC\u200C\u0645", "\u0645\u0631\u06CC\u0645"}, // the zero-width non-joiner goes
    {"\xFF\xFE" "Ali\xC3", "Ali"},                                     // broken UTF-8 is dropped
};
INSTANTIATE_TEST_SUITE_P(Names, NameFilterTest, ::testing::ValuesIn(filterCases));

class RenameTest : public AccountPanelsTest {
protected:
    RenameTest()
    {
        panel = &Add<Menu::ChangeNamePanel>("Rename", [&](Menu::ChangeNamePanel& p) {
            // Set first, because the other elements are added through it.
            p.root = &root.Add<Element>("Rename");
            p.field = &p.root->Add<Engine::UI::TextField>("Field");
            p.alreadyTakenError = &p.root->Add<Element>("Taken");
            p.changeButton = &p.root->Add<Button>("change", "Change");
            p.backButton = &p.root->Add<Button>("back", "Back");
        });
    }
    Menu::ChangeNamePanel* panel = nullptr;
};

TEST_F(RenameTest, EditsAreFilteredTheUnchangedNameClosesAndATakenNameReopensTheField)
{
    panel->ShowPanel("Ali", false);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(panel->backButton->Interactable());
    // SetValue announces the change and so runs the filter: the hyphen goes and the Persian seven
    // becomes 7. SetValueWithoutNotify, used below, puts a text in the field without that step.
    panel->field->SetValue("Ali-\u06F7");
    EXPECT_EQ(panel->field->value(), "Ali7");

    // Blanks around the opening name: no request, the dialog closes.
    panel->field->SetValueWithoutNotify("  Ali ");
    panel->ButtonChange();
    EXPECT_FALSE(panel->IsShown());

    panel->ShowPanel("Ali", true);
    // Nothing but blanks counts as no name: the dialog stays open and the button can still be
    // used.
    panel->field->SetValueWithoutNotify("   ");
    panel->ButtonChange();
    EXPECT_TRUE(panel->IsShown()) << "a blank name is not sent";
    EXPECT_TRUE(panel->changeButton->Interactable());

    panel->field->SetValueWithoutNotify("Reza");
    // A new name locks both the button and the field until a reply comes.
    panel->ButtonChange();
    EXPECT_FALSE(panel->changeButton->Interactable());
    EXPECT_TRUE(panel->field->isReadOnly);
    // True means the name is taken: the dialog stays, the field can be edited again and keeps the
    // refused name for the user to change.
    panel->OnChangeNameResponse("Reza", true);
    EXPECT_TRUE(Shown(panel->alreadyTakenError));
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(panel->field->isReadOnly);
    EXPECT_EQ(panel->field->value(), "Reza");
    // Set with notice on purpose, since it is the change event that hides the mark.
    panel->field->SetValue("Reza2");
    EXPECT_FALSE(Shown(panel->alreadyTakenError)) << "an edit hides the taken mark";
    panel->OnChangeNameResponse("Reza2", false);
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(RenameTest, ALostReplyUnlocksTheFieldAfterThreeSeconds)
{
    Frame(); // the world's first frame only starts its clock
    panel->ShowPanel("Ali", true);
    panel->field->SetValueWithoutNotify("Reza");
    panel->ButtonChange();
    // The lock is looked at after 2.9 s and again after 3.1 s, a frame to each side of the limit,
    // so small rounding of the clock does not matter.
    Frames(29, 0.1);
    EXPECT_FALSE(panel->changeButton->Interactable());
    Frames(2, 0.1);
    EXPECT_TRUE(panel->changeButton->Interactable());
    EXPECT_FALSE(panel->field->isReadOnly);
}

// ---- profile ----

class ProfileTest : public AccountPanelsTest {
protected:
    ProfileTest()
    {
        // Makes id 7 the user's own profile; the tests use 8 and 9 for other players.
        ClientData::Id = 7;
        view = &Add<Menu::ProfileView>("Profile", [&](Menu::ProfileView& v) {
            v.container = &root.Add<Element>("Container");
            v.panel = &v.container->Add<Element>("Card");
            v.nameText = &v.panel->Add<Label>("", "Name");
            v.levelText = &v.panel->Add<Label>("", "Level");
            v.rankText = &v.panel->Add<Label>("", "Rank");
            v.xpImage = &v.panel->Add<Engine::UI::Image>("Xp");
            v.avatarImage = &v.panel->Add<Engine::UI::Image>("Avatar");
            // Goes over the addresses of the pointer fields, so that each of the view's buttons
            // gets an element of its own.
            for (Button** button : {&v.buttonClose, &v.buttonChallenge, &v.buttonReport, &v.buttonLogout, &v.buttonLink,
                                    &v.buttonEditName, &v.buttonEditAvatar})
                *button = &v.panel->Add<Button>("", "Button");
            v.loadingPanel = &v.container->Add<Element>("Loading");
        });
    }
    static GameCore::Shared::DTO::ViewProfileResponseDto Profile(std::int64_t id, int rank)
    {
        return {id, "Player" + std::to_string(id), rank, "Default", 4, 50};
    }
    Menu::ProfileView* view = nullptr;
};

TEST_F(ProfileTest, TheLoadingStateEndsWithTheReplyTheCloseButtonOrTheTimeout)
{
    view->LoadProfile(8);
    EXPECT_TRUE(view->Loading());
    EXPECT_TRUE(Shown(view->loadingPanel));
    // The placeholders replace whatever the last profile left, so old numbers are not shown during
    // the wait.
    EXPECT_EQ(view->rankText->text, "--");
    EXPECT_EQ(view->levelText->text, "-");
    view->OnButtonClose();
    EXPECT_FALSE(view->Loading()) << "closing gives the wait up";
    EXPECT_FALSE(view->IsShown());

    view->LoadProfile(8);
    // The wait lasts through 99 frames of 0.1 s and is over two frames later, which puts the limit
    // at about ten seconds.
    Frames(99, 0.1);
    EXPECT_TRUE(view->Loading());
    Frames(2, 0.1);
    EXPECT_FALSE(view->Loading()) << "a reply that never comes";
    EXPECT_FALSE(view->IsShown());

    view->LoadProfile(8);
    view->ViewProfile(Profile(8, 12));
    EXPECT_FALSE(view->Loading());
    EXPECT_FALSE(Shown(view->loadingPanel));
    EXPECT_EQ(view->rankText->text, "12");
    // Profile() ends with 50, which fills half of the bar.
    EXPECT_FLOAT_EQ(view->xpImage->fillAmount, 0.5f);
}

// One profile to view and what must come of it: the text for the rank, whether the buttons of
// one's own profile show, and whether the link button does.
struct ProfileCase {
    const char* name;
    std::int64_t userId;
    int rank;
    bool verifiedPhone;
    const char* rankShown;
    bool own, link;
};
void PrintTo(const ProfileCase& c, std::ostream* out) { *out << c.name; }

// The parameter comes in through WithParamInterface because ProfileTest already brings the
// GoogleTest base class with it.
class ProfileButtonsTest : public ProfileTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileButtonsTest, OwnAndOtherProfilesOfferTheirButtons)
{
    const ProfileCase& c = GetParam();
    ClientData::VerifiedPhoneNumber = c.verifiedPhone;
    view->ViewProfile(Profile(c.userId, c.rank));
    EXPECT_EQ(view->rankText->text, c.rankShown);
    EXPECT_EQ(Shown(view->buttonEditName), c.own);
    EXPECT_EQ(Shown(view->buttonEditAvatar), c.own);
    EXPECT_EQ(Shown(view->buttonLogout), c.own);
    EXPECT_EQ(Shown(view->buttonLink), c.link);
    // Challenge and report are the reverse of the own-profile buttons, so the two groups are not
    // seen together.
    EXPECT_EQ(Shown(view->buttonChallenge), !c.own);
    EXPECT_EQ(Shown(view->buttonReport), !c.own);
}

// A rank of 0 or below is shown as two dashes. The link button needs both an own profile and an
// unverified phone: the second row fails on the phone, the third on the profile.
const ProfileCase profileCases[] = {
    {"OwnUnverified", 7, 3, false, "3", true, true},
    {"OwnVerified", 7, 0, true, "--", true, false},
    {"OtherRankedNegative", 8, -3, false, "--", false, false},
};
// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Profiles, ProfileButtonsTest, ::testing::ValuesIn(profileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, AChallengeIsOncePerPlayerAndAReportNeedsALineOfThatPlayer)
{
    view->ViewProfile(Profile(8, 1));
    view->OnButtonChallenge();
    EXPECT_FALSE(view->buttonChallenge->Interactable());
    view->ViewProfile(Profile(9, 1));
    EXPECT_TRUE(view->buttonChallenge->Interactable()) << "another player may be challenged";
    // Coming back to player 8 shows that the view remembers whom it challenged; a button merely
    // switched off would have been on again after player 9.
    view->ViewProfile(Profile(8, 1));
    EXPECT_FALSE(view->buttonChallenge->Interactable());

    // A line of player 9 selected, then player 8's profile reported: nothing goes, the line is used up.
    Menu::ProfileView::LastMessageSelected = Menu::ProfileView::ChatLine{9, "bad words"};
    view->OnButtonReport();
    // The line is cleared even though nothing was sent, so it cannot be attached to a later
    // report.
    EXPECT_FALSE(Menu::ProfileView::LastMessageSelected.has_value());
}

// ---- challenge card ----

TEST_F(AccountPanelsTest, TheChallengeCardSlidesInCountsDownAndSlidesOut)
{
    auto& card = Add<Menu::ChallengeRequestPanel>("Challenge", [&](Menu::ChallengeRequestPanel& p) {
        p.panel = &root.Add<Element>("Card");
        p.nameText1 = &p.panel->Add<Label>("", "Name1");
        p.nameText2 = &p.panel->Add<Label>("", "Name2");
        p.timerImage = &p.panel->Add<Engine::UI::Image>("Timer");
    });
    // Before any challenge the card already waits at its hidden place.
    EXPECT_FLOAT_EQ(card.AnchoredX(), Menu::ChallengeRequestPanel::HiddenX);
    GameCore::Shared::DTO::ChallengeRequestNotificationDto challenge;
    challenge.SenderId = 8;
    challenge.SenderName = "Reza";
    challenge.ExpiryTime = 10;
    card.ShowChallengeRequest(challenge);
    EXPECT_EQ(card.nameText1->text, "Reza");
    EXPECT_EQ(card.nameText2->text, "Reza");
    // One second of the ten has gone and the slide in must be over.
    Frames(10, 0.1);
    EXPECT_NEAR(card.AnchoredX(), Menu::ChallengeRequestPanel::ShownX, 0.5);
    Frames(40, 0.1);
    // At 5 s of 10 the image is half filled. The tolerance of 0.02 stands for 0.2 s, or two
    // frames.
    EXPECT_NEAR(card.timerImage->fillAmount, 0.5f, 0.02f);
    // This brings the total to 10.2 s, just past the end; the five frames after it leave half a
    // second for the slide out.
    Frames(52, 0.1);
    EXPECT_LE(card.TimeLeft(), 0);
    Frames(5, 0.1);
    EXPECT_NEAR(card.AnchoredX(), Menu::ChallengeRequestPanel::HiddenX, 0.5) << "out at the end of its time";
}

#ifndef NDEBUG
// Built only where NDEBUG is not defined, that is, in debug builds.
TEST_F(AccountPanelsTest, KeyPShowsATestChallengeExceptWhileTyping)
{
    Engine::Platform::InputState input;
    // Puts this test's input state in place for as long as the object lives, so the key events
    // applied below reach the card.
    const Engine::Platform::ScopedInputState installedInput(input);
    auto& field = root.Add<Engine::UI::TextField>("Name");
    auto& card = Add<Menu::ChallengeRequestPanel>("Challenge", [&](Menu::ChallengeRequestPanel& p) {
        p.panel = &root.Add<Element>("Card");
        p.nameText1 = &p.panel->Add<Label>("", "Name1");
        // The card needs the document to find out whether a text field has the focus.
        p.document = &document;
    });
    // Presses P for one frame and lets go for the next. Without the release, the second call would
    // find the key still down and not see a new press.
    const auto press = [&] {
        input.BeginFrame();
        input.Apply(Engine::Platform::InputEvent{Engine::Platform::KeyEvent{Engine::Platform::Key::P, true}});
        Frame(0.02);
        input.BeginFrame();
        input.Apply(Engine::Platform::InputEvent{Engine::Platform::KeyEvent{Engine::Platform::Key::P, false}});
        Frame(0.02);
    };
    document.Focus(&field);
    press();
    EXPECT_EQ(card.nameText1->text, "") << "a P typed into a field raises no card";
    document.Focus(nullptr);
    press();
    EXPECT_EQ(card.nameText1->text, "Test");
    // Two frames of 0.02 s run inside press, so up to 0.04 s may already be gone.
    EXPECT_NEAR(card.TimeLeft(), 10, 0.05);
}
#endif

// ---- avatar chooser ----

TEST_F(AccountPanelsTest, TheChooserSelectsTheCurrentAvatarAndSendsNothingBeforeAList)
{
    ClientData::Avatar = "Default";
    auto& chooser = Add<Menu::ChangeAvatarPanel>("Avatars", [&](Menu::ChangeAvatarPanel& p) {
        p.root = &root.Add<Element>("Chooser");
        p.loading = &p.root->Add<Element>("Loading");
        p.selectedAvatarImage = &p.root->Add<Engine::UI::Image>("Selected");
        p.avatarsParent = &p.root->Add<Element>("Grid");
        // Stands in for a scene prefab: it builds one cell inside the given parent and returns
        // pointers to the parts the chooser has to fill.
        p.avatarItemPrefab = [](Element& parent) {
            auto& cell = parent.Add<Element>("Cell");
            return Menu::ChangeAvatarPanel::ItemElements{&cell, &cell.Add<Engine::UI::Image>("Avatar"), &cell.Add<Element>("Ring")};
        };
    });
    chooser.ShowPanel();
    EXPECT_TRUE(Shown(chooser.loading));
    // No list has come yet, so there is nothing selected that could be sent.
    chooser.Submit();
    EXPECT_FALSE(chooser.SelectedAvatar().has_value()) << "no avatar, so no e5";

    // The second argument sets the selection, not the avatar stored in ClientData, which is still
    // Default here.
    chooser.SetAvatars({"Default", "Desert Fox", "Ice Breaker"}, "Desert Fox");
    EXPECT_FALSE(Shown(chooser.loading));
    ASSERT_EQ(chooser.Items().size(), 3U);
    EXPECT_EQ(chooser.SelectedAvatar(), "Desert Fox");
    // Read in list order, so the comparison shows both that Desert Fox has its ring and that no
    // other cell does.
    std::vector<bool> rings;
    for (const auto& item : chooser.Items())
        rings.push_back(Shown(item->selectionRing));
    EXPECT_EQ(rings, (std::vector<bool>{false, true, false}));
    chooser.Items()[2]->OnItemClick();
    EXPECT_EQ(chooser.SelectedAvatar(), "Ice Breaker");
    chooser.SetAvatars({"Default"}, "Default");
    // One child, not four: the three old cells must be gone from the grid as well as from the
    // items.
    EXPECT_EQ(chooser.avatarsParent->Children().size(), 1U) << "a new list replaces the cells";
}

// ---- matchmaking and coins ----

TEST_F(AccountPanelsTest, TheWaitCountsRealSecondsAndStartsAgainAtEachShowing)
{
    EXPECT_EQ(UI::MatchmakingPanel::FormatTime(75), "01:15");
    // 3661 s are 61 minutes and 1 second; 61 wraps to 1 and the hour is not shown.
    EXPECT_EQ(UI::MatchmakingPanel::FormatTime(3600 + 61), "01:01") << "the minutes wrap after 59";
    auto& wait = Add<UI::MatchmakingPanel>("Matchmaking", [&](UI::MatchmakingPanel& p) {
        p.root = &root.Add<Element>("Wait");
        p.timerText = &p.root->Add<Label>("", "Timer");
    });
    Frame(); // the world's first frame only starts its clock
    wait.ShowPanel();
    EXPECT_EQ(wait.timerText->text, "00:00");
    // 750 frames of 0.1 s are 75 s, the same value as in the first format check.
    Frames(750, 0.1);
    EXPECT_EQ(wait.timerText->text, "01:15");
    wait.HidePanel();
    Frame(); // the world's first frame only starts its clock
    wait.ShowPanel();
    // The 75 s of the first showing must not carry over.
    EXPECT_EQ(wait.timerText->text, "00:00");
}

// An amount to show, the number of coin elements expected for it and how far from the start they
// may spread. An amount of 100 still gives only 30 coins.
struct BurstCase {
    int amount;
    int coins;
    float radius;
};
void PrintTo(const BurstCase& c, std::ostream* out) { *out << c.amount; }

class CoinBurstTest : public AccountPanelsTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(CoinBurstTest, CoinsComeTwoHundredthsApartSpreadWithinTheRadiusAndFlyToTheCounter)
{
    const BurstCase& c = GetParam();
    // The burst starts at the first point and its coins end at the second.
    const Engine::Core::Vector2 from{500, 900}, counter{900, 80};
    auto& effect = Add<UI::CoinsEffect>("Coins", [&](UI::CoinsEffect& e) {
        e.coinsParent = &root;
        // The return type is written out because a lambda without it would return the element by
        // value, not the one in the document.
        e.coinPrefab = [](Element& parent) -> Element& { return parent.Add<Element>("Coin"); };
        e.coinsUi = [counter] { return std::optional{counter}; };
    });
    effect.ShowEffect(from, c.amount);
    // Each coin is looked at while it holds its place between its spread and its flight.
    std::vector<int> looks(static_cast<std::size_t>(c.coins));
    for (int frame = 0; frame < 60; ++frame) {
        Frame(0.02);
        const double now = (frame + 1) * 0.02;
        // After the first frame at most one coin may exist, after ten frames at most ten, and
        // never more than the full number.
        EXPECT_LE(static_cast<int>(effect.Coins().size()), std::min(c.coins, frame + 1)) << "one coin each 0.02 s";
        for (std::size_t i = 0; i < effect.Coins().size(); ++i) {
            // Coin i comes i * 0.02 s after the first: at 0.6 s coin 10 is 0.4 s old and falls in
            // the window below. The last of 30 comes at 0.58 s and is in its window from 0.93 to
            // 1.13 s, within the 1.2 s of the loop.
            const double age = now - static_cast<double>(i) * 0.02;
            if (age < 0.35 || age > 0.55)
                continue;
            const auto at = UI::CoinsEffect::CoinCentre(*effect.Coins()[i]);
            // Half a unit is added for rounding.
            EXPECT_LE(std::hypot(at.x - from.x, at.y - from.y), c.radius + 0.5f) << "coin " << i;
            ++looks[i];
        }
    }
    EXPECT_EQ(static_cast<int>(effect.Coins().size()), c.coins);
    for (int seen : looks)
        EXPECT_GT(seen, 0);
    // Two more seconds let the last coins finish their flight. They are then hidden but still
    // listed, so their final place can be read.
    Frames(100, 0.02);
    for (const Element* coin : effect.Coins()) {
        EXPECT_FALSE(Shown(coin));
        const auto at = UI::CoinsEffect::CoinCentre(*coin);
        EXPECT_NEAR(at.x, counter.x, 0.5f);
        EXPECT_NEAR(at.y, counter.y, 0.5f);
    }
}

const BurstCase burstCases[] = {{5, 5, 122.5f}, {100, 30, 135}};
INSTANTIATE_TEST_SUITE_P(Bursts, CoinBurstTest, ::testing::ValuesIn(burstCases),
                         [](const auto& info) { return "Amount" + std::to_string(info.param.amount); });

} // namespace
