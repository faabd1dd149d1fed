#pragma once
// Coroutine tasks of the main thread.
//
// A Task starts at once, runs until its first wait, and resumes from the Scheduler. Awaiting a task
// gives its result or rethrows its failure. Destroying a Task that has not finished drops it: its
// frame is destroyed without resuming, and every wait it was in is cancelled. A task that nobody
// awaits is handed to a TaskScope (its owner), which drops it when the owner is cleared or
// destroyed, and logs its failure with the owner's name.
//
// Points of attention:
// - A frame is never destroyed while code runs inside a coroutine (the one being dropped or any
//   other): such drops are deferred to the scheduler and the frame is marked cancelled, so no wait
//   resumes it in between. This is what lets a task dispose of its own owner.
// - Only the awaitables of this header (Task, Delay, Poll, NextFrame, EndOfFrame, NextFixedUpdate,
//   WaitUntil) and CancellableDelay may be awaited inside a Task; they keep the count of running
//   frames that the point above relies on.
// - Never write a task as a capturing lambda: the captures live in the closure, which is gone
//   after the first wait. Use a function (or member function) taking what it needs as parameters.
// - Do not write a capturing lambda inside a co_await operand (`co_await WaitUntil([p] {...})`):
//   g++ 12 destroys it twice. Name the awaitable first: `WaitUntil ready([p] {...}); co_await ready;`.

#include "Engine/Core/Scheduler.h"
#include "Engine/Core/SmallBlocks.h"

#include <algorithm>
#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Core {

class TaskScope;

namespace detail {

// Number of coroutine frames executing right now (on the call stack).
inline int& RunningFrames()
{
    thread_local int count = 0;
    return count;
}

struct PromiseBase {
    PromiseBase() { ++RunningFrames(); }

    std::coroutine_handle<> continuation;
    PromiseBase* awaiter = nullptr; // the promise of the coroutine awaiting this one
    TaskScope* scope = nullptr;     // set once detached
    bool cancelled = false;
    std::exception_ptr error;

