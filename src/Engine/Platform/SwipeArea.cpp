/*
 * Follows one pointer gesture at a time. An empty start means none is running, so moves and
 * releases without an accepted press are refused. Up ends the gesture first and only then judges
 * its length and time.
 */
#include "Engine/Platform/SwipeArea.h"

#include "Engine/Core/Clock.h"

#include <cmath>

namespace Engine::Platform {

bool SwipeArea::Handle(const PointerEvent& event)
{
    switch (event.kind) {
    case PointerEvent::Kind::Down:
        if (!Area.Contains(event.position))
            return false;
        start = event.position;
        startSeconds = Engine::Core::Clock::Current().SteadySeconds();
        return true;
    case PointerEvent::Kind::Move:
        if (!start)
            return false;
        Dragged(event.position - *start);
        return true;
    case PointerEvent::Kind::Cancel:
        if (!start)
            return false;
        start.reset();
        return true;
    case PointerEvent::Kind::Up: {
        if (!start)
            return false;
        const Vector2 from = *start;
        // Cleared before Swiped is raised, so a handler asking Tracking() already sees the gesture
        // as over.
        start.reset();
        Swipe swipe;
        swipe.start = from;
        swipe.end = event.position;
        swipe.delta = event.position - from;
        swipe.seconds = Engine::Core::Clock::Current().SteadySeconds() - startSeconds;
        const float distance = std::hypot(swipe.delta.x, swipe.delta.y);
        if (distance < MinimumDistance || swipe.seconds > MaximumSeconds)
            return true;
        // The longer axis decides and a tie counts as horizontal: a delta of (-60, 60) is Left,
        // (10, -80) is Down.
        if (std::fabs(swipe.delta.x) >= std::fabs(swipe.delta.y))
            swipe.direction = swipe.delta.x < 0 ? SwipeDirection::Left : SwipeDirection::Right;
        else
            swipe.direction = swipe.delta.y < 0 ? SwipeDirection::Down : SwipeDirection::Up;
        Swiped(swipe);
        return true;
    }
    }
    return false;
}

} // namespace Engine::Platform
