#pragma once
// Turns a pointer down / move / up sequence that starts inside an area into a swipe.
//
// The area is in screen pixels with y from the bottom, like the pointer. A gesture counts as a swipe
// when the pointer travels at least MinimumDistance and is released within MaximumSeconds of the
// press (read from Engine::Core::Clock::Current(), so tests drive it with a ManualClock). Dragged
// reports every move while the gesture lasts, for views that follow the finger.

#include "Engine/Core/Event.h"
#include "Engine/Platform/Input.h"

#include <optional>

namespace Engine::Platform {

enum class SwipeDirection { Left, Right, Up, Down };

struct Swipe {
    Vector2 start;
    Vector2 end;
    Vector2 delta;
    double seconds = 0;
    SwipeDirection direction = SwipeDirection::Left;
};

class SwipeArea {
public:
    explicit SwipeArea(Rect area = {0, 0, 1e9f, 1e9f}) : Area(area) {}

    Rect Area;
    float MinimumDistance = 50;
    double MaximumSeconds = 1.0;

    Engine::Core::Event<const Swipe&> Swiped;
    Engine::Core::Event<Vector2 /*from start*/> Dragged;

    // Gives true when the event belonged to a gesture of this area.
    bool Handle(const PointerEvent& event);
    [[nodiscard]] bool Tracking() const { return start.has_value(); }

private:
    std::optional<Vector2> start;
    double startSeconds = 0;
};

} // namespace Engine::Platform
