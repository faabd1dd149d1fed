// The scheduler's passes: timers in due order, a timer added during a pass waits for the next one,
// cancelled ones never run; a failing callback stays one entry's problem, and objects kept alive
// outlast the callback that released them.
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Support/EngineFixture.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine::Core;

namespace {

class SchedulerTests : public Testing::EngineFixture {};

TEST_F(SchedulerTests, ACallbackThatThrowsIsLoggedAndThePassGoesOn)
{
    // Pairs a way of queuing a callback with the pass that runs it, so that the same checks cover
    // all three queues. The kind is also the word expected in the log message.
    struct Case {
        const char* kind;
        std::function<void(Scheduler&, Scheduler::Callback)> add;
        std::function<void(Scheduler&)> run;
    };
    const std::vector<Case> cases = {
        {"timer", [](Scheduler& s, Scheduler::Callback c) { s.AfterSeconds(1, std::move(c)); },
         [this](Scheduler& s) {
             // Only timers depend on the clock, so only this case has to move it before its pass.
             clock.Advance(1);
             s.RunDueTimers();
         }},
        {"frame", [](Scheduler& s, Scheduler::Callback c) { s.NextFrame(std::move(c)); },
         [](Scheduler& s) { s.RunFrameCallbacks(); }},
        {"end-of-frame", [](Scheduler& s, Scheduler::Callback c) { s.EndOfFrame(std::move(c)); },
         [](Scheduler& s) { s.RunEndOfFrameCallbacks(); }},
    };
    auto& scheduler = Scheduler::Main();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ScopedLogCapture log;
        std::vector<std::string> ran;
        c.add(scheduler, [&] {
            ran.push_back("first");
            throw std::runtime_error("the drone lost its tank");
        });
        c.add(scheduler, [&] {
            ran.push_back("second");
            // An int is not a std::exception, so catching that type alone would let it escape from
            // the pass.
            throw 7;
        });
        c.add(scheduler, [&] { ran.push_back("third"); });
        EXPECT_NO_THROW(c.run(scheduler));
        // The third callback running shows that neither kind of failure ended the pass or took
        // later entries with it.
        EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                                   std::string("A ") + c.kind + " callback failed: the drone lost its tank",
                                   std::string("A ") + c.kind + " callback failed with an exception that is not a std::exception"}));
        EXPECT_EQ(log.Entries().at(0).Level, LogLevel::Error);
    }
}

TEST_F(SchedulerTests, AKeptObjectOutlivesTheCallbackThatLetGoOfIt)
{
    auto& scheduler = Scheduler::Main();
    auto owner = std::make_shared<std::string>("board");
    // Watches the string without keeping it alive.
    const std::weak_ptr<std::string> watch = owner;
    bool aliveAtTheEndOfTheCallback = false;
    scheduler.AfterSeconds(1, [&] {
        // Has to come before the reset: the scheduler's share then carries the string to the end
        // of the callback after the test's own share is dropped. A callback that lets go of the
        // object it belongs to depends on this.
        scheduler.KeepAlive(owner);
        owner.reset();
        aliveAtTheEndOfTheCallback = !watch.expired();
    });
    bool aliveInTheNextTimer = true;
    // Due at the same instant and added second, so it runs in the same pass straight after the
    // first callback has returned.
    scheduler.AfterSeconds(1, [&] { aliveInTheNextTimer = !watch.expired(); });
    clock.Advance(1);
    scheduler.RunDueTimers();
    EXPECT_TRUE(aliveAtTheEndOfTheCallback);
    EXPECT_FALSE(aliveInTheNextTimer) << "released as soon as its callback returned";

    // Kept outside any pass: released when the next pass starts.
    auto loose = std::make_shared<int>(3);
    const std::weak_ptr<int> looseWatch = loose;
    scheduler.KeepAlive(std::move(loose));
    EXPECT_FALSE(looseWatch.expired());
    // This test queues no frame callback, so it is the start of the pass itself that releases the
    // object.
    scheduler.RunFrameCallbacks();
    EXPECT_TRUE(looseWatch.expired());
}

