#pragma once
// Input events as the platform delivers them, independent of SDL.
//
// The mouse stands in for the touch pointer: press, drag and release of the left button are one
// pointer's down, move and up. Positions are in drawable pixels with y from the bottom of the
// window. Escape is the back key. Text typed into a focused text field arrives as TextInput events
// (composed UTF-8 from the platform's input method), separate from the key events.

#include "Engine/Platform/Geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Engine::Platform {

enum class Key : std::uint16_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter,
    Escape, Return, Backspace, Delete, Tab, Space,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};

// The back key of a phone maps to Escape.
inline constexpr Key BackKey = Key::Escape;

[[nodiscard]] std::string_view KeyName(Key key);

struct PointerEvent {
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    Vector2 position;      // pixels, y from the bottom
    int pointerId = 0;  // 0 for the mouse
    bool pressed = false; // whether the pointer is down after this event
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
    bool repeat = false;
    bool shift = false;
    bool control = false;
};

struct TextInputEvent {
    std::string text; // UTF-8
};

struct ScrollEvent {
    Vector2 position; // pixels, y from the bottom
    float deltaY = 0; // positive: content moves up (wheel away from the user)
};

struct ResizeEvent {
    Size drawableSize;
};

struct QuitEvent {};

using InputEvent = std::variant<PointerEvent, KeyEvent, TextInputEvent, ScrollEvent, ResizeEvent, QuitEvent>;

} // namespace Engine::Platform
