// The match controller on its hub: each event's log line and the calls it makes on the scene's
// targets, the checks on seat indices, the player actions it sends, the delayed steps.
#include "Match/Support/ControllerFixture.h"

#include "Engine/Storage/MemoryPreferences.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "Match/Views/TankView.h"
#include "Services/Utilities/PreferenceKeys.h"

#include <functional>

namespace {

using namespace Testing;
namespace DTO = GameCore::Shared::DTO;
using GameCore::Shared::PieceType;
using Managers::ClientEventManager;

// One row of the handler table: a set-up step, an event to raise, and the complete log lines and
// target calls it must cause. Both lists are compared whole and in order, so an extra or swapped
// call fails too.
struct HandlerCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::function<void(ControllerFixture&)> arrange;
    std::function<void(ClientEventManager&)> raise;
    std::vector<std::string> lines;
    Calls calls;
};
// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const HandlerCase& c, std::ostream* out) { *out << c.name; }

class HandlerTest : public ControllerFixture, public ::testing::WithParamInterface<HandlerCase> {
public:
    // Gives the fixture's seats to the cases' set-up steps.
    using ControllerFixture::controller;
    using ControllerFixture::seats;
};

// Turns an event and a record into a step the table can hold. The record is captured by value
// because the step runs long after the table was built.
template <class Record>
std::function<void(ClientEventManager&)> Raise(Engine::Core::Event<const Record&> ClientEventManager::*event, Record record)
{
    return [event, record](ClientEventManager& hub) { (hub.*event).Invoke(record); };
}
// The same for events declared in the base MatchEvents. A pointer to a base member is not
// converted during template deduction, so the overload above would not accept
// &Events::OnTurnChange.
template <class Record>
std::function<void(ClientEventManager&)> Raise(Engine::Core::Event<const Record&> GameCore::Shared::MatchEvents::*event,
                                               Record record)
{
    return [event, record](ClientEventManager& hub) { (hub.*event).Invoke(record); };
}
std::function<void(ControllerFixture&)> Nothing()
{
    return [](ControllerFixture&) {};
}
std::function<void(ControllerFixture&)> Controlled(int seat)
{
    // The cast holds because LogsItsLineAndCallsTheTargets hands its own HandlerTest to the step;
    // a step run with another fixture would break it. The cast is needed to reach the seats, which
    // HandlerTest makes public.
    return [seat](ControllerFixture& f) { static_cast<HandlerTest&>(f).seats[static_cast<std::size_t>(seat)]->UnderControl = true; };
}
// Sets which seat is the user's, which is separate from UnderControl. Cards and the extra cycle's
// colour go by this index, while the piece selection and the roll offer go by UnderControl.
std::function<void(ControllerFixture&)> UsersSeat(int seat)
{
    return [seat](ControllerFixture&) { ClientData::InGameIndex = seat; };
}
// Only the id is filled in, as it is the one part of a card that the log lines and recorded calls
// show.
DTO::CardData Card(int id)
{
    DTO::CardData card;
    card.Id = id;
    return card;
}

using Events = GameCore::Shared::MatchEvents;

