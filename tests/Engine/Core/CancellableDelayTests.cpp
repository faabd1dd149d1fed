/*
 * Pins down when a coroutine waiting on CancellableDelay resumes: after its full time, on the
 * timer pass that follows a cancel, or not at all once its owner has dropped it. The coroutine
 * appends to a log after its wait, so the order of the entries tells whether it ran inside Cancel
 * or later. The count of pending timers shows whether a finished or dropped wait left its timer
 * behind.
 */
#include "Engine/Core/CancellableDelay.h"
#include "Support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine::Core;

namespace {

class CancellableDelayTests : public Testing::EngineFixture {};

// The log is held by reference across the wait, so it must outlive the task.
Task<void> WaitThenMark(double seconds, std::shared_ptr<CancellationTokenSource> source, std::vector<std::string>& log)
{
    co_await CancellableDelay(seconds, std::move(source));
    log.emplace_back("resumed");
}

TEST_F(CancellableDelayTests, RunsItsFullTimeWhenNobodyCancels)
{
    std::vector<std::string> log;
    auto task = WaitThenMark(3, std::make_shared<CancellationTokenSource>(), log);
    // 2.9 s falls short of the 3 s wait; the next 0.2 s brings the total to 3.1 s.
    RunTimersFor(2.9);
    EXPECT_TRUE(log.empty());
    RunTimersFor(0.2);
    EXPECT_EQ(log, std::vector<std::string>{"resumed"});
}

TEST_F(CancellableDelayTests, CancelEndsTheWaitFromTheNextPassNeverInsideCancel)
{
    struct Case {
        const char* name;
        bool cancelBeforeTheWait;
    };
    for (const Case& c : {Case{"cancelled while waiting", false}, Case{"cancelled before the wait", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        auto source = std::make_shared<CancellationTokenSource>();
        if (c.cancelBeforeTheWait)
            source->Cancel();
        auto task = WaitThenMark(60, source, log);
        // A source cancelled beforehand ends the wait within this second, far ahead of its 60 s.
        // Otherwise the wait is still pending afterwards.
        RunTimersFor(1);
        source->Cancel(); // a second cancel changes nothing
        log.emplace_back("cancel returned");
        EXPECT_TRUE(source->IsCancellationRequested());
        Scheduler::Main().RunDueTimers();
        const std::vector<std::string> expected =
            c.cancelBeforeTheWait ? std::vector<std::string>{"resumed", "cancel returned"}
                                  : std::vector<std::string>{"cancel returned", "resumed"};
        EXPECT_EQ(log, expected);
        EXPECT_TRUE(task.Done());
        EXPECT_EQ(Scheduler::Main().PendingTimers(), 0u);
    }
}

TEST_F(CancellableDelayTests, ADroppedWaitIsForgottenByItsSource)
{
    std::vector<std::string> log;
    auto source = std::make_shared<CancellationTokenSource>();
    {
        TaskScope owner("board");
        // The scope owns the suspended coroutine and destroys it 1 s into its 5 s wait, so neither
        // the later cancel nor the passing time has anything to resume.
        owner.Spawn(WaitThenMark(5, source, log));
        RunTimersFor(1);
    } // the board is disposed in the middle of the wait
    source->Cancel();
    RunTimersFor(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Scheduler::Main().PendingTimers(), 0u);
}

} // namespace
