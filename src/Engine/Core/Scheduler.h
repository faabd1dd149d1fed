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
    [[nodiscard]] static Scheduler& Main()
    {
        static Scheduler scheduler;
        return scheduler;
    }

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

    [[nodiscard]] std::optional<UtcTime> NextDue() const
    {
        return PendingTimers() == 0 ? std::nullopt : std::optional<UtcTime>(EarliestDue());
    }
    // NextDue for callers that know a timer waits (PendingTimers() > 0): the hot loops of the
    // headless runs, where handing an optional time around costs more than the test.
    [[nodiscard]] UtcTime EarliestDue() const
    {
        return heldForNextPass.empty() ? timers.front().due : EarliestDueWithHeld();
    }
    [[nodiscard]] std::size_t PendingTimers() const { return timers.size() + heldForNextPass.size(); }
    [[nodiscard]] std::size_t PendingFrameCallbacks() const { return frameCallbacks.size() + endOfFrameCallbacks.size() + fixedStepCallbacks.size(); }

    // Forgets every pending entry (tests, restart of the app). Frames waiting on them stay suspended
    // until their owners drop them.
    void Reset();

    // Said by a driver that moves the clock straight to each due time and runs nothing but the
    // scheduler's passes (the headless match runner): between two timers nothing then changes, so
    // a Poll may skip the looks it knows will find nothing (see Task.h).
    void SetClockJumpsToEachDue(bool jumps) { clockJumpsToEachDue = jumps; }
    [[nodiscard]] bool ClockJumpsToEachDue() const { return clockJumpsToEachDue; }

    void DeferDestroy(std::coroutine_handle<> frame);
    // Holds a reference until the callback that is running returns (outside any callback: until
    // the next pass starts), so code that lets go of the last owner of the object it is running in
    // returns into a live object.
    void KeepAlive(std::shared_ptr<const void> object);
    // Runs after every callback: inline, for it has nothing to do nearly always.
    void FlushDeferred()
    {
        if (!deferred.empty() || !kept.empty())
            DestroyDeferred();
    }

private:
    // A waiting timer; its callback is kept apart, in callbacks[slot], so that the queue moves only
    // these small records.
    struct Timer {
        UtcTime due;
        Id id;
        std::uint32_t slot;

        Timer(UtcTime due, Id id, std::uint32_t slot) : due(due), id(id), slot(slot) {}
        // Copied field by field: a copy as one wide move right after the fields were written one by
        // one stalls the processor (the wide read cannot be served from the narrow writes), and the
        // heap copies a timer at every step.
        Timer(const Timer& other) : due(other.due), id(other.id), slot(other.slot) {}
        Timer& operator=(const Timer& other)
        {
            due = other.due;
            id = other.id;
            slot = other.slot;
            return *this;
        }
    };
    // The heap's order: the earliest on top, ties by id (the order added).
    static bool RunsLater(const Timer& a, const Timer& b) { return a.due != b.due ? a.due > b.due : a.id > b.id; }
    void PushTimer(const Timer& timer);
    Timer PopTimer();
    // Gives the timer's callback and frees its slot.
    Callback TakeCallback(const Timer& timer);
    using FrameQueue = std::map<Id, Callback>;
    std::size_t RunPass(FrameQueue& queue, const char* kind);
    void DestroyDeferred();
    [[nodiscard]] UtcTime EarliestDueWithHeld() const;

    // A binary heap (std::push_heap with RunsLater): a handful of timers wait at a time and a match
    // adds and runs thousands a second, so nothing is allocated per timer. Cancel, which is rare,
    // searches it.
    std::vector<Timer> timers;
    // Due timers added during a pass, set aside until the pass ends (see RunDueTimers).
    std::vector<Timer> heldForNextPass;
    std::vector<Callback> callbacks;
    std::vector<std::uint32_t> freeSlots;
    FrameQueue frameCallbacks;
    FrameQueue endOfFrameCallbacks;
    FrameQueue fixedStepCallbacks;
    std::vector<std::coroutine_handle<>> deferred;
    std::vector<std::shared_ptr<const void>> kept;
    Id nextId = 0;
    bool clockJumpsToEachDue = false;
};

} // namespace Engine::Core
