// The tutorial overlay of the real game scene over the local "Tutorial" match: which panel
// follows which hub event and tap, what the end of the match leaves behind, and a panel's picture.
#include "Match/Support/MatchSceneFixture.h"

#include "Engine/Platform/InputState.h"
#include "Engine/Storage/Preferences.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Support/ScenePicture.h"
#include "Match/Tutorial/TutorialManager.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Support/PixelProbes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Testing;
using GameCore::Shared::GameSettings;
using Tutorial::TutorialManager;

// Runs the scene's real overlay while the other targets stay recorders, so a test can read both
// the panels and the calls made on the dice.
class TutorialTest : public MatchSceneFixture {
protected:
    TutorialTest()
    {
        // The overlay's object is off until the tutorial starts.
        for (Engine::Core::GameObject* object : Engine::Core::World::Main().Objects())
            if (object->Name() == "Tutorial")
                tutorial = object->GetComponent<TutorialManager>();
        // A constructor can't use gtest's fatal assertions, so a throw stops the test before the
        // null pointer is dereferenced below.
        if (tutorial == nullptr)
            throw std::logic_error("the game scene has no tutorial overlay");
        // The scene's overlay takes the slot back from the recorder.
        slot.emplace(*tutorial);
        // The multiplier is a global that starting the tutorial changes. A known value here lets
        // the skip test check that exactly this one comes back.
        GameSettings::GameSpeedMultiplier = SpeedBefore;
    }
    // Runs after a failed assertion too, so the tutorial's speed does not leak into later tests.
    ~TutorialTest() override { GameSettings::GameSpeedMultiplier = 0.58f; }

    void StartTutorial() { controller->StartTutorial(); }

    // One frame in which the primary pointer goes down.
    void Tap()
    {
        input.BeginFrame();
        input.Apply(Engine::Platform::InputEvent{
            Engine::Platform::PointerEvent{Engine::Platform::PointerEvent::Kind::Down, {270, 480}, 0, true}});
        Frame(0.02);
        // The release gets a frame of its own, so the pointer is up again when Tap returns and a
        // second Tap is a new press.
        input.BeginFrame();
        input.Apply(Engine::Platform::InputEvent{
            Engine::Platform::PointerEvent{Engine::Platform::PointerEvent::Kind::Up, {270, 480}, 0, false}});
        Frame(0.02);
    }
    // The index is not checked: it must lie within panels, so -1 for "no panel" may not be passed.
    [[nodiscard]] bool Shown(int index) const { return tutorial->panels[static_cast<std::size_t>(index)]->IsShown(); }
    [[nodiscard]] std::vector<int> ShownPanels() const
    {
        // Indices come out in ascending order, so comparing with {1} proves both that panel 1
        // shows and that no other does.
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(tutorial->panels.size()); ++i)
            if (Shown(i))
                shown.push_back(i);
        return shown;
    }
    // Action(3) gives {"Action":3,"WaitTime":0}, the text form in which a round's actions travel
    // in OnRoundPlayed.
    static std::string Action(int kind) { return "{\"Action\":" + std::to_string(kind) + ",\"WaitTime\":0}"; }

    static constexpr float SpeedBefore = 0.58f;
    TutorialManager* tutorial = nullptr;
    // Optional because the registration needs the component that the constructor body looks up
    // first. As a member of the derived class it ends before the base fixture is torn down.
    std::optional<Match::Targets::TutorialManager::Registration> slot;
};

TEST_F(TutorialTest, InitializeQuickensTheMatchHoldsItsStartAndShowsTheFirstPanelFourSecondsIn)
{
    StartTutorial();
    const auto& board = controller->GameBoard();
    ASSERT_TRUE(board);
    EXPECT_FLOAT_EQ(GameSettings::GameSpeedMultiplier, TutorialManager::SpeedMultiplier);
    EXPECT_EQ(board->GameSettings->RoundTime, 600);
    EXPECT_FLOAT_EQ(board->GameSettings->GameStartingTime, 999);
    // The player holds a round time of its own, so the changed settings alone would not show that
    // it was updated.
    EXPECT_FLOAT_EQ(board->Players.front()->RoundTime, 600);
    // 39 frames of 0.1 s reach 3.9 s, just short of the four seconds; the two after them reach 4.1
    // s, which leaves room for rounding on both sides.
    Frames(39, 0.1);
    EXPECT_EQ(tutorial->CurrentPanelIndex(), -1);
    Frames(2, 0.1);
    EXPECT_EQ(ShownPanels(), std::vector<int>{0});
    // The board still waits on its start; the tap on panel 0 ends the wait and hides the panel.
    EXPECT_TRUE(targets.Starting("Dice.EnableRollButton").empty());
    Tap();
    EXPECT_TRUE(ShownPanels().empty());
    ASSERT_TRUE(PlayFast([&] { return !targets.Starting("Dice.EnableRollButton").empty(); }, 30))
        << "the match began after the tap";
    EXPECT_EQ(ShownPanels(), std::vector<int>{1}) << "the first roll brings panel 1";
}

