/*
 * One flag picks between the tween library's two ways of ending an object's tweens.
 */
#include "Match/Views/ViewMotion.h"

#include "Engine/Tween/TweenManager.h"

namespace Views {

int StopTweens(const Engine::Core::GameObject& object, bool complete)
{
    return complete ? Engine::Tween::Complete(object) : Engine::Tween::Kill(object);
}

} // namespace Views
