/*
 * Drives coroutine tasks through timers and frames that the fixture moves on by hand, and checks
 * what they left behind. Small coroutines write to a vector, an int or a flag the test owns, and
 * the test reads it after each move of the clock. A body runs inside the call up to its first
 * wait, and after that the main Scheduler resumes it. Its life hangs on its holder, a Task handle
 * or a TaskScope: dropping that ends the coroutine at its wait.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Task.h"
#include "Support/EngineFixture.h"

#include <stdexcept>
#include <vector>

using namespace Engine::Core;

namespace {

class TaskTests : public Testing::EngineFixture {};

Task<int> DelayedValue(double seconds, int value)
{
    co_await Delay(seconds);
    co_return value;
}

Task<void> Record(std::vector<int>& log, double seconds, int value)
{
    // The negative entry is written inside the call and the positive one after the wait, so the
    // log shows both when a task started and when it resumed.
    log.push_back(-value);
    co_await Delay(seconds);
    log.push_back(value);
}

TEST_F(TaskTests, StartsAtOnceAndResumesWhenDue)
{
    std::vector<int> log;
    Task<void> task = Record(log, 2.0, 7);
    EXPECT_EQ(log, (std::vector<int>{-7}));
    RunTimersFor(1.9);
    EXPECT_FALSE(task.Done());
    RunTimersFor(0.2);
    EXPECT_TRUE(task.Done());
    EXPECT_EQ(log, (std::vector<int>{-7, 7}));
}

Task<void> Sum(int& out)
{
    // Run one after the other, the two waits take 2 s, so the 2.5 s the test allows is enough, and
    // 2 + 3 gives 5.
    out = co_await DelayedValue(1, 2) + co_await DelayedValue(1, 3);
}

Task<int> Failing()
{
    co_await Delay(0.5);
    throw std::runtime_error("boom");
}

Task<void> CatchInto(std::string& caught)
{
    try {
        // Failing throws after its wait, when it runs from a timer and not from this call, so the
        // exception has to be kept in the task and thrown again here.
        co_await Failing();
    } catch (const std::exception& e) {
        caught = e.what();
    }
}

TEST_F(TaskTests, AwaitingGivesResultAndRethrowsFailure)
{
    int got = 0;
    auto sum = Sum(got);
    RunTimersFor(2.5);
    EXPECT_TRUE(sum.Done());
    EXPECT_EQ(got, 5);

    std::string caught;
    auto outer = CatchInto(caught);
    RunTimersFor(1);
    EXPECT_EQ(caught, "boom");
}

TEST_F(TaskTests, ZeroDelayYieldsInsteadOfRunningInline)
{
    std::vector<int> log;
    {
        auto task = Record(log, 0.0, 1);
        log.push_back(99);
        EXPECT_EQ(log, (std::vector<int>{-1, 99}));
        // Even a delay of zero goes through a timer, so the entry 1 needs this call and lands
        // after the 99.
        Scheduler::Main().RunDueTimers();
        EXPECT_EQ(log, (std::vector<int>{-1, 99, 1}));
    }
}

TEST_F(TaskTests, TimersRunInDueOrderThenInOrderAdded)
{
    std::vector<int> log;
    TaskScope scope("test");
    scope.Spawn(Record(log, 2, 1));
    scope.Spawn(Record(log, 1, 2));
    scope.Spawn(Record(log, 2, 3));
    RunTimersFor(3);
    // The starts follow the spawn order. Then the 1 s timer logs 2, and the two 2 s timers log 1
    // before 3, as they were added.
    EXPECT_EQ(log, (std::vector<int>{-1, -2, -3, 2, 1, 3}));
    EXPECT_EQ(scope.Count(), 0u);
}

Task<void> NestedThenRecord(std::vector<int>& log)
{
    co_await DelayedValue(1, 0); // the nested wait is dropped with its parent
    log.push_back(2);
}

Task<void> ClearOwnScope(TaskScope& scope, std::vector<int>& log)
{
    co_await Delay(1);
    log.push_back(1);
    // The running coroutine belongs to the scope it clears. It goes on to its next wait, so 2 is
    // logged, and is never resumed from there, so 3 is not.
    scope.Clear(); // like a board disposing itself from its own turn loop
    log.push_back(2);
    co_await Delay(1);
    log.push_back(3);
}

Task<void> FailLater()
{
    co_await Delay(1);
    throw std::runtime_error("no qualifying entry");
}

Task<void> Stages(int& stage, const bool& flag)
{
    co_await NextFrame();
    stage = 1;
    co_await WaitUntil([&flag] { return flag; });
    stage = 2;
}

Task<void> AwaitShared(Task<int>& shared, bool& resumed)
{
    co_await shared;
    resumed = true;
}

TEST_F(TaskTests, DisposedScopeNeverResumesItsTasks)
{
    std::vector<int> log;
    auto scope = std::make_unique<TaskScope>("board");
    scope->Spawn(Record(log, 1, 1));
    scope->Spawn(NestedThenRecord(log));
    EXPECT_EQ(scope->Count(), 2u);
    scope.reset();
    RunTimersFor(5);
    EXPECT_EQ(log, (std::vector<int>{-1}));
    EXPECT_EQ(Scheduler::Main().PendingTimers(), 0u);
}

TEST_F(TaskTests, TaskMayClearItsOwnScopeWhileRunning)
{
    std::vector<int> log;
    TaskScope scope("board");
    scope.Spawn(ClearOwnScope(scope, log));
    // Due at 1.5 s, this task is dropped by the Clear at 1 s, which leaves only its opening -4.
    scope.Spawn(Record(log, 1.5, 4));
    RunTimersFor(5);
    EXPECT_EQ(log, (std::vector<int>{-4, 1, 2}));
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(Scheduler::Main().PendingTimers(), 0u);
}

TEST_F(TaskTests, DetachedFailureIsLoggedWithOwnerName)
{
    ScopedLogCapture capture;
    TaskScope scope("GameBoard");
    scope.Spawn(FailLater());
    RunTimersFor(2);
    // Nobody awaits the spawned task, so its exception surfaces as a single error entry.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].Level, LogLevel::Error);
    EXPECT_NE(capture.Entries()[0].Text.find("GameBoard"), std::string::npos);
    EXPECT_NE(capture.Entries()[0].Text.find("no qualifying entry"), std::string::npos);
}

TEST_F(TaskTests, NextFrameAndWaitUntilFollowFrames)
{
    int stage = 0;
    bool flag = false;
    auto task = Stages(stage, flag);
    EXPECT_EQ(stage, 0);
    Frame();
    EXPECT_EQ(stage, 1);
    Frames(3);
    EXPECT_EQ(stage, 1);
    flag = true;
    Frame();
    EXPECT_EQ(stage, 2);
}

TEST_F(TaskTests, DroppingAwaitedTaskHolderLeavesNoDanglingContinuation)
{
    bool resumed = false;
    Task<int> shared = DelayedValue(2, 1);
    {
        auto waiter = AwaitShared(shared, resumed);
        // After 1 s of the 2 s wait the waiter is still suspended on shared, which must forget it
        // when the block ends.
        RunTimersFor(1);
    } // the waiter is dropped while the task it awaits lives on
    RunTimersFor(2);
    EXPECT_TRUE(shared.Done());
    EXPECT_FALSE(resumed);
}

} // namespace