// One rule of the overlay: from a panel, after some rounds, in whose round, an event leads to a
// panel, perhaps after a while, and perhaps with the roll offered or held back.
enum class Kind { DiceRollAvailable, DiceRoll, RoundPlayed, TurnChangeToLocal, TurnChangeToOther, CardUsed, Tap };
struct RuleCase {
    const char* name;
    int from;
    int roundsBefore;
    bool ownRound;
    Kind event;
    int actionKind; // of the round played; -1 for none
    float wait;     // seconds after which the change shows
    // Differs from shown because a hidden panel keeps its index: RollAfterOneRound ends with index
    // 1 and no panel visible.
    int index;      // CurrentPanelIndex afterwards
    std::vector<int> shown;
    // The roll panel's last call afterwards ("Dice.EnableRollButton" offers the roll,
    // "Dice.DisableRollButton" holds it back), after the controller's own; "" when the event
    // says nothing of it; nullptr when no call may come at all.
    const char* lastDiceCall;
};
// gtest finds this by argument-dependent lookup and prints the row's name in a failure instead of
// its raw bytes.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class TutorialRuleTest : public TutorialTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(TutorialRuleTest, AnEventOrATapLeadsToItsPanel)
{
    const RuleCase& c = GetParam();
    StartTutorial();
    auto& board = *controller->GameBoard();
    // The earlier rounds are played before ShowPanel, so the row starts on its own panel whatever
    // these rounds brought up.
    for (int i = 0; i < c.roundsBefore; ++i)
        hub->OnRoundPlayed.Invoke({});
    if (c.from >= 0)
        tutorial->ShowPanel(c.from);
    // The seats are 0 and 1, so 1 minus the local index is the opponent.
    board.CurrentPlayerIndex = c.ownRound ? ClientData::InGameIndex : 1 - ClientData::InGameIndex;
    // Must follow the setup, or dice calls made while the match started would count as answers to
    // the event.
    targets.calls.clear();
    switch (c.event) {
    case Kind::DiceRollAvailable: hub->OnDiceRollAvailable.Invoke({}); break;
    case Kind::DiceRoll: hub->OnDiceRoll.Invoke({}); break;
    case Kind::RoundPlayed:
        // The action under test stands second, behind one of kind 0, so a rule that read only the
        // first entry would miss it.
        hub->OnRoundPlayed.Invoke(c.actionKind < 0 ? GameCore::Shared::RoundActionTexts{}
                                                   : GameCore::Shared::RoundActionTexts{Action(0), Action(c.actionKind)});
        break;
    case Kind::TurnChangeToLocal:
    case Kind::TurnChangeToOther: {
        GameCore::Shared::DTO::TurnChangeData change;
        // The event names its seat independently of the board: TurnToOtherSeatOnCards has the
        // local seat on the board and the other one here, and panel 3 stays.
        change.PlayerIndex = c.event == Kind::TurnChangeToLocal ? ClientData::InGameIndex : 1 - ClientData::InGameIndex;
        hub->OnTurnChange.Invoke(change);
        break;
    }
    case Kind::CardUsed: hub->OnCardUsed.Invoke({}); break;
    case Kind::Tap: Tap(); break;
    }
    const auto playFor = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.05f)
            Frame(0.05);
    };
    if (c.wait > 0) {
        // Looks shortly before and shortly after the due time: a wait of 2 s is checked at about
        // 1.8 s, still on the old panel, and again at about 2.2 s.
        playFor(c.wait * 0.9f);
        EXPECT_EQ(tutorial->CurrentPanelIndex(), c.from) << "too early";
        playFor(c.wait * 0.2f);
    } else {
        Frame(0.01);
    }
    EXPECT_EQ(tutorial->CurrentPanelIndex(), c.index);
    EXPECT_EQ(ShownPanels(), c.shown);
    std::vector<std::string> dice;
    // Arguments are cut off so that colours don't matter, and throws are left out because they say
    // nothing of whether the roll is offered.
    for (const auto& call : targets.Starting("Dice."))
        if (!call.starts_with("Dice.RollDice"))
            dice.push_back(call.substr(0, call.find('(')));
    // The null check comes first because the next branch reads the first character, which is 0 for
    // "" and so skips the check.
    if (c.lastDiceCall == nullptr)
        EXPECT_TRUE(dice.empty());
    else if (*c.lastDiceCall != 0) {
        ASSERT_FALSE(dice.empty());
        EXPECT_EQ(dice.back(), c.lastDiceCall);
    }
}

