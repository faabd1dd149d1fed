// The round-action player: texts in order, each with its wait on the wall clock, a failing text
// logged and skipped without its wait, several rounds side by side.
#include "Match/Support/ControllerFixture.h"

#include "Match/Managers/RoundActionPlayer.h"

#include <cmath>
#include <limits>

namespace {

using namespace Testing;
using Managers::RoundActionPlayer;

// The seconds are passed as text so that a test can write forms such as 1e30 or -1 into the JSON
// unchanged.
std::string WaitAction(const char* seconds) { return std::string(R"({"Action":24,"WaitTime":)") + seconds + "}"; }

// Two seats are put in the game, which gives the race bar its two entries, as in [0,0].
class RoundActionPlayerTest : public ControllerFixture {
protected:
    RoundActionPlayerTest()
    {
        seats[0]->IsInGame = true;
        seats[1]->IsInGame = true;
    }
    // The records are cleared before the event because a round starts playing inside Invoke;
    // clearing afterwards would lose its first lines and calls.
    void Play(const std::vector<std::string>& texts)
    {
        log.Clear();
        targets.calls.clear();
        hub->OnRoundPlayed.Invoke(texts);
    }
    [[nodiscard]] std::size_t Running() const { return controller->RunningRoundPlayers(); }
    // Seconds from now until every round has played (timers only, no frames).
    double SecondsToPlayOut()
    {
        const auto start = clock.UtcNow();
        RunTimersUntil([&] { return Running() == 0; });
        return std::chrono::duration<double>(clock.UtcNow() - start).count();
    }
    [[nodiscard]] long ProgressBarRefreshes() const
    {
        return static_cast<long>(targets.Starting("Hud.UpdateProgressBar").size());
    }
    [[nodiscard]] std::vector<std::string> Errors() const { return ClientLines(Engine::Core::LogLevel::Error); }
};

TEST_F(RoundActionPlayerTest, WaitActionsLogNothingRefreshTheRaceBarAndWaitTheirSum)
{
    Play({WaitAction("0.5"), WaitAction("0.25"), WaitAction("1")});
    EXPECT_EQ(ClientLines(), (std::vector<std::string>{"HandleOnRoundPlayed"})) << "the handler's line only";
    EXPECT_EQ(targets.Starting("Hud.UpdateProgressBar"), (Calls{"Hud.UpdateProgressBar([0,0])"}))
        << "the first refresh comes before the first wait";
    // 0.5, 0.25 and 1 are exact in binary, so their sum needs no wider tolerance.
    EXPECT_DOUBLE_EQ(SecondsToPlayOut(), 1.75);
    EXPECT_EQ(ProgressBarRefreshes(), 3);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RoundActionPlayerTest, AnActionWithoutAWaitIsFollowedAtOnce)
{
    // A negative wait counts as none. With nothing to wait for, the three actions run through
    // before Invoke returns, and no timer has to be run.
    Play({WaitAction("0"), WaitAction("-1"), WaitAction("0")});
    EXPECT_EQ(Running(), 0U) << "played out inside the event";
    EXPECT_EQ(ProgressBarRefreshes(), 3);
}

TEST_F(RoundActionPlayerTest, AFailingTextIsLoggedWithItsTextAndSkippedWithoutItsWait)
{
    const std::string unknownTank = R"({"Action":6,"PieceId":99,"WaitTime":5})";
    // Four texts: one that is not JSON, one that fails on its tank, one of an unknown kind and a
    // plain wait. The 5 s of the failing one drop out, which leaves 0.5 + 0.5 = 1, and the two
    // that did not fail refresh the bar.
    Play({"{bad", unknownTank, R"({"Action":99,"WaitTime":0.5})", WaitAction("0.5")});
    EXPECT_DOUBLE_EQ(SecondsToPlayOut(), 1.0) << "only the unknown kind and the wait count";
    EXPECT_EQ(ProgressBarRefreshes(), 2);

    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2U);
    EXPECT_TRUE(errors[0].starts_with("An error occured while doing one of the actions.\nActionJson:\n{bad\nError:\n"))
        << errors[0];
    EXPECT_TRUE(errors[1].starts_with("An error occured while doing one of the actions.\nActionJson:\n" + unknownTank +
                                      "\nError:\nNo tank with Id 99\n"))
        << errors[1];
    // The line for the unknown tank is there although its action failed, so it is written before
    // the tank is looked up. The broken text gets no such line.
    EXPECT_EQ(ClientLines(), (std::vector<std::string>{"HandleOnRoundPlayed",
                                                       "OnRoundPlayed | RoundActions.PieceMovementBlockedData\n" + unknownTank}))
        << "a kind outside 0 to 30 is neither read again nor logged";
}

TEST_F(RoundActionPlayerTest, AHugeWaitIsCutToTheLongestAnActionMayHold)
{
    Play({WaitAction("1e30"), WaitAction("0.5")});
    // The cut wait does not end the round: the next action still plays and adds its 0.5 s.
    EXPECT_DOUBLE_EQ(SecondsToPlayOut(), RoundActionPlayer::MaximumWaitTime + 0.5);
}

TEST(RoundActionPlayerWaits, NotANumberAndNothingWaitNothingAndTheLongestIsCapped)
{
    // NaN compares false with every number, so a clamp built on plain less-than and greater-than
    // tests could hand it through; it has to come out as 0.
    EXPECT_EQ(RoundActionPlayer::ClampWaitTime(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(RoundActionPlayer::ClampWaitTime(-std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(RoundActionPlayer::ClampWaitTime(0), 0);
    EXPECT_EQ(RoundActionPlayer::ClampWaitTime(0.7f), 0.7f);
    EXPECT_EQ(RoundActionPlayer::ClampWaitTime(std::numeric_limits<float>::infinity()), RoundActionPlayer::MaximumWaitTime);
}

TEST_F(RoundActionPlayerTest, ASecondRoundDuringALongWaitPlaysBesideTheFirst)
{
    std::vector<std::size_t> playedOut;
    // The number of texts tells the rounds apart: the first has two, the second one.
    auto played = controller->OnRoundActionsPlayed.Subscribe(
        [&](const GameCore::Shared::RoundActionTexts& texts) { playedOut.push_back(texts.size()); });
    Play({WaitAction("2"), WaitAction("2")});
    RunTimersFor(1);
    // Invoked directly, as Play would also clear the records of the round still running.
    hub->OnRoundPlayed.Invoke({WaitAction("0.5")});
    EXPECT_EQ(Running(), 2U);
    RunTimersFor(0.5);
    EXPECT_EQ(Running(), 1U) << "the second round is done while the first still waits";
    // The first round takes 2 + 2 = 4 s, of which 1 + 0.5 = 1.5 s have passed, so 2.5 s remain.
    EXPECT_DOUBLE_EQ(SecondsToPlayOut(), 2.5);
    EXPECT_EQ(playedOut, (std::vector<std::size_t>{1, 2})) << "each round reports its end, the shorter first";
}

TEST_F(RoundActionPlayerTest, TheRoundsEndWithTheirController)
{
    Play({WaitAction("2")});
    Engine::Core::GameObject::Destroy(controller->gameObject());
    Frame();
    // Runs past the 2 s wait, so that a timer left behind by the round would fire here. Running()
    // can't be asked any more, since it reads the destroyed controller.
    RunTimersFor(3);
    EXPECT_TRUE(Errors().empty()) << "nothing resumed into the destroyed controller";
}

} // namespace
