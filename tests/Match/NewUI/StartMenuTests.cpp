// The offline start panel on the real game scene: the seat counters keep 2 to 4 seats, the level
// choice lists the levels, a start builds one local match and a second press builds none.
#include "Match/GameSceneFixture.h"

#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "GameCore/GameBoard.h"
#include "Match/NewUI/StartMenu.h"
#include "Match/UI/NotificationPopups.h"
#include "Match/Targets/EndScreen.h"

namespace {

using namespace Testing;

// Loads the scene with its start panel and steps it until the panel has its fields. Each test then
// presses the panel's own controls or shows a popup of the same scene.
class StartPanelScene : public GameSceneFixture {
protected:
    StartPanelScene()
    {
        Match::RegisterGameScene(Engine::Core::World::Main(), {.screen = ScreenSize, .startPanel = true});
        Engine::Core::World::Main().LoadScene(Match::GameSceneName);
        // Waits at most five frames. A constructor cannot hold a fatal assertion, so the tests
        // that use the panel check for it themselves.
        for (int i = 0; i < 5 && (!NewUI::StartMenu::Instance || !NewUI::StartMenu::Instance->PlayersField()); ++i)
            Frame();
    }
    // Dereferences the instance unchecked, so assert that the panel exists before calling it.
    NewUI::StartMenu& Menu() { return *NewUI::StartMenu::Instance.Get(); }
};

TEST_F(StartPanelScene, CountersKeepTwoToFourSeats)
{
    ASSERT_TRUE(NewUI::StartMenu::Instance);
    auto& players = *Menu().PlayersField();
    auto& bots = *Menu().BotsField();
    EXPECT_EQ(players.GetValue(), 1);
    EXPECT_EQ(bots.GetValue(), 1);

    // One press and the counts expected after it. The steps build on each other, so their order
    // matters. The limit is on the sum of both counters, not on each: at 2 + 2 either plus is
    // refused, while 0 + 2 is allowed.
    struct Step {
        UI_Toolkit::CustomElements::ValueField* field;
        bool plus;
        int playersAfter, botsAfter;
    };
    const Step steps[] = {
        {&players, false, 1, 1}, // 0 + 1: refused
        {&bots, false, 1, 1},    // 1 + 0: refused
        {&players, true, 2, 1},
        {&bots, true, 2, 2},
        {&players, true, 2, 2}, // 3 + 2: refused
        {&bots, true, 2, 2},    // 2 + 3: refused
        {&players, false, 1, 2},
        {&players, false, 0, 2}, // computer players only
    };
    for (const Step& step : steps) {
        step.plus ? step.field->Plus() : step.field->Minus();
        // Both counters are read after every press, so a press that also moved the other one would
        // fail.
        EXPECT_EQ(players.GetValue(), step.playersAfter);
        EXPECT_EQ(bots.GetValue(), step.botsAfter);
    }
}

TEST_F(StartPanelScene, LevelsAreTheChoicesAndOneStartBuildsOneMatch)
{
    ASSERT_TRUE(NewUI::StartMenu::Instance);
    auto* dropdown = Menu().LevelDropdown();
    ASSERT_NE(dropdown, nullptr);
    const auto& levels = GameCore::Shared::LevelManager::Levels();
    ASSERT_EQ(dropdown->choices.size(), levels.size());
    // The first level is chosen from the start, so a match can be started without touching the
    // list.
    EXPECT_EQ(dropdown->value(), levels.front().LevelName);
    dropdown->SetValue("SMALL Comet");

    int started = 0;
    auto subscription = Menu().onGameStart.Subscribe([&] { ++started; });
    Menu().StartButton()->Clicked.Invoke();
    auto* controller = Managers::GameViewManager::Instance.Get();
    ASSERT_NE(controller, nullptr);
    const auto board = controller->GameBoard();
    ASSERT_TRUE(board);
    // The counters were left at one person and one computer player, hence two.
    EXPECT_EQ(board->Players.size(), 2u);

    // The second press must neither raise the event again nor replace the board, so the same board
    // is expected and not just an equal one.
    Menu().StartButton()->Clicked.Invoke();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(controller->GameBoard(), board);
}

TEST_F(StartPanelScene, APopupShownAgainStaysOnForItsWholeClip)
{
    // The slot hands out a target interface. The cast yields null if something other than the
    // scene's own popup sits in it, which the assert catches.
    auto* popup = dynamic_cast<UI::TimeoutNotificationPopup*>(Match::Targets::TimesUpPopup::Get());
    ASSERT_NE(popup, nullptr);
    const float clip = popup->ClipLength();
    // The second show comes one second after the first, so the clip must be longer than that for
    // the two to overlap.
    ASSERT_GT(clip, 1.0f);

    // A count of 0 hides the gems area, while the later show with 3 brings it back with the text
    // -3.
    popup->Show(Engine::Core::Color{1, 0, 0, 1}, 0);
    EXPECT_TRUE(popup->IsOn());
    EXPECT_EQ(popup->gemsArea->style.display, Engine::UI::Display::None);
    Frames(60); // one second
    popup->Show(Engine::Core::Color{0, 0, 1, 1}, 3);
    EXPECT_NE(popup->gemsArea->style.display, Engine::UI::Display::None);
    EXPECT_EQ(popup->gemsText->text, "-3");
    // Past the end of the first show's clip, inside the second's.
    Frames(static_cast<int>((clip - 1.0f) * 60) + 6);
    EXPECT_TRUE(popup->IsOn());
    Frames(60);
    EXPECT_FALSE(popup->IsOn());
}

} // namespace
