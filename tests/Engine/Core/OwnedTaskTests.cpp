/*
 * Tests Owned, which ties a coroutine to a component: the work runs until it finishes, throws or
 * loses its owner, and in each of these cases the coroutine awaiting it goes on. Counter's
 * operations belong to the component and use its fields, so they must not resume after it is
 * freed. AwaitThen plays the caller; steps shows how far the work came and log whether the caller
 * resumed. The last test runs an operation without Owned to check the timing of WaitForSeconds.
 */
#include "Engine/Core/OwnedTask.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/WaitForSeconds.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine::Core;

namespace {

// A component whose operation writes into itself after each of its waits.
class Counter final : public Component {
public:
    int steps = 0;
    // The waits follow one another, so with 0.5 s and a count of 2 the steps come at about 0.5 s
    // and 1.0 s.
    Task<void> Operation(double seconds, int count)
    {
        for (int k = 0; k < count; ++k) {
            WaitForSeconds wait(seconds);
            co_await wait;
            ++steps;
        }
    }
    Task<void> Failing()
    {
        WaitForSeconds wait(0.1);
        co_await wait;
        throw std::runtime_error("part gone");
    }
    Task<void> Immediate()
    {
        ++steps;
        co_return;
    }
};

// The operation is taken by value and lives in this coroutine's frame while it is awaited; the log
// is only referenced and must outlive the task.
Task<void> AwaitThen(Task<void> operation, std::vector<std::string>& log)
{
    co_await operation;
    log.push_back("after");
}

class OwnedTaskTests : public Testing::EngineFixture {
protected:
    // Dangles once a test has destroyed the object, after which only log and the task may be
    // looked at.
    Counter& counter = GameObject::Create("counter").AddComponent<Counter>();
    std::vector<std::string> log;
};

TEST_F(OwnedTaskTests, TheAwaiterResumesWhenTheWorkEnds)
{
    Frame(0);
    auto caller = AwaitThen(Owned(counter, counter.Operation(0.5, 2)), log);
    // 0.9 s covers the first wait only; three more frames make 1.2 s, past the second wait's end
    // at 1.0 s.
    Frames(9, 0.1);
    EXPECT_EQ(counter.steps, 1);
    EXPECT_TRUE(log.empty());
    Frames(3, 0.1);
    EXPECT_EQ(counter.steps, 2);
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

TEST_F(OwnedTaskTests, DestroyingTheOwnerDropsTheWorkAndTheAwaiterGoesOn)
{
    Frame(0);
    auto caller = AwaitThen(Owned(counter, counter.Operation(0.5, 3)), log);
    Frames(6, 0.1);
    ASSERT_EQ(counter.steps, 1);
    GameObject::Destroy(counter.gameObject());
    // The work would resume at 1.0 s into a freed component (ASan reports it); it is dropped.
    Frames(20, 0.1);
    EXPECT_EQ(log, std::vector<std::string>{"after"});
    EXPECT_TRUE(caller.Done());
}

TEST_F(OwnedTaskTests, AFailureIsLoggedWithTheOwnerAndEndsOnlyTheWork)
{
    Frame(0);
    ScopedLogCapture capture;
    auto caller = AwaitThen(Owned(counter, counter.Failing()), log);
    Frames(5, 0.1);
    // The exception stops at Owned. If the await rethrew it, AwaitThen would end before logging.
    EXPECT_EQ(log, std::vector<std::string>{"after"});
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].Level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains("counter"));
    EXPECT_TRUE(capture.Contains("part gone"));
}

TEST_F(OwnedTaskTests, WorkThatNeverWaitsEndsInsideTheCall)
{
    // No frame is run in this test, so the work and its caller must both finish before AwaitThen
    // returns.
    auto caller = AwaitThen(Owned(counter, counter.Immediate()), log);
    EXPECT_EQ(counter.steps, 1);
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

TEST_F(OwnedTaskTests, GameTimeWaitsFollowTheTimeScaleAndNeverEndInsideTheirCall)
{
    Frame(0);
    struct Case {
        double seconds;
        float timeScale;
        int framesOf100ms;
    };
    // At scale 2 a frame of 0.1 s counts as 0.2 s of game time, so 1.0 s takes five frames. Zero
    // and negative waits still take one frame.
    for (const Case c : {Case{1.0, 1, 10}, Case{1.0, 2, 5}, Case{0.0, 1, 1}, Case{-3.0, 1, 1}}) {
        Time::timeScale = c.timeScale;
        counter.steps = 0;
        auto wait = counter.Operation(c.seconds, 1);
        int frames = 0;
        EXPECT_EQ(counter.steps, 0) << c.seconds;
        // The limit of 100 frames turns a wait that never ends into a failed comparison instead of
        // a hang.
        while (counter.steps == 0 && frames < 100) {
            Frame(0.1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesOf100ms) << c.seconds << " s at " << c.timeScale;
    }
    Time::timeScale = 1;
}

} // namespace