// Works on its own Scheduler and clock instead of the main one, so the only timers are those the
// test adds and the pending counts are exact.
class SchedulerQueueTests : public ::testing::Test {
protected:
    SchedulerQueueTests() : installed(clock) {}

    // Jumps from one due timer to the next until nothing waits.
    void RunAll()
    {
        // NextDue is asked again after each pass because callbacks may add or cancel timers. It is
        // empty once nothing waits, which ends the loop; a timer that always added another would
        // keep it going for ever.
        while (auto next = scheduler.NextDue()) {
            clock.AdvanceTo(*next);
            scheduler.RunDueTimers();
        }
    }
    Scheduler::Id Log(double seconds, std::string name)
    {
        // The name is copied into the callback, which runs long after this call has returned.
        return scheduler.AfterSeconds(seconds, [this, name] { ran.push_back(name); });
    }

    // Must stay declared ahead of installed: members are constructed in this order and destroyed
    // in reverse, so the clock exists for the whole time it is installed.
    ManualClock clock;
    ScopedClock installed;
    Scheduler scheduler;
    std::vector<std::string> ran;
};

TEST_F(SchedulerQueueTests, EarliestFirstAndTiesInTheOrderAdded)
{
    // Added out of order, with pairs at 1 s and 2 s. Sorting by due time alone could swap a with b
    // or c with d; the order of adding settles the ties.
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

TEST_F(SchedulerQueueTests, ATimerAddedDuringAPassWaitsForTheNextPassEvenWhenDue)
{
    scheduler.AfterSeconds(1, [this] {
        ran.push_back("outer");
        // The clock stands at 1 s here, so this timer is due at 1 s and the next one at 0 s. Both
        // are already due, yet the running pass leaves them alone, which keeps a callback that
        // re-adds itself with no delay from trapping the pass.
        Log(0, "added now");
        Log(-1, "added overdue");
    });
    Log(1, "same instant");
    clock.Advance(1);
    EXPECT_EQ(scheduler.RunDueTimers(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "same instant"}));
    EXPECT_EQ(scheduler.PendingTimers(), 2u);
    // A negative delay is kept as it is and not raised to zero: the overdue timer is due one
    // second before now. That is why it runs ahead of "added now" although it was added after it.
    EXPECT_EQ(scheduler.NextDue(), clock.UtcNow() - SecondsToDuration(1));
    EXPECT_EQ(scheduler.RunDueTimers(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "same instant", "added overdue", "added now"}));
}

TEST_F(SchedulerQueueTests, CancelledTimersNeverRun)
{
    const auto early = Log(1, "early");
    const auto late = Log(3, "late");
    Scheduler::Id addedInPass = 0;
    scheduler.AfterSeconds(2, [&] {
        ran.push_back("canceller");
        // True because late is due at 3 s and still waiting while this callback runs at 2 s.
        EXPECT_TRUE(scheduler.Cancel(late));
        addedInPass = Log(0, "added in pass");
        // A timer held back for the next pass can already be cancelled by its id.
        EXPECT_TRUE(scheduler.Cancel(addedInPass));
    });
    Log(2, "after canceller");
    EXPECT_TRUE(scheduler.Cancel(early));
    // Cancel reports whether it removed a waiting timer, so a second call for the same id gives
    // false.
    EXPECT_FALSE(scheduler.Cancel(early));
    RunAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"canceller", "after canceller"}));
    EXPECT_FALSE(scheduler.Cancel(late));
    EXPECT_FALSE(scheduler.Cancel(addedInPass));
    // Cancelled timers must leave the count as well, not merely be skipped when their time comes.
    EXPECT_EQ(scheduler.PendingTimers(), 0u);
}

} // namespace