// Each row gives name, set-up, event, log lines and calls. In the first, a turn change to seat 2
// with 30 seconds must clear the last turn's panels, dice and used cards before SetTurn(2) and
// TimerStart(30). A row with empty calls states that the event must leave the targets alone.
const HandlerCase handlerCases[] = {
    {"TurnChange", Nothing(), Raise(&Events::OnTurnChange, DTO::TurnChangeData{2, 30, {}}),
     {"HandleOnTurnChange | Player[2]"},
     {"Dice.DisableRollButton()", "Hud.SetTankSelectionPanel(False)", "DiceRoller.HideDices()", "Cards.DestroyUsedCards()",
      "Hud.SetSkipTurnButtonActive(False)", "Hud.SetTurn(2)", "Hud.TimerStopSound()", "Hud.TimerStart(30)"}},
    {"PieceSelectionOfTheUsersSeat", Controlled(1),
     Raise(&Events::OnPieceSelection, DTO::PieceSelectionData{1, {PieceType::RegularTank, PieceType::FastTank}}),
     {"HandleOnPieceSelection | Player[1], Options: [RegularTank,FastTank]"},
     {"Dice.DisableRollButton()", "Hud.SetTankSelectionPanel(True)"}},
    {"PieceSelectionOfAnotherSeat", Controlled(0),
     Raise(&Events::OnPieceSelection, DTO::PieceSelectionData{1, {PieceType::BigTank}}),
     {"HandleOnPieceSelection | Player[1], Options: [BigTank]"}, {}},
    {"DiceRollAvailableToTheUsersSeat", Controlled(3),
     Raise(&Events::OnDiceRollAvailable, DTO::DiceRollAvailableData{3, -1, 20}), {"HandleOnDiceRollAvailable | Player[3]"},
     {"Dice.EnableRollButton(rgb(0.4,0.5,1))", "Cards.EnableCards()", "Hud.TimerStart(20)", "Hud.SetChatMenActive(False)"}},
    {"DiceRollAvailableToAnotherSeatIsSilent", Controlled(0),
     Raise(&Events::OnDiceRollAvailable, DTO::DiceRollAvailableData{3, 4, 20}), {}, {}},
    {"DiceRollOfOneDie", Nothing(), Raise(&Events::OnDiceRoll, DTO::DiceRollData{0, 3, std::nullopt}),
     {"HandleOnDiceRoll | Dices: [3 , ]"}, {"Cards.DisableCards()", "Dice.RollDice(3, none)", "Hud.TimerStopSound()"}},
    {"FirstDiePlayed", Nothing(), Raise(&Events::OnDicePlayed, DTO::DicePlayedData{1, true}),
     {"HandleOnDicePlayed | Player=1, IsFirstDice=True)"},
     {"Dice.DisableRollButton()", "DiceRoller.DisableDiceFlashing(0)", "Hud.SetSkipTurnButtonActive(False)",
      "Hud.TimerStopSound()"}},
    {"SecondDiePlayed", Nothing(), Raise(&Events::OnDicePlayed, DTO::DicePlayedData{1, false}),
     {"HandleOnDicePlayed | Player=1, IsFirstDice=False)"},
     {"Dice.DisableRollButton()", "DiceRoller.DisableDiceFlashing(1)", "Hud.SetSkipTurnButtonActive(False)",
      "Hud.TimerStopSound()"}},
    {"RoundCompleted", Nothing(), Raise(&Events::OnRoundCompleted, DTO::RoundCompletedData{3}),
     {"HandleOnRoundCompleted | Player[3]"}, {}},
    {"TurnTimeout", Nothing(), Raise(&Events::OnTurnTimeout, DTO::TurnTimeoutData{1, 5, 12}),
     {"HandleOnTurnTimeout | Player[1]"}, {"TimesUp.Show(rgb(0.2,0.5,1), 5)", "Hud.UpdateGems(1, 12)"}},
    {"PauseTimeAdded", Nothing(), Raise(&Events::OnPauseTimeAdded, DTO::PauseTimeAddedData{2, 1.5f}),
     {"HandleOnPauseTimeAdded | Player[2], Time: 1.5"}, {"Hud.TimerAddPauseTime(1.5)"}},
    {"CardUsed", Nothing(), Raise(&Events::OnCardUsed, DTO::CardUsedData{0, 10, 20, Card(8)}),
     {"HandleOnCardUsed | Player[0], CardId: 8"},
     {"Cards.OnCardUsed(0, 8, 10)", "Hud.UpdateGems(0, 20)", "Dice.DisableRollButton()", "Cards.DisableCards()"}},
    {"Chat", Nothing(), Raise(&Events::OnChat, DTO::ChatData{2, "سلام", 3}), {"HandleOnChat | Player[2], Chat: سلام"},
     {"Hud.ShowChat(2, سلام, 3)"}},
    {"SetChatItemsSplitsStickers", Nothing(),
     [](ClientEventManager& hub) { hub.OnSetChatItems.Invoke({"سلام", "s_star", "gg", "s_cry"}); }, {"HandleOnSetChatItems"},
     {"Hud.SetChatItems([سلام,gg], [s_star,s_cry])"}},
    {"CardsForTheUsersSeat", UsersSeat(1), Raise(&Events::OnAddCards, DTO::AddCardsData{1, {Card(8), Card(5), Card(7)}}),
     {"HandleOnAddCards | Card: [8,5,7]"},
     {"Cards.CreateCard(8, True)", "Cards.CreateCard(5, True)", "Cards.CreateCard(7, True)"}},
    {"CardsForAnotherSeat", UsersSeat(1), Raise(&Events::OnAddCards, DTO::AddCardsData{2, {Card(8)}}),
     {"HandleOnAddCards | Card: [8]"}, {}},
    {"TurnSkipInTheColourOfTheTurn", [](ControllerFixture& f) { static_cast<HandlerTest&>(f).controller->CurrentPlayerTurn = 2; },
     [](ClientEventManager& hub) { hub.OnTurnSkip.Invoke(); }, {"HandleOnTurnSkip"}, {"Skipped.Show(rgb(0.3,0.5,1))"}},
    {"ExtraCycleInTheUsersColour", UsersSeat(0), [](ClientEventManager& hub) { hub.OnExtraTargetCycleAdded.Invoke(); }, {},
     {"ExtraCycle.Show(rgb(0.1,0.5,1))", "Hud.AddExtraCycle()"}},
    {"ExtraCycleWithoutAUsersSeat", Nothing(), [](ClientEventManager& hub) { hub.OnExtraTargetCycleAdded.Invoke(); }, {},
     {"Hud.AddExtraCycle()"}},
    {"GameEnded", UsersSeat(0), Raise(&Events::OnGameEnded, DTO::GameEndedData{{{0, "Ali", "Default"}, {1, "Sara", "Default"}}}),
     {"HandleOnGameEnded | Winner: Player[Ali]"}, {"Dice.DisableRollButton()", "Hud.TimerStart(0)"}},
    // Seat indices outside the scene's four seats: the line, a warning, and nothing else.
    {"TurnChangeOfSeatMinusOne", Nothing(), Raise(&Events::OnTurnChange, DTO::TurnChangeData{-1, 30, {}}),
     {"HandleOnTurnChange | Player[-1]"}, {}},
    {"TimeoutOfSeatSeven", Nothing(), Raise(&Events::OnTurnTimeout, DTO::TurnTimeoutData{7, 5, 12}),
     {"HandleOnTurnTimeout | Player[7]"}, {}},
    {"ChatOfSeatMinusOne", Nothing(), Raise(&Events::OnChat, DTO::ChatData{-1, "x", 3}), {"HandleOnChat | Player[-1], Chat: x"}, {}},
    {"CardUsedBySeatFour", Nothing(), Raise(&Events::OnCardUsed, DTO::CardUsedData{4, 10, 20, Card(8)}),
     {"HandleOnCardUsed | Player[4], CardId: 8"}, {}},
    {"DiceRollAvailableToSeatMinusOne", Nothing(), Raise(&Events::OnDiceRollAvailable, DTO::DiceRollAvailableData{-1, 0, 20}),
     {}, {}},
};

