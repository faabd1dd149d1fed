#pragma once
// A wall-clock wait that a cancellation source can end early (the match board's wait before the
// first turn, which the presentation cuts short when the player taps through the intro). It may be
// awaited inside a Task like the awaitables of Task.h.
//
// Points of attention:
// - Cancelling does not resume the waiting task inside the caller: it moves the wait's timer to
//   now, so the task resumes from the scheduler's next pass (nothing nests inside Cancel).
// - A source cancelled before the wait starts makes the wait yield once and end.
// - The waiting frame may be dropped while suspended; the source then just forgets it.

#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Task.h"

#include <coroutine>
#include <memory>
#include <optional>

namespace Engine::Core {

class CancellableDelay;

class CancellationTokenSource {
public:
    void Cancel();
    [[nodiscard]] bool IsCancellationRequested() const { return cancelled; }

private:
    friend class CancellableDelay;
    bool cancelled = false;
    CancellableDelay* waiting = nullptr;
};

class CancellableDelay {
public:
    CancellableDelay(double seconds, std::shared_ptr<CancellationTokenSource> source)
        : due(Clock::Current().UtcNow() + SecondsToDuration(seconds)),
          source(std::move(source))
    {
    }
    CancellableDelay(const CancellableDelay&) = delete;
    CancellableDelay& operator=(const CancellableDelay&) = delete;
    ~CancellableDelay()
    {
        CancelTimer();
        if (source && source->waiting == this)
            source->waiting = nullptr;
    }

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle)
    {
        tracker.Suspending(handle);
        frame = handle;
        source->waiting = this;
        Schedule(source->cancelled ? Clock::Current().UtcNow() : due);
    }
    void await_resume() noexcept
    {
        tracker.Resumed();
        if (source->waiting == this)
            source->waiting = nullptr;
    }

private:
    friend class CancellationTokenSource;

    void Schedule(UtcTime when)
    {
        CancelTimer();
        timer = Scheduler::Main().At(when, [this] {
            timer.reset();
            if (!tracker.promise->IsCancelled())
                frame.resume();
        });
    }
    void CancelTimer()
    {
        if (timer)
            Scheduler::Main().Cancel(*timer);
        timer.reset();
    }
    void Wake() { Schedule(Clock::Current().UtcNow()); }

    UtcTime due;
    std::shared_ptr<CancellationTokenSource> source;
    std::coroutine_handle<> frame;
    std::optional<Scheduler::Id> timer;
    detail::SuspendTracker tracker;
};

inline void CancellationTokenSource::Cancel()
{
    if (cancelled)
        return;
    cancelled = true;
    if (waiting != nullptr)
        waiting->Wake();
}

} // namespace Engine::Core
