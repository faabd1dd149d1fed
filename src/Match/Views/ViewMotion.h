#pragma once
// What the board views' animations share: the liveness check a view's task makes after each
// wait, and awaiting tweens. Their waits of game time are Engine::Core::WaitForSeconds.
//
// Every motion of a view is a tween keyed to one of the view's objects (it ends silently, without
// its callbacks, once that object is gone) or a task in the view's Tasks() (dropped unresumed when
// the view is destroyed). What such a task must still check after every wait is any other object
// it moves or follows (the tank a drone lifts, the tank a gem flies into): hold it as a Ref and
// read it again with Present once the wait is over, never through a pointer kept across the wait.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Task.h"
#include "Engine/Tween/Tween.h"

namespace Views {

// Awaits a tween: true when it reached its end, false when it was killed or its target went away.
[[nodiscard]] inline Engine::Core::Task<bool> Played(const Engine::Tween::Tween& tween) { return tween.Await(); }

namespace detail {
[[nodiscard]] inline bool Going(const Engine::Core::GameObject& object) { return object.IsDestroying(); }
[[nodiscard]] inline bool Going(const Engine::Core::Component& component)
{
    return component.IsDestroying() || component.gameObject().IsDestroying();
}
} // namespace detail

// True when every reference names an object that lives and is not being destroyed (a component
// whose object is being destroyed counts as going).
template <class... T>
[[nodiscard]] bool Present(const Engine::Core::Ref<T>&... refs)
{
    return ((refs.Get() != nullptr && !detail::Going(*refs.Get())) && ...);
}

// Awaits a tween of another object than the awaiting view's: resumes as soon as that object is
// going, not only once its tween has been swept. True when the tween reached its end.
template <class T>
[[nodiscard]] Engine::Core::Task<bool> PlayedWhile(Engine::Tween::Tween tween, Engine::Core::Ref<T> watched)
{
    {
        Engine::Core::WaitUntil over([tween, watched] { return !tween.IsActive() || !Present(watched); });
        co_await over;
    }
    co_return tween.IsComplete() && Present(watched);
}

// Ends every tween of `object` where it stands (complete = false) or at its end (complete = true).
int StopTweens(const Engine::Core::GameObject& object, bool complete = false);

} // namespace Views
