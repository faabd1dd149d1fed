#include "Match/Views/ViewMotion.h"

#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TweenManager.h"

namespace Views {

Engine::Core::Task<bool> WaitFor(Engine::Core::GameObject& owner, float seconds)
{
    Engine::Tween::Sequence interval;
    interval.AppendInterval(seconds > 0 ? seconds : 0);
    interval.SetTarget(owner);
    return interval.Await();
}

int StopTweens(const Engine::Core::GameObject& object, bool complete)
{
    return complete ? Engine::Tween::Complete(object) : Engine::Tween::Kill(object);
}

} // namespace Views
