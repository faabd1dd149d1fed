/*
 * Tracks the detached tasks of a TaskScope: Spawn records a suspended frame, FinishDetached
 * removes and destroys it when it ends, and Clear drops those still waiting.
 */
#include "Engine/Core/Task.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace Engine::Core {

namespace detail {

void FinishDetached(TaskScope& scope, std::coroutine_handle<> frame, PromiseBase& promise) noexcept
{
    if (promise.error)
        scope.ReportFailure(promise.error);
    auto& frames = scope.frames;
    if (const auto at = std::find(frames.begin(), frames.end(), frame.address()); at != frames.end()) {
        *at = frames.back();
        frames.pop_back();
    }
    promise.scope = nullptr;
    // Must come last, since promise lives inside the frame.
    frame.destroy();
}

} // namespace detail

void TaskScope::Spawn(Task<void> task)
{
    auto frame = task.Release();
    if (!frame)
        return;
    // A task starts running when created, so it may already have ended, with no scope set for its
    // final suspend to report to.
    if (frame.done()) {
        if (frame.promise().error)
            ReportFailure(frame.promise().error);
        frame.destroy();
        return;
    }
    frame.promise().scope = this;
    frames.push_back(frame.address());
}

void TaskScope::Clear()
{
    // Destroying a frame runs destructors that may reach this scope again; they then find an empty
    // list, not the one being walked.
    auto dropping = std::move(frames);
    frames.clear();
    for (void* address : dropping) {
        auto frame = Task<void>::Handle::from_address(address);
        frame.promise().scope = nullptr;
        detail::DropFrame(frame, frame.promise());
    }
}

void TaskScope::ReportFailure(const std::exception_ptr& error) const noexcept
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(ownerName + " | task failed | " + e.what());
    } catch (...) {
        Log::Error(ownerName + " | task failed | unknown error");
    }
}

} // namespace Engine::Core
