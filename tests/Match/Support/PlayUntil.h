#pragma once
// Moves a scene's time on the manual clock in frames no longer than a tenth of a second, each
// ending at the next due timer when that comes sooner, so delayed steps of components (which
// count frame time) and waits on the wall clock both run in their real order.

#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"

#include <algorithm>
#include <chrono>

namespace Testing {

inline constexpr double LongestFrame = 0.1;
inline constexpr double ShortestFrame = 0.001;

// Calls `frame(seconds)` until `done` holds; false when `limitSeconds` of clock time pass first.
template <class Done, class Frame>
bool PlayUntil(const Engine::Core::ManualClock& clock, Done&& done, Frame&& frame, double limitSeconds)
{
    auto& scheduler = Engine::Core::Scheduler::Main();
    const auto limit = clock.UtcNow() + Engine::Core::SecondsToDuration(limitSeconds);
    while (!done()) {
        if (clock.UtcNow() >= limit)
            return false;
        double step = LongestFrame;
        if (const auto next = scheduler.NextDue())
            step = std::clamp(std::chrono::duration<double>(*next - clock.UtcNow()).count(), ShortestFrame, LongestFrame);
        frame(step);
    }
    return true;
}

} // namespace Testing
