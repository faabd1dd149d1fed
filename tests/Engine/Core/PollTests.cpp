#include "Engine/Core/Task.h"
#include "Support/EngineFixture.h"

#include <string>
#include <vector>

using namespace Engine::Core;

namespace {

// A round timer as the rules poll it: ten looks a second until the round is over or its time is up.
struct Round {
    UtcTime start;
    double limit = 2.0;
    bool over = false;
    int looks = 0;
    std::vector<std::string> log;

    void Note(const std::string& what)
    {
        log.push_back(std::to_string((Clock::Current().UtcNow() - start).count()) + " " + what);
    }
    PollStep<std::string> Look()
    {
        ++looks;
        if (over)
            return PollStep<std::string>::Done("over");
        if (DurationToSeconds(Clock::Current().UtcNow() - start) >= limit)
            return PollStep<std::string>::Done("time up");
        return PollStep<std::string>::After(0.1, start + SecondsToDuration(limit) - std::chrono::microseconds(1));
    }
};

Task<void> WaitForRound(Round& round)
{
    Poll poll([&round] { return round.Look(); });
    const std::string how = co_await poll;
    round.Note("poll " + how);
}

class PollTests : public Testing::EngineFixture {
protected:
    ~PollTests() override { Scheduler::Main().SetClockJumpsToEachDue(false); }

    // Other timers around the poll: some on the instants of its looks, made before and after the
    // looks of those instants.
    Round Play(bool jumping, bool endsEarly)
    {
        auto& scheduler = Scheduler::Main();
        scheduler.SetClockJumpsToEachDue(jumping);
        Round round;
        round.start = clock.UtcNow();
        scheduler.AfterSeconds(0.35, [&] {
            round.Note("a");
            scheduler.AfterSeconds(0.45, [&] { round.Note("c, on a look made later"); });
        });
        scheduler.AfterSeconds(0.7, [&] { round.Note("b, on a look made later"); });
        if (endsEarly)
            scheduler.AfterSeconds(1.23, [&] {
                round.Note("round over");
                round.over = true;
                scheduler.AfterSeconds(0.07, [&] { round.Note("d, on the look that ends it"); });
            });
        auto waiting = WaitForRound(round);
        RunTimersFor(3);
        EXPECT_TRUE(waiting.Done());
        return round;
    }
};

TEST_F(PollTests, LooksAtOnceAndAfterEachWaitUntilOneFindsTheEnd)
{
    const Round ended = Play(false, true);
    EXPECT_EQ(ended.log, (std::vector<std::string>{"350000 a", "700000 b, on a look made later",
                                                   "800000 c, on a look made later", "1230000 round over",
                                                   "1300000 poll over", "1300000 d, on the look that ends it"}));
    EXPECT_EQ(ended.looks, 14); // at 0, 0.1, ..., 1.3
}

// Skipping the looks that find nothing keeps every callback at its time and in its order.
TEST_F(PollTests, AJumpingClockSkipsIdleLooksAndChangesNothingElse)
{
    for (const bool endsEarly : {true, false}) {
        SCOPED_TRACE(endsEarly ? "ends early" : "times out");
        const Round stepping = Play(false, endsEarly);
        const Round jumping = Play(true, endsEarly);
        EXPECT_EQ(jumping.log, stepping.log);
        EXPECT_LT(jumping.looks, stepping.looks);
        EXPECT_EQ(Scheduler::Main().PendingTimers(), 0u);
    }
    EXPECT_EQ(Play(true, false).log.back(), "2000000 poll time up");
}

} // namespace
