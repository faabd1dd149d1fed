#include "Engine/Core/Scheduler.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace Engine::Core {

namespace {

// A failing callback is one entry's problem, not the loop's.
void RunGuarded(Scheduler::Callback& callback, const char* kind) noexcept
{
    try {
        callback();
    } catch (const std::exception& error) {
        Log::Error(std::string("A ") + kind + " callback failed: " + error.what());
    } catch (...) {
        Log::Error(std::string("A ") + kind + " callback failed with an exception that is not a std::exception");
    }
}

} // namespace

Scheduler::~Scheduler() { FlushDeferred(); }

Scheduler::Id Scheduler::At(UtcTime due, Callback callback)
{
    const Id id = ++nextId;
    std::uint32_t slot = 0;
    if (freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(callbacks.size());
        callbacks.push_back(std::move(callback));
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
        callbacks[slot].swap(callback); // a free slot is empty
    }
    PushTimer(Timer{due, id, slot});
    return id;
}

void Scheduler::PushTimer(const Timer& timer)
{
    timers.push_back(timer);
    std::push_heap(timers.begin(), timers.end(), RunsLater);
}

Scheduler::Timer Scheduler::PopTimer()
{
    std::pop_heap(timers.begin(), timers.end(), RunsLater);
    const Timer top = timers.back();
    timers.pop_back();
    return top;
}

Scheduler::Callback Scheduler::TakeCallback(const Timer& timer)
{
    Callback callback;
    callback.swap(callbacks[timer.slot]);
    freeSlots.push_back(timer.slot);
    return callback;
}

Scheduler::Id Scheduler::AfterSeconds(double seconds, Callback callback)
{
    return At(Clock::Current().UtcNow() + SecondsToDuration(seconds), std::move(callback));
}

Scheduler::Id Scheduler::NextFrame(Callback callback)
{
    const Id id = ++nextId;
    frameCallbacks.emplace(id, std::move(callback));
    return id;
}

Scheduler::Id Scheduler::EndOfFrame(Callback callback)
{
    const Id id = ++nextId;
    endOfFrameCallbacks.emplace(id, std::move(callback));
    return id;
}

Scheduler::Id Scheduler::NextFixedStep(Callback callback)
{
    const Id id = ++nextId;
    fixedStepCallbacks.emplace(id, std::move(callback));
    return id;
}

bool Scheduler::Cancel(Id id)
{
    // The dropped callback may own what cancels other timers: it is destroyed once the lists are
    // whole again.
    Callback dropped;
    const auto matches = [id](const Timer& timer) { return timer.id == id; };
    if (const auto held = std::find_if(heldForNextPass.begin(), heldForNextPass.end(), matches);
        held != heldForNextPass.end()) {
        dropped = TakeCallback(*held);
        heldForNextPass.erase(held);
        return true;
    }
    if (const auto waiting = std::find_if(timers.begin(), timers.end(), matches); waiting != timers.end()) {
        dropped = TakeCallback(*waiting);
        timers.erase(waiting);
        std::make_heap(timers.begin(), timers.end(), RunsLater);
        return true;
    }
    return frameCallbacks.erase(id) > 0 || endOfFrameCallbacks.erase(id) > 0 || fixedStepCallbacks.erase(id) > 0;
}

std::size_t Scheduler::RunDueTimers()
{
    FlushDeferred();
    const Id lastBeforePass = nextId;
    // What this pass sets aside goes back when it ends, however it ends; a pass inside a pass (a
    // callback that runs the scheduler) gives back only its own share.
    struct GiveBack {
        Scheduler& scheduler;
        std::size_t heldBefore;
        ~GiveBack()
        {
            auto& held = scheduler.heldForNextPass;
            while (held.size() > heldBefore) {
                scheduler.PushTimer(held.back());
                held.pop_back();
            }
        }
    } giveBack{*this, heldForNextPass.size()};
    std::size_t ran = 0;
    while (!timers.empty()) {
        const UtcTime now = Clock::Current().UtcNow();
        if (timers.front().due > now)
            break;
        // A due timer added during this pass waits for the next one: it is set aside, and the
        // next earliest takes its place on top.
        if (timers.front().id > lastBeforePass) {
            heldForNextPass.push_back(PopTimer());
            continue;
        }
        Callback callback = TakeCallback(PopTimer());
        RunGuarded(callback, "timer");
        FlushDeferred();
        ++ran;
    }
    return ran;
}

std::size_t Scheduler::RunFrameCallbacks() { return RunPass(frameCallbacks, "frame"); }

std::size_t Scheduler::RunEndOfFrameCallbacks() { return RunPass(endOfFrameCallbacks, "end-of-frame"); }

std::size_t Scheduler::RunFixedStepCallbacks() { return RunPass(fixedStepCallbacks, "fixed-step"); }

std::size_t Scheduler::RunPass(FrameQueue& queue, const char* kind)
{
    FlushDeferred();
    const Id lastBeforePass = nextId;
    std::size_t ran = 0;
    while (!queue.empty()) {
        auto it = queue.begin();
        if (it->first > lastBeforePass)
            break;
        Callback callback = std::move(it->second);
        queue.erase(it);
        RunGuarded(callback, kind);
        FlushDeferred();
        ++ran;
    }
    return ran;
}

UtcTime Scheduler::EarliestDueWithHeld() const
{
    UtcTime earliest = heldForNextPass.front().due;
    for (const Timer& held : heldForNextPass)
        earliest = std::min(earliest, held.due);
    if (!timers.empty())
        earliest = std::min(earliest, timers.front().due);
    return earliest;
}

void Scheduler::Reset()
{
    FlushDeferred();
    timers.clear();
    heldForNextPass.clear();
    // Dropped after the queue is empty: a callback's captures may cancel timers as they go.
    auto dropped = std::exchange(callbacks, {});
    freeSlots.clear();
    dropped.clear();
    frameCallbacks.clear();
    endOfFrameCallbacks.clear();
    fixedStepCallbacks.clear();
}

void Scheduler::DeferDestroy(std::coroutine_handle<> frame) { deferred.push_back(frame); }

void Scheduler::KeepAlive(std::shared_ptr<const void> object)
{
    if (object)
        kept.push_back(std::move(object));
}

void Scheduler::DestroyDeferred()
{
    // Frames first: a frame may hold the last other reference to a kept object. Releasing an
    // object may defer more frames or keep more objects; repeat until nothing is left.
    while (!deferred.empty() || !kept.empty()) {
        auto batch = std::move(deferred);
        deferred.clear();
        for (auto frame : batch)
            frame.destroy();
        auto released = std::move(kept);
        kept.clear();
        released.clear();
    }
}

} // namespace Engine::Core
