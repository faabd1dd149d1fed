#include "Engine/Core/Scheduler.h"

#include "Engine/Core/Log.h"

#include <exception>
#include <string>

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

Scheduler& Scheduler::Main()
{
    static Scheduler scheduler;
    return scheduler;
}

Scheduler::Id Scheduler::At(UtcTime due, Callback callback)
{
    const Id id = ++nextId;
    timers.emplace(TimerKey{due, id}, std::move(callback));
    timerDue.emplace(id, due);
    return id;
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
    if (auto it = timerDue.find(id); it != timerDue.end()) {
        timers.erase(TimerKey{it->second, id});
        timerDue.erase(it);
        return true;
    }
    return frameCallbacks.erase(id) > 0 || endOfFrameCallbacks.erase(id) > 0 || fixedStepCallbacks.erase(id) > 0;
}

std::size_t Scheduler::RunDueTimers()
{
    FlushDeferred();
    const Id lastBeforePass = nextId;
    std::size_t ran = 0;
    while (!timers.empty()) {
        const UtcTime now = Clock::Current().UtcNow();
        auto it = timers.begin();
        // Later entries with a smaller key may exist, but only one that is due and predates the pass runs.
        while (it != timers.end() && it->first.due <= now && it->first.id > lastBeforePass)
            ++it;
        if (it == timers.end() || it->first.due > now)
            break;
        Callback callback = std::move(it->second);
        timerDue.erase(it->first.id);
        timers.erase(it);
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

std::optional<UtcTime> Scheduler::NextDue() const
{
    if (timers.empty())
        return std::nullopt;
    return timers.begin()->first.due;
}

void Scheduler::Reset()
{
    FlushDeferred();
    timers.clear();
    timerDue.clear();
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

void Scheduler::FlushDeferred()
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
