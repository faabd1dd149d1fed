#pragma once
// The screens of the start-up and menu roads as the window shows them: every screen canvas (the
// scenes' own, by sort order), then the message box, then the toasts over everything.
//
// Input reaches them topmost first: a pointer event goes to the first document that takes it; a
// key or typed text goes to the document whose text field has the focus. What none takes goes to
// the input state the game code reads (the back key among it).

#include "Engine/Platform/Input.h"
#include "Engine/Platform/InputState.h"

#include <vector>

namespace Engine::UI {
class UiDocument;
}

namespace Menu {

// Bottom first, as they are painted.
[[nodiscard]] std::vector<Engine::UI::UiDocument*> ScreenDocuments();

// Gives true when a document took the event.
bool DeliverScreenInput(const Engine::Platform::InputEvent& event,
                        Engine::Platform::InputState& input = Engine::Platform::InputState::Current());

} // namespace Menu