constexpr int Damage = 2, Destroy = 3, Cycle = 10;
// SixthOwnRound, for example, plays five rounds, shows panel 2, then plays a sixth in the local
// seat's round without actions; two seconds later panel 3 shows alone.
const RuleCase ruleCases[] = {
    {"TapWithoutPanel", -1, 0, true, Kind::Tap, -1, 0, -1, {}, nullptr},
    {"RollAvailableOnWelcome", 0, 0, true, Kind::DiceRollAvailable, -1, 0, 1, {1}, ""},
    {"RollAvailableAtSixthRound", 2, 6, true, Kind::DiceRollAvailable, -1, 0, 4, {4}, "Dice.DisableRollButton"},
    {"RollAfterOneRound", 1, 1, true, Kind::DiceRoll, -1, 0, 1, {}, ""},
    {"RollBeforeAnyRound", 1, 0, true, Kind::DiceRoll, -1, 0, 1, {1}, ""},
    {"DestroyInOwnRound", 1, 0, true, Kind::RoundPlayed, Destroy, 0, 2, {2}, ""},
    {"DestroyInOpponentsRound", 1, 0, false, Kind::RoundPlayed, Destroy, 0, 1, {1}, ""},
    {"SixthOwnRound", 2, 5, true, Kind::RoundPlayed, -1, 2, 3, {3}, ""},
    {"LapInOwnRound", 5, 0, true, Kind::RoundPlayed, Cycle, 0, 6, {6}, ""},
    {"LapInOpponentsRound", 5, 0, false, Kind::RoundPlayed, Cycle, 0, 5, {5}, ""},
    {"SecondLapInOwnRound", 7, 0, true, Kind::RoundPlayed, Cycle, 0, 8, {8}, ""},
    {"DamageInOpponentsRound", 6, 0, false, Kind::RoundPlayed, Damage, 1, 7, {7}, ""},
    {"TurnToLocalSeatOnCards", 3, 0, true, Kind::TurnChangeToLocal, -1, 0, 4, {4}, "Dice.DisableRollButton"},
    {"TurnToOtherSeatOnCards", 3, 0, true, Kind::TurnChangeToOther, -1, 0, 3, {3}, ""},
    {"CardUsed", 4, 0, true, Kind::CardUsed, -1, 0, 5, {5}, ""},
    {"TapOnPanelFiveInOwnTurn", 5, 0, true, Kind::Tap, -1, 0, 5, {}, "Dice.EnableRollButton"},
    {"TapOnPanelFiveInOpponentsTurn", 5, 0, false, Kind::Tap, -1, 0, 5, {}, nullptr},
    {"TapOnPanelWithoutSkip", 4, 0, true, Kind::Tap, -1, 0, 4, {4}, nullptr},
};
// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Rules, TutorialRuleTest, ::testing::ValuesIn(ruleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, SkippingTheTutorialStoresItsEndGivesTheSpeedBackAndLetsGoOfTheHub)
{
    StartTutorial();
    Frames(41, 0.1);
    ASSERT_EQ(tutorial->CurrentPanelIndex(), 0);
    controller->SkipTutorial();
    ASSERT_TRUE(PlayFast([&] { return controller->isEnded; }, 30));
    EXPECT_EQ(Engine::Storage::Preferences::Current().Get(Utilities::PreferenceKeys::Tutorial), 1);
    EXPECT_FLOAT_EQ(GameSettings::GameSpeedMultiplier, SpeedBefore) << "later matches play at their own speed";
    // On panel 0 this event would otherwise lead to panel 1, as RollAvailableOnWelcome shows, so
    // an index still at 0 proves the overlay no longer listens.
    hub->OnDiceRollAvailable.Invoke({});
    EXPECT_EQ(tutorial->CurrentPanelIndex(), 0) << "no hub event reaches the tutorial after the end";
}

TEST_F(TutorialTest, ThePanelShowsItsPersianLessonOverTheBoard)
{
    std::string error;
    // The context is opened before the renderer and declared ahead of it, so it also outlives it.
    auto context = OpenOffscreen(ScreenSize, error);
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    ASSERT_TRUE(renderer) << error;
    StartTutorial();
    Frames(41, 0.1);
    Engine::Scene3D::SceneRenderer scene;
    const auto withPanel = DrawScene(scene, *renderer, atlas, ScreenSize);
    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(folder);
    ASSERT_EQ(Engine::Platform::WritePng(withPanel, folder / "tutorial-panel-0.png"), "");
    // No frame runs between the two pictures, so the hidden panel is what sets them apart.
    tutorial->HideCurrentPanel();
    const auto without = DrawScene(scene, *renderer, atlas, ScreenSize);
    // The card covers the upper middle of the screen and leaves the roll panel below it alone.
    int changedTop = 0, changedBottom = 0;
    // Every fourth pixel each way is compared. At 540 by 960 that makes 16200 samples in each
    // half, so 1500 asks for a little over nine percent of the upper one.
    for (int y = 0; y < ScreenSize.height; y += 4)
        for (int x = 0; x < ScreenSize.width; x += 4)
            if (withPanel.At(x, y) != without.At(x, y))
                ++(y < ScreenSize.height / 2 ? changedTop : changedBottom);
    EXPECT_GT(changedTop, 1500);
    EXPECT_EQ(changedBottom, 0);
}

} // namespace
