#pragma once
// What game code asks of the input each frame: is a key held, was it pressed this frame, where is
// the pointer and is it down. Fed with the frame's events by the app before the frame's update.
//
// Current() is the one the frame loop feeds and game code reads (the development keys); tests
// install their own and inject key events into it.

#include "Engine/Core/Installed.h"
#include "Engine/Platform/Input.h"

#include <bitset>
#include <span>

namespace Engine::Platform {

class InputState : public Engine::Core::Installed<InputState, InputState> {
public:
    // Starts a new frame: forgets this-frame presses and releases, keeps held keys.
    void BeginFrame();
    void Apply(const InputEvent& event);
    void Apply(std::span<const InputEvent> events);

    [[nodiscard]] bool GetKey(Key key) const { return held.test(Index(key)); }
    [[nodiscard]] bool GetKeyDown(Key key) const { return pressedThisFrame.test(Index(key)); }
    [[nodiscard]] bool GetKeyUp(Key key) const { return releasedThisFrame.test(Index(key)); }

    // A development key (a shortcut for testers, such as a test challenge or a coin burst): pressed
    // this frame, in a build with development keys, while no text field takes typing. Release
    // builds (NDEBUG) have none, so a player's typing never sets one off.
    [[nodiscard]] bool DevelopmentKeyDown(Key key) const { return DevelopmentKeysOn && !typing && GetKeyDown(key); }
    // Set by the frame loop while a text field has the focus.
    void SetTyping(bool on) { typing = on; }
    [[nodiscard]] bool Typing() const { return typing; }
#ifdef NDEBUG
    static constexpr bool DevelopmentKeysOn = false;
#else
    static constexpr bool DevelopmentKeysOn = true;
#endif

    [[nodiscard]] Vector2 PointerPosition() const { return pointer; }
    [[nodiscard]] bool PointerHeld() const { return pointerHeld; }
    [[nodiscard]] bool PointerDownThisFrame() const { return pointerDown; }
    [[nodiscard]] bool PointerUpThisFrame() const { return pointerUp; }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);

    std::bitset<KeyCount> held;
    std::bitset<KeyCount> pressedThisFrame;
    std::bitset<KeyCount> releasedThisFrame;
    Vector2 pointer;
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    bool typing = false;
};

using ScopedInputState = Engine::Core::ScopedInstall<InputState>;

} // namespace Engine::Platform
