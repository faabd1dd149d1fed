#pragma once
// One way for input events to reach the game scene, used by the window and by tests alike: the
// screen canvases first, topmost first (the roll panel, the tap detector and the heads-up display
// live there), and what none of them takes goes to the input state the game code reads. A press
// stays with what took it: its moves and its release go to the same canvas (or to the game).
//
// Tests inject a person's gestures with the helpers below on a manual clock: a swipe is a press,
// moves and a release spread over the given time.

#include "Engine/Core/Clock.h"
#include "Engine/Platform/Input.h"
#include "Engine/Platform/InputState.h"

#include <functional>

namespace Match {

// Gives true when a canvas took the event.
bool DeliverInput(const Engine::Platform::InputEvent& event,
                  Engine::Platform::InputState& input = Engine::Platform::InputState::Current());

// Presses at `from`, moves in `moves` even steps to `to` and releases there, `seconds` after the
// press. `advance(dt)` moves the clock on and runs frames (the test's frame loop); it is called
// between the events so the gesture takes its time.
void InjectSwipe(Engine::Platform::Vector2 from, Engine::Platform::Vector2 to, double seconds,
                 const std::function<void(double)>& advance, int moves = 4);
// A press and release at one point with a frame between.
void InjectTap(Engine::Platform::Vector2 at, const std::function<void(double)>& advance);

} // namespace Match
