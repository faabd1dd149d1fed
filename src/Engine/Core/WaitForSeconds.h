#pragma once
// Awaitable wait of scaled game time (the frame clock's Time::time): a time scale of 2 halves
// it, a time scale of 0 holds it. For the waits of animations, which follow the game's speed;
// Delay (Task.h) is the wall-clock wait. It is the one game-time wait of the scenes' animations:
// awaited in a component's own task, it ends with that component (the task is dropped), so what
// the task re-checks after it is only the other objects it moves.
//
// It tests once per frame, after the components' Update, so it ends in the first frame whose time
// reaches its end; zero or a negative time still waits for the next frame, never ending inside
// the call that started it.

#include "Engine/Core/Task.h"
#include "Engine/Core/Time.h"

namespace Engine::Core {

class WaitForSeconds {
public:
    explicit WaitForSeconds(double seconds) : end(Time::time + (seconds > 0 ? seconds : 0)) {}
    WaitForSeconds(const WaitForSeconds&) = delete;
    WaitForSeconds& operator=(const WaitForSeconds&) = delete;

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> frame)
    {
        wait.await_suspend(frame);
    }
    void await_resume() noexcept { wait.await_resume(); }

private:
    double end;
    // First tested in the next frame: await_ready above never lets it end at once.
    WaitUntil wait{[this] { return Time::time >= end; }};
};

} // namespace Engine::Core
