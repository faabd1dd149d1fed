#include "Engine/Core/Scheduler.h"

#include "Engine/Core/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine::Core;

namespace {

class SchedulerTests : public ::testing::Test {
protected:
    SchedulerTests() : installed(clock) {}

    // Jumps from one due timer to the next until nothing waits.
    void RunAll()
    {
        while (auto next = scheduler.NextDue()) {
            clock.AdvanceTo(*next);
            scheduler.RunDueTimers();
        }
    }
    Scheduler::Id Log(double seconds, std::string name)
    {
        return scheduler.AfterSeconds(seconds, [this, name] { ran.push_back(name); });
    }

    ManualClock clock;
    ScopedClock installed;
    Scheduler scheduler;
    std::vector<std::string> ran;
};

TEST_F(SchedulerTests, EarliestFirstAndTiesInTheOrderAdded)
{
    Log(2, "c");
    Log(1, "a");
    Log(2, "d");
    Log(1, "b");
    Log(0, "first");
    Log(3, "e");
    EXPECT_EQ(scheduler.PendingTimers(), 6u);
    RunAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "a", "b", "c", "d", "e"}));
    EXPECT_EQ(scheduler.PendingTimers(), 0u);
}

TEST_F(SchedulerTests, ATimerAddedDuringAPassWaitsForTheNextPassEvenWhenDue)
{
    scheduler.AfterSeconds(1, [this] {
        ran.push_back("outer");
        Log(0, "added now");
        Log(-1, "added overdue");
    });
    Log(1, "same instant");
    clock.Advance(1);
    EXPECT_EQ(scheduler.RunDueTimers(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "same instant"}));
    EXPECT_EQ(scheduler.PendingTimers(), 2u);
    EXPECT_EQ(scheduler.NextDue(), clock.UtcNow() - SecondsToDuration(1));
    EXPECT_EQ(scheduler.RunDueTimers(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "same instant", "added overdue", "added now"}));
}

TEST_F(SchedulerTests, CancelledTimersNeverRun)
{
    const auto early = Log(1, "early");
    const auto late = Log(3, "late");
    Scheduler::Id addedInPass = 0;
    scheduler.AfterSeconds(2, [&] {
        ran.push_back("canceller");
        EXPECT_TRUE(scheduler.Cancel(late));
        addedInPass = Log(0, "added in pass");
        EXPECT_TRUE(scheduler.Cancel(addedInPass));
    });
    Log(2, "after canceller");
    EXPECT_TRUE(scheduler.Cancel(early));
    EXPECT_FALSE(scheduler.Cancel(early));
    RunAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"canceller", "after canceller"}));
    EXPECT_FALSE(scheduler.Cancel(late));
    EXPECT_FALSE(scheduler.Cancel(addedInPass));
    EXPECT_EQ(scheduler.PendingTimers(), 0u);
}

} // namespace
