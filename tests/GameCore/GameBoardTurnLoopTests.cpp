// The match's announcement, the turn loop with its round timer, the end of the match and the
// board's lifetime.

#include "GameCore/Claimables.h"
#include "GameCore/Shared/Models/Cards.h"
#include "MatchFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Testing;
using GameCore::Shared::Models::CardId;
using Names = std::vector<std::string>;

namespace {

// Plays matches on a clock that the tests move by hand and checks which events come out, in which
// order and at what time. StartGame announces the match and waits, after which turns follow one
// another from the scheduler; RunTimersFor and RunUntil are what let those waits end. Other tests
// skip the loop and call CheckGameEnd, ForceEndGame or StartNewRound on a prepared board. The
// recorded events and logs belong to the fixture and outlive a board, so tests that build several
// boards clear them in between.
class TurnLoopTests : public MatchFixture {
protected:
    // Runs the timers until the event has been raised `count` times (or an hour of game time).
    void RunUntil(const std::string& name, int count = 1)
    {
        // Counts everything recorded since the last clear, not since this call: asking for 2 after
        // one such event has been recorded waits for one more. If the record already holds enough,
        // no time passes.
        RunTimersUntil([&] { return events.Count(name) >= count; });
    }
};

TEST_F(TurnLoopTests, LapTargetOfALevelWithoutItsOwnIsComputedOnceAndKept)
{
    struct Case {
        int tiles;
        int laps;
    };
    for (const Case c : {Case{28, 3}, Case{36, 2}, Case{20, 3}}) {
        // With nullopt the level has no lap target and StartGame must work one out from the number
        // of tiles: 28 give 3 laps, 36 give 2. The result is kept in the level and sent with the
        // announcement, and both are checked to agree.
        Build({.Tiles = c.tiles, .TotalCycles = std::nullopt});
        board->StartGame();
        EXPECT_EQ(level->TotalCycles, c.laps) << c.tiles << " tiles";
        EXPECT_EQ(events.Payloads<Dto::GameData>("OnServerInitialize").at(0).Level.TotalCycles, c.laps);
        board.reset();
        events.Clear();
    }
}

TEST_F(TurnLoopTests, AnnouncesTheMatchThenWaitsBeforeTheFirstTurn)
{
    Build({.Seats = 3, .Cards = {CardId::RangedShot, CardId::Barricade}});
    board->StartGame();
    // The announcement comes first and is followed by one OnAddCards for each of the three seats,
    // all before any time has passed.
    EXPECT_EQ(events.Names(), (Names{"OnServerInitialize", "OnAddCards", "OnAddCards", "OnAddCards"}));
    const auto cards = events.Payloads<Dto::AddCardsData>("OnAddCards");
    EXPECT_EQ(cards.at(2).PlayerIndex, 2);
    EXPECT_EQ(cards.at(2).Cards.size(), 2u);
    EXPECT_TRUE(events.Payloads<Dto::GameData>("OnServerInitialize").at(0).Settings.contains("PrizeBoxDrops"));

    // The start wait ends between 2.95 and 3.05 seconds, so the first step must show no turn and
    // the second must show it.
    RunTimersFor(2.95);
    EXPECT_EQ(events.Count("OnTurnChange"), 0);
    EXPECT_EQ(board->GameStatus, GameCore::GameStatus::Initialized);
    RunTimersFor(0.1);
    EXPECT_EQ(board->GameStatus, GameCore::GameStatus::Started);
    // Without a tank and with a single tank type, the seat gets one at once; it may throw once the
    // spawn has been shown.
    events.raised.erase(events.raised.begin(), events.raised.begin() + 4);
    EXPECT_EQ(events.Names(), (Names{"OnTurnChange", "OnRoundPlayed", "OnPieceSelected", "OnPauseTimeAdded"}));
    // The spawn is shown for 1.856 + 0.928 = 2.784 seconds. Starting at about 3 seconds it ends
    // near 5.784; this step stops at 5.734 and the next at 5.934.
    RunTimersFor(1.856 + 0.928 - 0.1);
    EXPECT_EQ(events.Count("OnDiceRollAvailable"), 0);
    RunTimersFor(0.2);
    EXPECT_EQ(events.Count("OnDiceRollAvailable"), 1);
}

TEST_F(TurnLoopTests, CancellingTheStartWaitStartsTheFirstTurnAtOnce)
{
    Build();
    board->StartGame();
    RunTimersFor(1);
    board->CancelStartingDelay();
    EXPECT_EQ(events.Count("OnTurnChange"), 0) << "the turn starts from the scheduler, not inside the call";
    const auto before = clock.UtcNow();
    // Running for zero seconds still carries out work that is already due, so the turn starts
    // without the clock moving.
    RunTimersFor(0);
    EXPECT_EQ(events.Count("OnTurnChange"), 1);
    EXPECT_EQ(clock.UtcNow(), before);
}

TEST_F(TurnLoopTests, StartGameNeedsTwoPlayersAndDoesNothingOnceEndedOrDisposed)
{
    Build({.Seats = 1});
    // Caught by hand because the text of the exception is checked as well as its type.
    try {
        board->StartGame();
        FAIL() << "started with one player";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Invalid pieces count");
    }
    EXPECT_TRUE(events.raised.empty());

    Build();
    board->Dispose();
    board->StartGame();
    Build();
    Tank(0, 0);
    board->ForceEndGame(0);
    // The forced end raises an event of its own, which must not count against the start that
    // follows.
    events.Clear();
    board->StartGame();
    // Well beyond the start wait of about 3 seconds, so a match that had started after all would
    // show itself.
    RunTimersFor(30);
    EXPECT_TRUE(events.raised.empty());
}

TEST_F(TurnLoopTests, TimeoutsCostGemsBeforeTheThrowAndCutTheRoundTimeDownToTheMinimum)
{
    Build();
    Tank(0, 0, 37);
    Tank(1, 4, 0);
    board->StartGame();
    // Seat 0 lets its time run out four times in a row; seat 1 as well.
    RunUntil("OnTurnChange", 9);
    const auto timeouts = events.Payloads<Dto::TurnTimeoutData>("OnTurnTimeout");
    // The seats alternate, so the ninth turn change opens seat 0's fifth turn, with four timeouts
    // of each seat behind it.
    ASSERT_GE(timeouts.size(), 8u);
    // Each pair is the penalty and the gems left, a fifth of the gems held with the fraction cut:
    // 37 loses 7, 30 loses 6, 24 loses 4 (from 4.8) and 20 loses 4.
    const std::vector<std::pair<int, int>> seat0{{7, 30}, {6, 24}, {4, 20}, {4, 16}};
    for (std::size_t i = 0; i < seat0.size(); ++i) {
        // Seat 0 times out first and the seats take turns, so its timeouts are the even entries.
        EXPECT_EQ(timeouts[2 * i].PlayerIndex, 0);
        EXPECT_EQ(timeouts[2 * i].PenaltyGems, seat0[i].first) << "timeout " << i;
        EXPECT_EQ(timeouts[2 * i].GemsAfter, seat0[i].second) << "timeout " << i;
    }
    std::vector<float> times;
    for (const auto& change : events.Payloads<Dto::TurnChangeData>("OnTurnChange"))
        if (change.PlayerIndex == 0)
            times.push_back(change.Time);
    // Each timeout in a row takes 5 seconds off the seat's next turn until 5 is reached, where it
    // stays: the fourth timeout no longer shortens the fifth turn.
    EXPECT_EQ(times, (std::vector<float>{20, 15, 10, 5, 5}));

    // Each timeout comes before the next turn's change.
    const auto names = events.Names();
    const auto firstTimeout = std::find(names.begin(), names.end(), "OnTurnTimeout");
    EXPECT_EQ(*(firstTimeout + 1), "OnTurnChange");
}

TEST_F(TurnLoopTests, APatchedPenaltyPercentageTakesAtMostTheGemsHeldAndStaysWithinAnInt)
{
    constexpr int most = std::numeric_limits<int>::max();
    struct Case {
        int gems, percentage;
        int penalty, after;
    };
    // In every row the gems after are the gems before minus the penalty. 1000 % of 37 would be 370
    // but is held at 37. A negative percentage gives gems instead: -100 % of 37 is a penalty of
    // -37 and leaves 74. In the row of 2000000000 gems at the most negative percentage the gift
    // stops at 147483647, which brings the gems exactly to the largest int.
    const Case cases[] = {
        {37, 20, 7, 30},
        {37, 100, 37, 0},
        {37, 1000, 37, 0},
        {37, most, 37, 0},
        {2000000000, most, 2000000000, 0},
        {37, -100, -37, 74},
        {2000000000, -most, 2000000000 - most, most},
        {0, most, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gems << " gems at " << c.percentage << " %");
        settings->TimeoutPenaltyGemPercentage = c.percentage;
        Build();
        // RunUntil below counts recorded events; a timeout left from the previous case would make
        // it return before this board had run at all.
        events.Clear();
        Tank(0, 0, c.gems);
        Tank(1, 4);
        board->StartGame();
        RunUntil("OnTurnTimeout");
        const auto timeout = events.Payloads<Dto::TurnTimeoutData>("OnTurnTimeout").at(0);
        EXPECT_EQ(timeout.PenaltyGems, c.penalty);
        EXPECT_EQ(timeout.GemsAfter, c.after);
        EXPECT_EQ(Seat(0).Piece->Gems, c.after);
    }
}

TEST_F(TurnLoopTests, ATimeoutAfterTheThrowCostsNoGems)
{
    Build();
    Tank(0, 0, 37);
    Tank(1, 4);
    board->StartGame();
    RunUntil("OnDiceRollAvailable");
    // The dice are thrown but never played. The turn still times out and the event is still
    // raised, only with a penalty of 0.
    board->RollDice(0);
    RunUntil("OnTurnTimeout");
    const auto timeout = events.Payloads<Dto::TurnTimeoutData>("OnTurnTimeout").at(0);
    EXPECT_EQ(timeout.PenaltyGems, 0);
    EXPECT_EQ(timeout.GemsAfter, 37);
    EXPECT_FALSE(Seat(0).FirstDice) << "dice still held are dropped at the turn end";
}

TEST_F(TurnLoopTests, ASharedLeadAddsALapAndTheNextTestUsesTheRaisedTarget)
{
    Build({.TotalCycles = 1});
    Tank(0, 0, 10);
    Tank(1, 4, 10);
    Seat(0).TotalCycles = 1;
    Seat(1).TotalCycles = 1;
    // Both seats have the one lap needed and 10 gems each, so there is no single leader and the
    // target rises from 1 to 2 laps.
    EXPECT_FALSE(board->CheckGameEnd());
    EXPECT_EQ(board->ExtraTargetCycles, 1);
    EXPECT_EQ(events.Names(), (Names{"OnExtraTargetCycleAdded"}));
    // The tie is unchanged, but it is now measured against 2 laps, which nobody has; otherwise
    // every further test would add another lap.
    EXPECT_FALSE(board->CheckGameEnd());
    EXPECT_EQ(events.raised.size(), 1u) << "nobody has two laps yet";

    // Seat 1 now meets the raised target and leads with 11 gems to 10, so the match can end.
    Seat(1).TotalCycles = 2;
    Seat(1).Piece->Gems = 11;
    EXPECT_TRUE(board->CheckGameEnd());
    EXPECT_TRUE(Logged("CheckGameEnd | Game Ended. Winner: Seat 1"));
    const auto ended = events.Payloads<Dto::GameEndedData>("OnGameEnded").at(0);
    EXPECT_EQ(ended.OrderedPlayers.at(0).Index, 1);
    EXPECT_EQ(ended.OrderedPlayers.at(0).Avatar, "Default");
}

TEST_F(TurnLoopTests, TheLeadOfASeatWithoutATank)
{
    // More gems than any tank: nobody can win yet.
    Build({.TotalCycles = 1});
    // A seat without a tank keeps its gems in SavedGems, and they count in the search for the
    // leader. 20 against 10 keeps seat 1 from winning although it has its lap.
    Seat(0).SavedGems = 20;
    Tank(1, 4, 10);
    Seat(1).TotalCycles = 1;
    EXPECT_FALSE(board->CheckGameEnd());
    // Unlike a lead shared by two tanks, this case adds no lap, so no event is raised at all.
    EXPECT_TRUE(events.raised.empty());

    // As many gems as the one tank that leads: that tank wins, and is first in the standing.
    Seat(0).SavedGems = 10;
    EXPECT_TRUE(board->CheckGameEnd());
    const auto ended = events.Payloads<Dto::GameEndedData>("OnGameEnded").at(0);
    ASSERT_EQ(ended.OrderedPlayers.size(), 2u);
    EXPECT_EQ(ended.OrderedPlayers[0].Index, 1);
    EXPECT_EQ(ended.OrderedPlayers[1].Index, 0);
}

TEST_F(TurnLoopTests, ForcedEndPutsTheWinnerFirstAndIsRaisedOnce)
{
    Build({.Seats = 3});
    Tank(0, 0, 30);
    Tank(1, 3, 20);
    Tank(2, 6, 10);
    // Takes the value of HasEnded at the moment the event is heard. Asking after the call could
    // not tell whether the board was marked before or after raising it.
    bool endedWhenHeard = false;
    auto heard = board->EventManager->OnGameEnded.Subscribe(
        [&](const std::vector<GameCore::Player*>&, const Dto::GameEndedData&) { endedWhenHeard = board->HasEnded(); });

    // An index without a seat is refused and the match goes on, which the next forced end relies
    // on.
    board->ForceEndGame(7);
    EXPECT_TRUE(Logged("ForceEndGame | Invalid | no player with Index == 7"));
    EXPECT_FALSE(board->HasEnded());

    board->ForceEndGame(2);
    EXPECT_TRUE(Logged("ForceEndGame | Game Ended. Winner: Seat 2"));
    EXPECT_TRUE(endedWhenHeard);
    EXPECT_EQ(board->GameStatus, GameCore::GameStatus::Ended);
    // The match is over, so naming another winner changes nothing and raises no second event.
    board->ForceEndGame(1);
    ASSERT_EQ(events.Count("OnGameEnded"), 1);
    const auto ended = events.Payloads<Dto::GameEndedData>("OnGameEnded").at(0);
    std::vector<int> order;
    for (const auto& entry : ended.OrderedPlayers)
        order.push_back(entry.Index);
    // Seat 2 is first because it was named, though it holds the fewest gems. Seat 1 with 20 gems
    // stands before seat 0 with 30, so gems alone do not order the rest.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
}

TEST_F(TurnLoopTests, TheNaturalEndIsMarkedBeforeItIsHeard)
{
    Build({.TotalCycles = 1});
    Tank(0, 0, 10);
    Tank(1, 4, 5);
    // Seat 0 has its lap and leads with 10 gems to 5, so CheckGameEnd finds a winner without being
    // told one.
    Seat(0).TotalCycles = 1;
    bool endedWhenHeard = false;
    auto heard = board->EventManager->OnGameEnded.Subscribe(
        [&](const std::vector<GameCore::Player*>&, const Dto::GameEndedData&) { endedWhenHeard = board->HasEnded(); });
    EXPECT_TRUE(board->CheckGameEnd());
    EXPECT_TRUE(endedWhenHeard);
}

TEST_F(TurnLoopTests, ItemsExpiringAtATurnChangeAreSentAtOnceWithoutDisturbingTheirNeighbours)
{
    Build();
    Tank(0, 0);
    Tank(1, 4);
    auto& tile = board->TileAt(2);
    // The last argument is the lifetime. The first OnTurnChange of the match does not count
    // against it: after two of them the 5 below has become 4, and the ones set to 1 have expired.
    auto expiring = std::make_shared<GameCore::Gem>(*board, tile, 1, 1);
    auto staying = std::make_shared<GameCore::Gem>(*board, tile, 1, 5);
    auto last = std::make_shared<GameCore::Gem>(*board, tile, 1, 1);
    // The item that stays lies between two that expire, so a removal that skipped the neighbour of
    // an erased item, or took the wrong one, would show.
    tile.Claimables = {expiring, staying, last};
    board->StartGame();
    RunUntil("OnTurnChange", 2);

    const auto names = events.Names();
    // Searched from the back, so one step further in this direction is the event raised just
    // before. Read forwards, the order is timeout, round played, turn change.
    const auto secondTurn = std::find(names.rbegin(), names.rend(), "OnTurnChange");
    ASSERT_NE(secondTurn, names.rend());
    EXPECT_EQ(*(secondTurn + 1), "OnRoundPlayed") << "the expiry is shown as the turn changes";
    EXPECT_EQ(*(secondTurn + 2), "OnTurnTimeout");
    const auto round = LastRound();
    const auto expired = OfKind<RA::ClaimableExpiredData>(round);
    ASSERT_EQ(expired.size(), 2u);
    EXPECT_EQ(expired[0]->ClaimableId, expiring->Id());
    EXPECT_EQ(expired[1]->ClaimableId, last->Id());
    ASSERT_EQ(tile.Claimables.size(), 1u);
    EXPECT_EQ(tile.Claimables[0], staying);
    EXPECT_EQ(staying->LifeTime(), 4);
}

// ---- the board's lifetime and stale work ----

TEST_F(TurnLoopTests, ADisposedBoardIsNeverResumedInto)
{
    struct Case {
        const char* when;
        double after;
    };
    // During the start wait, the spawn wait, the round timer, a computer player's think time.
    for (const Case c : {Case{"start wait", 1.0}, Case{"spawn wait", 4.0}, Case{"think time", 6.0},
                         Case{"die shown", 6.9}, Case{"later", 40.0}}) {
        Build({.Seats = 2, .ComputerSeats = 2});
        board->StartGame();
        RunTimersFor(c.after);
        board->Dispose();
        EXPECT_TRUE(Logged("Dispose | Server has been disposed!"));
        // Clears what the running match and Dispose itself have written, so that anything found
        // later comes from work that went on after the disposal.
        events.Clear();
        logs.Clear();
        RunTimersFor(120);
        EXPECT_TRUE(events.raised.empty()) << c.when;
        // Silence alone would not be enough: a wait left in the scheduler could still fire later,
        // so none may remain.
        EXPECT_EQ(Engine::Core::Scheduler::Main().PendingTimers(), 0u) << c.when;
        board.reset();

        // Freed without being disposed first: the same (the sanitizers watch for a resume).
        Build({.Seats = 2, .ComputerSeats = 2});
        board->StartGame();
        RunTimersFor(c.after);
        // No Dispose comes before this, so freeing the board must itself put an end to the work
        // still waiting on it.
        board.reset();
        events.Clear();
        RunTimersFor(120);
        EXPECT_TRUE(events.raised.empty()) << c.when;
        EXPECT_EQ(Engine::Core::Scheduler::Main().PendingTimers(), 0u) << c.when;
    }
}

TEST_F(TurnLoopTests, TheOwnerMayDisposeTheBoardFromTheGameEndedEvent)
{
    auto built = std::make_shared<GameCore::Shared::Models::Level>();
    built->LevelName = "Short";
    built->Tiles = Loop(6);
    built->TotalCycles = 1;
    // Both seats are computer players, so the match reaches its end through the timers alone.
    BuildOn(built, 2, 2);
    // The board is disposed while it is still raising its own event, so control returns into a
    // board that has already been shut down.
    auto disposing = events.OnGameEnded.Subscribe([this](const Dto::GameEndedData&) { board->Dispose(); });
    board->StartGame();
    // The limit makes a match that never ends fail at the assertion below instead of running on.
    RunTimersUntil([&] { return board->IsDisposed; }, 4000);
    ASSERT_TRUE(board->IsDisposed);
    events.Clear();
    RunTimersFor(120);
    EXPECT_TRUE(events.raised.empty());
    for (const auto& entry : logs.Entries())
        EXPECT_NE(entry.Level, Engine::Core::LogLevel::Error) << entry.Text;
}

TEST_F(TurnLoopTests, AMatchEndedDuringAWaitStartsNoFurtherRound)
{
    // During the spawn's wait, during a card's pause, during a computer player's think time.
    for (const char* when : {"spawn", "card", "think"}) {
        // Only the think case needs computer players; in the other two the wait comes from the
        // test's own call.
        Build({.Seats = 2, .ComputerSeats = std::string(when) == "think" ? 2 : 0, .Cards = {CardId::DefensiveShield}});
        if (std::string(when) == "spawn") {
            board->Spawn(board->SelectPiece(0, GameCore::Shared::PieceType::RegularTank));
        } else if (std::string(when) == "card") {
            Tank(0, 0, 100);
            board->UseCard(Seat(0), CardId::DefensiveShield);
        } else {
            Tank(0, 0, 0);
            board->StartNewRound(Seat(0));
        }
        // Ends the match while the wait begun above is still pending; what the end itself raises
        // and logs is cleared next.
        board->ForceEndGame(1);
        events.Clear();
        logs.Clear();
        // Outlasts the spawn's 2.784 seconds and the card's pause of 2. The logs must stay empty
        // too, so the waiting work has to stop quietly, without even a refusal.
        RunTimersFor(10);
        EXPECT_TRUE(events.raised.empty()) << when;
        EXPECT_TRUE(logs.Entries().empty()) << when << ": " << (logs.Entries().empty() ? "" : logs.Entries()[0].Text);
        board.reset();
    }
}

TEST_F(TurnLoopTests, ADieWhoseTurnTimedOutDuringItsAnimationsDoesNotGoOn)
{
    for (const bool twoDice : {false, true}) {
        Build({.Tiles = 12});
        Tank(0, 0);
        Tank(1, 2); // lifted on the way: a long die to show
        board->StartGame();
        RunUntil("OnDiceRollAvailable");
        // The first round lasts 20 seconds, so the die is played with about half a second left and
        // its animations run past the timeout.
        RunTimersFor(19.5);
        PlayDie(5, twoDice ? std::optional<int>(1) : std::nullopt);
        // The die must have been accepted in time, otherwise the rest would only be testing an
        // ordinary timeout.
        ASSERT_EQ(events.Count("OnDicePlayed"), 1);
        RunUntil("OnTurnTimeout");
        // Marks where the record stands at the timeout, so the loop below looks only at what came
        // afterwards.
        const auto timedOutAt = events.raised.size();
        RunUntil("OnDiceRollAvailable", 2);
        // The next seat throws at once: its dice must wait for its own play.
        board->RollDice(1);
        ASSERT_TRUE(Seat(1).FirstDice);
        // Gives the old die time to finish its animations. If its play went on afterwards, it
        // could take the die seat 1 has just thrown.
        RunTimersFor(10);
        EXPECT_TRUE(Seat(1).FirstDice);

        for (std::size_t i = timedOutAt; i < events.raised.size(); ++i) {
            const auto& raised = events.raised[i];
            EXPECT_NE(raised.Name, "OnDicePlayed") << "the next seat's die was played";
            EXPECT_NE(raised.Name, "OnRoundCompleted") << "a round of the old turn completed in the new one";
            if (raised.Name == "OnDiceRollAvailable") {
                // The event itself is expected here, but only for seat 1; one for seat 0 would
                // mean that the old turn had gone on.
                EXPECT_EQ(Engine::Json::Read<Dto::DiceRollAvailableData>(raised.Payload, Engine::Json::KeyMatch::ExactCase)
                              .PlayerIndex,
                          1);
            }
        }
        EXPECT_FALSE(Seat(0).Piece->IsMoving) << "the turn's end settles the tank";
        board.reset();
        events.Clear();
    }
}

TEST_F(TurnLoopTests, InDebugModeACardUseIsHeardBeforeTheRoundItRestarts)
{
    settings->IsDebug = true;
    Build({.Cards = {CardId::DefensiveShield}});
    Tank(0, 0, 100);
    board->UseCard(Seat(0), CardId::DefensiveShield);
    EXPECT_EQ(events.Count("OnDiceRollAvailable"), 0);
    EXPECT_EQ(events.raised.back().Name, "OnCardUsed");
    // In debug mode the restart is due at once, where the same card otherwise pauses for 2
    // seconds. It still goes through the scheduler, which is why OnCardUsed is recorded first.
    RunTimersFor(0);
    EXPECT_EQ(events.raised.back().Name, "OnDiceRollAvailable");
}

TEST_F(TurnLoopTests, AnExplosiveTankUsedLateInTheRoundDoesNotTimeOutDuringItsOwnPause)
{
    Build({.Cards = {CardId::ExplosiveTank}});
    Tank(0, 0, 100);
    Tank(1, 3, 0);
    board->StartGame();
    RunUntil("OnDiceRollAvailable");
    // Leaves about 1.5 of the round's 20 seconds.
    RunTimersFor(18.5);
    board->UseCard(Seat(0), CardId::ExplosiveTank);
    ASSERT_EQ(events.Count("OnCardUsed"), 1);
    const float pause = Seat(0).ActiveCards.at(0)->PauseTimeOfUse();
    // Checks that the test means something: the pause has to be longer than the time left, or the
    // missing timeout would prove nothing.
    EXPECT_GT(pause, 2.5f);
    RunUntil("OnDiceRollAvailable", 2);
    EXPECT_EQ(events.Count("OnTurnTimeout"), 0);
    // The second chance to throw belongs to seat 0 again, so the card restarted its round and the
    // turn did not pass on.
    EXPECT_EQ(events.Payloads<Dto::DiceRollAvailableData>("OnDiceRollAvailable").at(1).PlayerIndex, 0);
}

} // namespace
