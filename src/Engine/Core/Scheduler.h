#pragma once
// The main thread's queue of delayed work.
//
// Three kinds of entries: wall-clock timers (due at a UTC instant of Clock::Current()), frame
// callbacks (run once by the next frame, after the components' Update) and end-of-frame callbacks
// (run once after the next frame is drawn). The frame loop calls RunDueTimers, RunFrameCallbacks
// and RunEndOfFrameCallbacks; the headless match runner calls RunDueTimers after jumping a
// ManualClock to NextDue, which plays a match with the same order of events as real time, only
// without the waiting.
//
// Points of attention:
// - Entries added while a pass runs wait for the next pass, so a zero-second wait still yields and
//   never nests inside the code that started it.
// - Coroutine frames that must not be destroyed while code is running inside them are handed to
//   DeferDestroy; they are destroyed after the callback that is running returns. Objects handed to
//   KeepAlive are released at the same moment.
// - A callback that throws is logged and the pass goes on with the next entry: one failing timer
//   never ends the loop that runs them all.

#include "Engine/Core/Clock.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine::Core {

class Scheduler {
public:
    using Callback = std::function<void()>;
    using Id = std::uint64_t;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the main thread.
    [[nodiscard]] static Scheduler& Main();

    Id At(UtcTime due, Callback callback);
    Id AfterSeconds(double seconds, Callback callback);
    Id NextFrame(Callback callback);
    Id EndOfFrame(Callback callback);
    // Runs once after the next fixed step of the frame loop (never in a frame without one).
    Id NextFixedStep(Callback callback);
    // Gives false when the entry already ran or was cancelled.
    bool Cancel(Id id);

    // Runs the timers due at or before now, earliest first, ties in the order they were added.
    std::size_t RunDueTimers();
    // Run the frame (end-of-frame) callbacks added before this call.
    std::size_t RunFrameCallbacks();
    std::size_t RunEndOfFrameCallbacks();
    std::size_t RunFixedStepCallbacks();

    [[nodiscard]] std::optional<UtcTime> NextDue() const;
    [[nodiscard]] std::size_t PendingTimers() const { return timers.size(); }
    [[nodiscard]] std::size_t PendingFrameCallbacks() const { return frameCallbacks.size() + endOfFrameCallbacks.size() + fixedStepCallbacks.size(); }

    // Forgets every pending entry (tests, restart of the app). Frames waiting on them stay suspended
    // until their owners drop them.
    void Reset();

    void DeferDestroy(std::coroutine_handle<> frame);
    // Holds a reference until the callback that is running returns (outside any callback: until
    // the next pass starts), so code that lets go of the last owner of the object it is running in
    // returns into a live object.
    void KeepAlive(std::shared_ptr<const void> object);
    void FlushDeferred();

private:
    struct TimerKey {
        UtcTime due;
        Id id;
        bool operator<(const TimerKey& other) const { return due != other.due ? due < other.due : id < other.id; }
    };
    using FrameQueue = std::map<Id, Callback>;
    std::size_t RunPass(FrameQueue& queue, const char* kind);

    std::map<TimerKey, Callback> timers;
    std::unordered_map<Id, UtcTime> timerDue;
    FrameQueue frameCallbacks;
    FrameQueue endOfFrameCallbacks;
    FrameQueue fixedStepCallbacks;
    std::vector<std::coroutine_handle<>> deferred;
    std::vector<std::shared_ptr<const void>> kept;
    Id nextId = 0;
};

} // namespace Engine::Core
