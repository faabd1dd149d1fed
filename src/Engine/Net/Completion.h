#pragma once
// Awaiting a callback-style network operation inside an Engine::Core::Task.
//
//     Completion<NetResult> sent;
//     socket->Send(std::move(frame), sent.Callback());
//     NetResult result = co_await sent;
//
// The operation calls the callback from NetContext::Poll on the main thread, and the awaiting
// task resumes right there, without waiting for the next frame.
//
// Points of attention:
// - The callback may outlive the task: when the task was dropped (its owner destroyed) the
//   result is kept and nothing resumes. The operation itself is not cancelled; it completes as
//   it would have.
// - A callback that runs before the await (the operation failed at once) makes the await
//   complete without suspending.
// - One Completion serves a loop of operations when Rearm is called before each: a callback
//   runs once, so a rearmed completion waits for the next operation's.

#include "Engine/Core/Task.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Engine::Net {

template <class T>
class Completion {
public:
    Completion() : state(std::make_shared<State>()) {}

    [[nodiscard]] std::function<void(T)> Callback() const { return Deliver(); }
    // The callback as a plain callable, for capture in another callback without a std::function
    // (and its allocation) in between.
    [[nodiscard]] auto Deliver() const
    {
        return [state = state](T value) { state->Complete(std::move(value)); };
    }
    [[nodiscard]] bool Ready() const { return state->value.has_value(); }
    // Ready for the next operation, with the same state: a loop of operations allocates none.
    // Only once the previous operation's callback has run and its await has resumed.
    void Rearm() { state->value.reset(); }

    // Shared by the callback and the awaiter.
    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
        Engine::Core::detail::PromiseBase* promise = nullptr;

        void Complete(T result)
        {
            if (value)
                return;
            value.emplace(std::move(result));
            auto frame = std::exchange(waiter, {});
            auto* owner = std::exchange(promise, nullptr);
            if (frame && owner != nullptr && !owner->IsCancelled())
                frame.resume();
        }
    };

    struct Awaiter {
        std::shared_ptr<State> state;
        Engine::Core::detail::SuspendTracker tracker;

        bool await_ready() const noexcept { return state->value.has_value(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> frame) noexcept
        {
            tracker.Suspending(frame);
            state->waiter = frame;
            state->promise = &frame.promise();
        }
        T await_resume()
        {
            tracker.Resumed();
            return std::move(*state->value);
        }
        Awaiter(std::shared_ptr<State> s) : state(std::move(s)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter()
        {
            // The awaiting frame is being destroyed while suspended: forget it.
            if (tracker.suspended) {
                state->waiter = {};
                state->promise = nullptr;
            }
        }
    };
    Awaiter operator co_await() const noexcept { return Awaiter(state); }

private:
    std::shared_ptr<State> state;
};

} // namespace Engine::Net