    [[nodiscard]] bool IsCancelled() const
    {
        for (const PromiseBase* p = this; p != nullptr; p = p->awaiter)
            if (p->cancelled)
                return true;
        return false;
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

void FinishDetached(TaskScope& scope, std::coroutine_handle<> frame, PromiseBase& promise) noexcept;

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> frame) noexcept
    {
        --RunningFrames();
        PromiseBase& promise = frame.promise();
        if (promise.continuation && !promise.cancelled && !(promise.awaiter && promise.awaiter->IsCancelled()))
            return std::exchange(promise.continuation, {});
        if (promise.scope != nullptr)
            FinishDetached(*promise.scope, frame, promise); // destroys the frame
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

// Destroys a frame now, or after the running code returns when any coroutine is executing.
inline void DropFrame(std::coroutine_handle<> frame, PromiseBase& promise)
{
    if (RunningFrames() == 0) {
        frame.destroy();
        return;
    }
    promise.cancelled = true;
    promise.scope = nullptr;
    Scheduler::Main().DeferDestroy(frame);
}

// Shared by every awaitable that suspends: counts the frame out while suspended and in on resume.
struct SuspendTracker {
    PromiseBase* promise = nullptr;
    bool suspended = false;

    template <class P>
    void Suspending(std::coroutine_handle<P> frame) noexcept
    {
        promise = &frame.promise();
        suspended = true;
        --RunningFrames();
    }
    void Resumed() noexcept
    {
        if (suspended) {
            suspended = false;
            ++RunningFrames();
        }
    }
};

template <class T>
struct ValueHolder {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
    T Take() { return std::move(*value); }
};
template <>
struct ValueHolder<void> {
    void return_void() noexcept {}
    void Take() noexcept {}
};

} // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::PromiseBase, detail::ValueHolder<T> {
        // A match runs thousands of short tasks: their frames' memory is kept for the next ones.
        static void* operator new(std::size_t size) { return SmallBlocks::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { SmallBlocks::Release(frame, size); }

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        detail::FinalAwaiter final_suspend() noexcept { return {}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            Reset();
            frame = std::exchange(other.frame, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    [[nodiscard]] bool Valid() const { return static_cast<bool>(frame); }
    [[nodiscard]] bool Done() const { return !frame || frame.done(); }
    [[nodiscard]] bool Failed() const { return frame && frame.done() && frame.promise().error; }
    // Rethrows the failure of a finished task; nothing for a running or successful one.
    void RethrowIfFailed() const
    {
        if (Failed())
            std::rethrow_exception(frame.promise().error);
    }

    // Drops the task if it has not finished.
    void Reset()
    {
        if (!frame)
            return;
        Handle h = std::exchange(frame, {});
        if (h.done())
            h.destroy();
        else
            detail::DropFrame(h, h.promise());
    }

    // Gives up ownership of the frame; used by TaskScope.
    Handle Release() { return std::exchange(frame, {}); }

    struct Awaiter {
        Handle child;
        detail::SuspendTracker tracker;

        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> parent) noexcept
        {
            tracker.Suspending(parent);
            child.promise().continuation = parent;
            child.promise().awaiter = &parent.promise();
        }
        T await_resume()
        {
            tracker.Resumed();
            if (!child)
                throw std::logic_error("awaited an empty Task");
            if (child.promise().error)
                std::rethrow_exception(child.promise().error);
            return child.promise().Take();
        }
        ~Awaiter()
        {
            // The awaiting frame may be dropped while the child lives on elsewhere.
            if (child && !child.done() && tracker.suspended) {
                child.promise().continuation = {};
                child.promise().awaiter = nullptr;
            }
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{frame, {}}; }

private:
    explicit Task(Handle h) : frame(h) {}
    Handle frame;
};

// Owns tasks that nobody awaits. Clearing or destroying the scope drops them without resuming.
class TaskScope {
public:
    explicit TaskScope(std::string ownerName) : ownerName(std::move(ownerName)) {}
    ~TaskScope() { Clear(); }
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    void Spawn(Task<void> task);
    void Clear();
    [[nodiscard]] std::size_t Count() const { return frames.size(); }
    [[nodiscard]] const std::string& OwnerName() const { return ownerName; }

private:
    friend void detail::FinishDetached(TaskScope&, std::coroutine_handle<>, detail::PromiseBase&) noexcept;
    void ReportFailure(const std::exception_ptr& error) const noexcept;

    std::string ownerName;
    // A handful of tasks wait at a time, and a match spawns thousands: a list, not a hash set.
    std::vector<void*> frames;
};

// Awaitable wall-clock wait (the time scale does not slow it). Zero or negative still yields once.
class Delay {
public:
    explicit Delay(double seconds) : due(Clock::Current().UtcNow() + SecondsToDuration(seconds)) {}
    explicit Delay(UtcTime dueTime) : due(dueTime) {}
    Delay(const Delay&) = delete;
    Delay& operator=(const Delay&) = delete;
    ~Delay()
    {
        if (timer)
            Scheduler::Main().Cancel(*timer);
    }

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> frame)
    {
        tracker.Suspending(frame);
        timer = Scheduler::Main().At(due, [this, frame] {
            timer.reset();
            if (!tracker.promise->IsCancelled())
                frame.resume();
        });
    }
    void await_resume() noexcept { tracker.Resumed(); }

private:
    UtcTime due;
    std::optional<Scheduler::Id> timer;
    detail::SuspendTracker tracker;
};

// One look of a Poll: the value the wait ends with, or how long to wait for the next look.
template <class T>
struct PollStep {
    using Value = T;
    std::optional<T> Result;
    double WaitSeconds = 0;
    // With a wait: every look before this instant would find nothing and ask for the same wait, as
    // long as nothing else runs meanwhile (the look is a function of the state and the time alone).
    std::optional<UtcTime> QuietUntil;

    [[nodiscard]] static PollStep Done(T value) { return PollStep{std::move(value), 0, std::nullopt}; }
    [[nodiscard]] static PollStep After(double seconds, std::optional<UtcTime> quietUntil = std::nullopt)
    {
        return PollStep{std::nullopt, seconds, quietUntil};
    }
};

// Awaitable polling loop on the wall clock: `look` (a callable giving a PollStep) runs at once and
// then after each wait it asks for (a Delay of that length from the moment of the look), and the
// frame resumes with the first result. It is the loop `for (;;) { look; co_await Delay(s); }` with
// the same timers in the same order, but the frame sleeps through the looks that find nothing: a
// round timer polled ten times a second costs no resumption per poll. `look` must not resume,
// drop or wait on frames.
//
// When the scheduler's clock jumps from due to due (ClockJumpsToEachDue), nothing can change
// before the earliest other timer; a look that says how long it stays quiet then lets the poll
// skip the looks before both, and wake at the first look of the same series at or after them. The
// timers that remain keep their places in the scheduler's order: the later of two timers due at
// one instant is still the one made later.
template <class Look>
class Poll {
public:
    using Step = std::invoke_result_t<Look&>;
    using Value = typename Step::Value;

    explicit Poll(Look look) : look(std::move(look)) {}
    Poll(const Poll&) = delete;
    Poll& operator=(const Poll&) = delete;
    ~Poll()
    {
        if (timer)
            Scheduler::Main().Cancel(*timer);
    }

    bool await_ready()
    {
        step = look();
        return step.Result.has_value();
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> frame)
    {
        tracker.Suspending(frame);
        waiting = frame;
        // Code after this suspension may still add timers in this callback: no skipping yet.
        Arm(false);
    }
    Value await_resume()
    {
        tracker.Resumed();
        return std::move(*step.Result);
    }

private:
    void Arm(bool mayskip)
    {
        // The wait is nearly always the one of the previous look.
        if (step.WaitSeconds != waitSeconds) {
            waitSeconds = step.WaitSeconds;
            wait = SecondsToDuration(waitSeconds);
        }
        auto& scheduler = Scheduler::Main();
        UtcTime due = Clock::Current().UtcNow() + wait;
        if (mayskip && step.QuietUntil && wait.count() > 0 && scheduler.ClockJumpsToEachDue()) {
            UtcTime horizon = *step.QuietUntil;
            if (scheduler.PendingTimers() > 0)
                horizon = std::min(horizon, scheduler.EarliestDue());
            if (horizon > due)
                due += wait * ((horizon - due + wait - std::chrono::microseconds(1)) / wait);
        }
        timer = scheduler.At(due, [this] {
            timer.reset();
            if (tracker.promise->IsCancelled())
                return;
            step = look();
            if (step.Result)
                waiting.resume();
            else
                Arm(true); // the last thing this callback does
        });
    }

    Look look;
    Step step;
    double waitSeconds = 0;
    std::chrono::microseconds wait{0};
    std::coroutine_handle<> waiting;
    std::optional<Scheduler::Id> timer;
    detail::SuspendTracker tracker;
};

namespace detail {

// Resumes from one of the scheduler's per-frame queues.
template <Scheduler::Id (Scheduler::*Enqueue)(Scheduler::Callback)>
class FrameWait {
public:
    FrameWait() = default;
    FrameWait(const FrameWait&) = delete;
    FrameWait& operator=(const FrameWait&) = delete;
    ~FrameWait()
    {
        if (entry)
            Scheduler::Main().Cancel(*entry);
    }

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> frame)
    {
        tracker.Suspending(frame);
        entry = (Scheduler::Main().*Enqueue)([this, frame] {
            entry.reset();
            if (!tracker.promise->IsCancelled())
                frame.resume();
        });
    }
    void await_resume() noexcept { tracker.Resumed(); }

private:
    std::optional<Scheduler::Id> entry;
    SuspendTracker tracker;
};

} // namespace detail

// Awaitable that resumes in the next frame, after the components' Update.
using NextFrame = detail::FrameWait<&Scheduler::NextFrame>;
// Awaitable that resumes at the end of the next frame to be drawn (this one, when it has not been
// drawn yet).
using EndOfFrame = detail::FrameWait<&Scheduler::EndOfFrame>;
// Awaitable that resumes after the frame loop's next fixed step (its FixedUpdate and physics).
using NextFixedUpdate = detail::FrameWait<&Scheduler::NextFixedStep>;

// Awaitable that tests its condition at once and then once per frame until it holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    WaitUntil(const WaitUntil&) = delete;
    WaitUntil& operator=(const WaitUntil&) = delete;
    ~WaitUntil()
    {
        if (entry)
            Scheduler::Main().Cancel(*entry);
    }

    bool await_ready() const { return condition(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> frame)
    {
        tracker.Suspending(frame);
        Poll(frame);
    }
    void await_resume() noexcept { tracker.Resumed(); }

private:
    void Poll(std::coroutine_handle<> frame)
    {
        entry = Scheduler::Main().NextFrame([this, frame] {
            entry.reset();
            if (tracker.promise->IsCancelled())
                return;
            if (condition())
                frame.resume();
            else
                Poll(frame);
        });
    }

    std::function<bool()> condition;
    std::optional<Scheduler::Id> entry;
    detail::SuspendTracker tracker;
};

} // namespace Engine::Core
