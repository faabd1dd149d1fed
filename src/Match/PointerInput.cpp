#include "Match/PointerInput.h"

#include "Match/ScreenCanvas.h"

#include <variant>

namespace Match {

bool DeliverInput(const Engine::Platform::InputEvent& event, Engine::Platform::InputState& input)
{
    const bool pointer = std::holds_alternative<Engine::Platform::PointerEvent>(event) ||
                         std::holds_alternative<Engine::Platform::ScrollEvent>(event);
    if (pointer) {
        auto canvases = ScreenCanvas::All();
        for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
            // Laid out as the game left it this frame, so the event finds what is shown now.
            (*it)->Document().Update();
            if ((*it)->Document().HandleEvent(event))
                return true;
        }
    }
    input.Apply(event);
    return false;
}

namespace {

void Pointer(Engine::Platform::PointerEvent::Kind kind, Engine::Platform::Vector2 at, bool pressed)
{
    Engine::Platform::PointerEvent event;
    event.kind = kind;
    event.position = at;
    event.pressed = pressed;
    DeliverInput(event);
}

} // namespace

void InjectSwipe(Engine::Platform::Vector2 from, Engine::Platform::Vector2 to, double seconds,
                 const std::function<void(double)>& advance, int moves)
{
    using Kind = Engine::Platform::PointerEvent::Kind;
    moves = std::max(1, moves);
    Pointer(Kind::Down, from, true);
    for (int k = 1; k <= moves; ++k) {
        advance(seconds / moves);
        const float t = static_cast<float>(k) / static_cast<float>(moves);
        const Engine::Platform::Vector2 at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        if (k < moves)
            Pointer(Kind::Move, at, true);
    }
    Pointer(Kind::Up, to, false);
}

void InjectTap(Engine::Platform::Vector2 at, const std::function<void(double)>& advance)
{
    using Kind = Engine::Platform::PointerEvent::Kind;
    Pointer(Kind::Down, at, true);
    advance(1.0 / 60.0);
    Pointer(Kind::Up, at, false);
}

} // namespace Match
