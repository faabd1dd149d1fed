#include "Match/PointerInput.h"

#include "Match/ScreenCanvas.h"

#include <variant>

namespace Match {

namespace {

// Who took the press that is down now: a canvas, or the game (no canvas). The rest of that press,
// its moves and its release, goes to the same taker, as a finger's touch stays with what it first
// touched: a swipe up from the roll panel that ends over a card of the hand still ends the
// swipe, and a card dragged out over the board is still dragged.
struct Press {
    bool down = false;
    bool onCanvas = false;
    Engine::Core::Ref<ScreenCanvas> canvas;
};

Press& CurrentPress()
{
    static Press press;
    return press;
}

bool OfferToCanvases(const Engine::Platform::InputEvent& event, ScreenCanvas** taker)
{
    auto canvases = ScreenCanvas::All();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // Laid out as the game left it this frame, so the event finds what is shown now.
        (*it)->Document().Update();
        if ((*it)->Document().HandleEvent(event)) {
            if (taker != nullptr)
                *taker = *it;
            return true;
        }
    }
    return false;
}

} // namespace

bool DeliverInput(const Engine::Platform::InputEvent& event, Engine::Platform::InputState& input)
{
    using Kind = Engine::Platform::PointerEvent::Kind;
    if (const auto* pointer = std::get_if<Engine::Platform::PointerEvent>(&event)) {
        Press& press = CurrentPress();
        if (pointer->kind == Kind::Down) {
            ScreenCanvas* taker = nullptr;
            const bool taken = OfferToCanvases(event, &taker);
            press = {true, taken, taker};
            if (!taken)
                input.Apply(event);
            return taken;
        }
        const bool ends = pointer->kind == Kind::Up || pointer->kind == Kind::Cancel;
        // A canvas destroyed in the middle of its press (a scene load) leaves the rest of it to
        // whatever is under the pointer now.
        if (press.down && (!press.onCanvas || press.canvas.Get() != nullptr)) {
            if (ends)
                press.down = false;
            if (!press.onCanvas) {
                input.Apply(event);
                return false;
            }
            ScreenCanvas* owner = press.canvas.Get();
            owner->Document().Update();
            owner->Document().HandleEvent(event);
            return true;
        }
        if (ends)
            press.down = false;
    }
    const bool pointer = std::holds_alternative<Engine::Platform::PointerEvent>(event) ||
                         std::holds_alternative<Engine::Platform::ScrollEvent>(event);
    if (pointer && OfferToCanvases(event, nullptr))
        return true;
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
