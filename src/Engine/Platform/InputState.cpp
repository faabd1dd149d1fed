/*
 * Folds a frame's events into key and pointer state that can be read until the next frame.
 * BeginFrame has to run before Apply, since it clears the presses and releases of the frame
 * before, while held keys and the held pointer carry over. A key that goes down and up within one
 * frame shows both a press and a release, though it ends up not held.
 */
#include "Engine/Platform/InputState.h"

#include <array>

namespace Engine::Platform {

namespace {
// Indexed by the value of Key, so the entries must stay in the order of the enum.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> KeyNames = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter",
    "Escape", "Return", "Backspace", "Delete", "Tab", "Space",
    "Left", "Right", "Up", "Down", "Home", "End", "PageUp", "PageDown",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
};
} // namespace

std::string_view KeyName(Key key)
{
    const auto index = static_cast<std::size_t>(key);
    return index < KeyNames.size() ? KeyNames[index] : "Unknown";
}

void InputState::BeginFrame()
{
    pressedThisFrame.reset();
    releasedThisFrame.reset();
    pointerDown = false;
    pointerUp = false;
}

void InputState::Apply(std::span<const InputEvent> events)
{
    for (const auto& event : events)
        Apply(event);
}

void InputState::Apply(const InputEvent& event)
{
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        // The bound also keeps the bitset calls below in range.
        if (key->key == Key::Unknown || key->key >= Key::Count)
            return;
        const std::size_t i = Index(key->key);
        if (key->down) {
            // Auto-repeat keeps a key held but is not a new press.
            if (!key->repeat && !held.test(i))
                pressedThisFrame.set(i);
            held.set(i);
        } else {
            if (held.test(i))
                releasedThisFrame.set(i);
            held.reset(i);
        }
    } else if (const auto* p = std::get_if<PointerEvent>(&event)) {
        if (p->pointerId != 0)
            return;
        pointer = p->position;
        if (p->kind == PointerEvent::Kind::Down) {
            pointerHeld = true;
            pointerDown = true;
        } else if (p->kind == PointerEvent::Kind::Up || p->kind == PointerEvent::Kind::Cancel) {
            // A release counts only after a press was seen; Cancel ends a press just as Up does.
            if (pointerHeld)
                pointerUp = true;
            pointerHeld = false;
        }
    }
}

} // namespace Engine::Platform
