#pragma once
// A test fixture with a fresh engine on the manual clock.

#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/World.h"

#include <gtest/gtest.h>

namespace Testing {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : installed(clock) { Reset(); }
    ~EngineFixture() override { Reset(); }

    // One frame after `seconds` of real time.
    void Frame(double seconds = 1.0 / 60.0)
    {
        clock.Advance(seconds);
        Engine::Core::World::Main().Step();
    }
    void Frames(int count, double seconds = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }
    // Jumps the clock from one due timer to the next, without frames, until nothing is due
    // within `limitSeconds` or `done` holds.
    template <class Done>
    void RunTimersUntil(Done&& done, double limitSeconds = 3600)
    {
        auto& scheduler = Engine::Core::Scheduler::Main();
        const auto limit = clock.UtcNow() + Engine::Core::SecondsToDuration(limitSeconds);
        while (!done()) {
            auto next = scheduler.NextDue();
            if (!next || *next > limit)
                return;
            clock.AdvanceTo(*next);
            scheduler.RunDueTimers();
        }
    }
    // Jumps the clock to the next due timer and runs what is due, then the deferred work; false
    // when nothing is due.
    bool RunNextTimer()
    {
        auto& scheduler = Engine::Core::Scheduler::Main();
        const auto next = scheduler.NextDue();
        if (!next)
            return false;
        clock.AdvanceTo(*next);
        scheduler.RunDueTimers();
        scheduler.FlushDeferred();
        return true;
    }
    void RunTimersFor(double seconds)
    {
        auto& scheduler = Engine::Core::Scheduler::Main();
        const auto end = clock.UtcNow() + Engine::Core::SecondsToDuration(seconds);
        while (auto next = scheduler.NextDue()) {
            if (*next > end)
                break;
            clock.AdvanceTo(*next);
            scheduler.RunDueTimers();
        }
        clock.AdvanceTo(end);
    }

    Engine::Core::ManualClock clock;

private:
    static void Reset()
    {
        Engine::Core::World::Main().Reset();
        Engine::Core::Scheduler::Main().Reset();
    }
    Engine::Core::ScopedClock installed;
};

} // namespace Testing