TEST_P(HandlerTest, LogsItsLineAndCallsTheTargets)
{
    const HandlerCase& c = GetParam();
    c.arrange(*this);
    // Cleared after the set-up so that only the event's own lines are compared. The recorded calls
    // are not cleared, so a set-up step must not cause any.
    log.Clear();
    c.raise(*hub);
    EXPECT_EQ(ClientLines(), c.lines);
    EXPECT_EQ(targets.calls, c.calls);
    // Holds for the rows with seats outside the table as well: a bad index may warn but must not
    // end in an error.
    EXPECT_TRUE(ClientLines(Engine::Core::LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Handlers, HandlerTest, ::testing::ValuesIn(handlerCases),
                         [](const auto& info) { return std::string(info.param.name); });

using GameViewManagerTest = ControllerFixture;

TEST_F(GameViewManagerTest, TheTurnPointerFollowsTheTurnsTankAndHidesAtATimeout)
{
    auto& tank = Engine::Core::GameObject::Create("Tank").AddComponent<Views::TankView>();
    // The pointer's target is the tank of the seat whose turn it is, so the seat needs its tank
    // before the turn change is raised.
    seats[2]->Piece = &tank;
    hub->OnTurnChange.Invoke(DTO::TurnChangeData{2, 30, {}});
    EXPECT_EQ(controller->CurrentPlayerTurn, 2);
    EXPECT_EQ(controller->turnPointer->Target(), &tank.gameObject());
    EXPECT_TRUE(controller->turnPointer->gameObject().ActiveSelf());
    hub->OnTurnTimeout.Invoke(DTO::TurnTimeoutData{2, 0, 0});
    EXPECT_FALSE(controller->turnPointer->gameObject().ActiveSelf());
    // Seat 3 has no tank. The target must become null here, or the pointer would go on following
    // seat 2's tank.
    hub->OnTurnChange.Invoke(DTO::TurnChangeData{3, 30, {}});
    EXPECT_EQ(controller->turnPointer->Target(), nullptr) << "a seat without a tank";
}

TEST_F(GameViewManagerTest, AFailingHandlerIsLoggedAndTheRaiseGoesOn)
{
    targets.hud.fail = true;
    int later = 0;
    // Subscribed after the controller, so it runs only if the controller's failure stays inside
    // its own handler. The returned subscription is kept in a variable to last through the raise.
    auto after = hub->OnTurnChange.Subscribe([&](const DTO::TurnChangeData&) { ++later; });
    ASSERT_NO_THROW(hub->OnTurnChange.Invoke(DTO::TurnChangeData{1, 30, {}}));
    EXPECT_EQ(later, 1) << "the subscriber after the controller still ran";
    // By the order in the TurnChange row, SetTankSelectionPanel is the first call on the Hud. A
    // single error line naming it shows that the handler stops there and does not try the later
    // Hud calls.
    EXPECT_EQ(ClientLines(Engine::Core::LogLevel::Error),
              (std::vector<std::string>{"HandleOnTurnChange | Hud.SetTankSelectionPanel failed"}));
}

TEST_F(GameViewManagerTest, TheEndScreenOpensTwoAndAHalfSecondsAfterTheEnd)
{
    hub->OnGameEnded.Invoke(DTO::GameEndedData{{{2, "Sara", "Default"}}});
    EXPECT_TRUE(controller->isEnded);
    // Nine frames of 0.25 s are 2.25 s, so the menu is still closed; the tenth reaches 2.5 s.
    // Quarter seconds add up exactly in binary, so no rounding moves the limit.
    Frames(9, 0.25);
    EXPECT_TRUE(targets.Starting("EndMenu").empty());
    Frame(0.25);
    EXPECT_EQ(targets.Starting("EndMenu"), (Calls{"EndMenu.ShowMenu(Sara)"}));
}

TEST_F(GameViewManagerTest, AfterTheEndTheRollPanelIsNotOfferedAgain)
{
    // Without the end of the match this seat would be offered the roll, as in the
    // DiceRollAvailableToTheUsersSeat row, so the empty result below comes from isEnded.
    seats[0]->UnderControl = true;
    hub->OnGameEnded.Invoke(DTO::GameEndedData{{{1, "Sara", "Default"}}});
    targets.calls.clear();
    hub->OnDiceRollAvailable.Invoke(DTO::DiceRollAvailableData{0, 0, 20});
    EXPECT_TRUE(targets.Starting("Dice.Enable").empty());
}

struct SkipButtonCase {
    const char* name;
    bool canSkip;
    int rollingSeat;
    // Must be a multiple of 0.25 up to 3, because the test compares it for equality with the time
    // at the end of each quarter-second frame. Empty means the turn does not change.
    std::optional<double> turnChangeAfter; // seconds after the roll
    bool shown;
};
void PrintTo(const SkipButtonCase& c, std::ostream* out) { *out << c.name; }

class SkipButtonTest : public ControllerFixture, public ::testing::WithParamInterface<SkipButtonCase> {};

TEST_P(SkipButtonTest, ShowsTwoSecondsAfterTheUsersRollUnlessTheTurnMovedOn)
{
    const SkipButtonCase& c = GetParam();
    // Set on the shared settings object before the roll, as the handler reads the rule from there.
    GameCore::Shared::GameSettings::Instance().CanSkipTurn = c.canSkip;
    ClientData::InGameIndex = 0;
    hub->OnDiceRoll.Invoke(DTO::DiceRollData{c.rollingSeat, 2, 5});
    // Twelve quarters cover 3 s, one more than the button's delay. With 1.0 in turnChangeAfter the
    // turn moves on after the fourth frame, while the button is still waiting.
    for (int quarter = 1; quarter <= 12; ++quarter) {
        Frame(0.25);
        if (c.turnChangeAfter && quarter * 0.25 == *c.turnChangeAfter)
            hub->OnTurnChange.Invoke(DTO::TurnChangeData{1, 30, {}});
        // The seventh quarter ends at 1.75 s, the last frame before the two seconds are up.
        if (quarter == 7) {
            EXPECT_EQ(std::count(targets.calls.begin(), targets.calls.end(), "Hud.SetSkipTurnButtonActive(True)"), 0)
                << "not before 2 s";
        }
    }
    // Only the True calls are counted, since a turn change also hides the button with a False
    // call. The count must be exactly one, so showing it twice fails as well.
    EXPECT_EQ(std::count(targets.calls.begin(), targets.calls.end(), "Hud.SetSkipTurnButtonActive(True)"), c.shown ? 1 : 0);
}

// Each row after the first changes one condition of the first, so each reason for keeping the
// button hidden is tested alone.
const SkipButtonCase skipButtonCases[] = {
    {"UsersRoll", true, 0, std::nullopt, true},
    {"TurnMovedOnFirst", true, 0, 1.0, false},
    {"AnotherSeatsRoll", true, 1, std::nullopt, false},
    {"SkippingNotAllowed", false, 0, std::nullopt, false},
};
INSTANTIATE_TEST_SUITE_P(SkipButton, SkipButtonTest, ::testing::ValuesIn(skipButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- player actions ----

struct ActionCase {
    const char* name;
    int turn;
    // Order matters: every seat listed is played here, and the last one also becomes the user's
    // own seat. An empty list leaves the match without a user's seat.
    std::vector<int> controlled;
    std::function<void(Managers::GameViewManager&)> act;
    // The exact JSON texts of the actions, in order. Empty means nothing may be sent.
    std::vector<std::string> sent;
};
void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.name; }

class PlayerActionTest : public ControllerFixture, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(PlayerActionTest, LeavesOnlyForTheTurnsSeatWhenItIsPlayedHere)
{
    const ActionCase& c = GetParam();
    for (int seat : c.controlled)
        seats[static_cast<std::size_t>(seat)]->UnderControl = true;
    // The user's own seat is the last person's seat, as at match start.
    if (!c.controlled.empty()) {
        ClientData::InGameId = std::to_string(c.controlled.back());
        ClientData::InGameIndex = c.controlled.back();
    }
    // The turn comes before the offer, and the offer always holds two pieces, so an index of 0 or
    // 1 is valid for SelectPiece.
    hub->OnTurnChange.Invoke(DTO::TurnChangeData{c.turn, 30, {}});
    hub->OnPieceSelection.Invoke(DTO::PieceSelectionData{c.turn, {PieceType::BigTank, PieceType::FastTank}});
    // Recording starts after the set-up, so the list holds only what the row's own step sends.
    RecordActions();
    c.act(*controller);
    EXPECT_EQ(actions, c.sent);
}

// In a local match of seats 0 and 2 the user's seat is 2, yet on seat 0's turn PlayDice is sent
// for seat 0: dice follow the turn. Chat on another seat's turn falls back to the user's seat.
// SelectPiece(1) picks FastTank, the second offer, and a repeat sends nothing; 2 and -1 lie just
// outside the offer.
const ActionCase actionCases[] = {
    {"ThrowDice", 1, {1}, [](auto& m) { m.ThrowDice(); }, {R"({"PlayerIndex":1,"Action":0})"}},
    {"ThrowDiceForAComputersTurn", 1, {0}, [](auto& m) { m.ThrowDice(); }, {}},
    {"PlayDiceOfTheSecondPersonOfALocalMatch", 2, {0, 2}, [](auto& m) { m.PlayDice(true); },
     {R"({"PlayerIndex":2,"Action":2,"IsFirstDice":true})"}},
    {"PlayDiceOfTheFirstPersonOfALocalMatch", 0, {0, 2}, [](auto& m) { m.PlayDice(false); },
     {R"({"PlayerIndex":0,"Action":2,"IsFirstDice":false})"}},
    {"SelectPieceOnce", 1, {1}, [](auto& m) { m.SelectPiece(1); m.SelectPiece(1); },
     {R"({"PlayerIndex":1,"Action":1,"PieceType":2})"}},
    {"SelectPieceOutsideTheOffer", 1, {1}, [](auto& m) { m.SelectPiece(2); m.SelectPiece(-1); }, {}},
    {"SkipTurn", 3, {3}, [](auto& m) { m.SkipTurn(); }, {R"({"PlayerIndex":3,"Action":4})"}},
    {"SkipAnotherSeatsTurn", 3, {1}, [](auto& m) { m.SkipTurn(); }, {}},
    {"UseCard", 1, {1}, [](auto& m) { m.UseCard(8); }, {R"({"PlayerIndex":1,"Action":5,"CardId":8})"}},
    {"UseCardOnAnotherSeatsTurn", 0, {1}, [](auto& m) { m.UseCard(8); }, {}},
    {"ChatOnOwnTurn", 2, {0, 2}, [](auto& m) { m.SendChat("gg"); }, {R"({"PlayerIndex":2,"Action":3,"Message":"gg"})"}},
    {"ChatOnAnotherSeatsTurnLeavesFromTheUsersSeat", 3, {1}, [](auto& m) { m.SendChat("سلام"); },
     {R"({"PlayerIndex":1,"Action":3,"Message":"سلام"})"}},
    {"ChatWithoutAUsersSeat", 3, {}, [](auto& m) { m.SendChat("x"); }, {}},
};
INSTANTIATE_TEST_SUITE_P(PlayerActions, PlayerActionTest, ::testing::ValuesIn(actionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameViewManagerTest, AThrowMarksTheRequestSentAndAPlayedDieStopsTheTaps)
{
    seats[1]->UnderControl = true;
    hub->OnTurnChange.Invoke(DTO::TurnChangeData{1, 30, {}});
    // Drops the calls made by the turn change, leaving those of the throw and the played die.
    targets.calls.clear();
    controller->ThrowDice();
    EXPECT_TRUE(targets.roller.RequestSent);
    controller->PlayDice(true);
    EXPECT_EQ(targets.Starting("Clicks"), (Calls{"Clicks.DisableClickDetection()"}));
}

TEST_F(GameViewManagerTest, TheRewardsAreShownAndTheCoinsKept)
{
    // Declared before its installation, so it outlives it when the scope is left in reverse order.
    Engine::Storage::MemoryPreferences preferences;
    Engine::Core::ScopedInstall<Engine::Storage::Preferences> installed(preferences);
    controller->ShowEndGameRewards(DTO::GameEndedRewardsData{120, 30, std::nullopt});
    EXPECT_EQ(preferences.Get(Utilities::PreferenceKeys::RewardedCoins), 120);
    // A result without coins must store 0; otherwise the 120 of the earlier match would still
    // stand as this one's reward.
    controller->ShowEndGameRewards(DTO::GameEndedRewardsData{std::nullopt, 30, std::nullopt});
    EXPECT_EQ(preferences.Get(Utilities::PreferenceKeys::RewardedCoins), 0);
    EXPECT_EQ(targets.Starting("EndMenu"), (Calls{"EndMenu.ShowRewards(120)", "EndMenu.ShowRewards(none)"}));
}

TEST_F(GameViewManagerTest, DiceAreSelectableOnlyWhileNoTankMoves)
{
    EXPECT_TRUE(controller->IsDiceSelectable()) << "no tanks at all";
    auto& tank = Engine::Core::GameObject::Create("Tank").AddComponent<Views::TankView>();
    seats[3]->Piece = &tank;
    EXPECT_TRUE(controller->IsDiceSelectable());
    // Seat 3 is not the one whose turn it is, as no turn has been raised, so a moving tank on any
    // such seat blocks the dice.
    tank.IsMoving = true;
    EXPECT_FALSE(controller->IsDiceSelectable());
}

TEST_F(GameViewManagerTest, DisposingReleasesTheHubTheSeatAndTheController)
{
    ClientData::InGameIndex = 2;
    // Both instances are checked before disposal, so that the null results afterwards mean they
    // were released and not that they were never set.
    EXPECT_EQ(Managers::GameViewManager::Instance.Get(), controller);
    EXPECT_EQ(ClientEventManager::Instance.Get(), hub);
    controller->DisposeGame();
    EXPECT_EQ(Managers::GameViewManager::Instance.Get(), nullptr);
    EXPECT_EQ(ClientData::InGameIndex, -1);
    // The hub is destroyed during the next frame, after which the plain pointer would dangle. The
    // handle can still be asked whether its object is alive.
    Engine::Core::Ref<ClientEventManager> hubHandle = hub;
    Frame();
    EXPECT_FALSE(hubHandle.Alive());
    EXPECT_EQ(ClientEventManager::Instance.Get(), nullptr);
    EXPECT_EQ(Engine::Core::World::Main().Find("GameViewManager"), nullptr);
}

} // namespace
