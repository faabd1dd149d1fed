/*
 * Collects the documents on screen in painting order and offers each input event to them in
 * reverse. An event that a document takes ends the walk and does not reach the game's input state.
 */
#include "Menu/ScreenInput.h"

#include "Engine/UI/UiDocument.h"
#include "Match/ScreenCanvas.h"
#include "Shell/UI/MessageManager.h"
#include "Shell/UI/Toast/ToastManager.h"

#include <variant>

namespace Menu {

std::vector<Engine::UI::UiDocument*> ScreenDocuments()
{
    std::vector<Engine::UI::UiDocument*> documents;
    for (auto* canvas : Match::ScreenCanvas::All())
        documents.push_back(&canvas->Document());
    // The box may not exist, or may have no document yet; either way it is left out, so callers
    // get no null entries.
    if (auto* box = UI::MessageManager::Instance.Get(); box != nullptr && box->Document() != nullptr)
        documents.push_back(box->Document());
    if (auto* toasts = UI::Toast::ToastManager::Instance.Get(); toasts != nullptr && toasts->Document() != nullptr)
        documents.push_back(toasts->Document());
    return documents;
}

bool DeliverScreenInput(const Engine::Platform::InputEvent& event, Engine::Platform::InputState& input)
{
    const bool pointer = std::holds_alternative<Engine::Platform::PointerEvent>(event) ||
                         std::holds_alternative<Engine::Platform::ScrollEvent>(event);
    const auto documents = ScreenDocuments();
    for (auto it = documents.rbegin(); it != documents.rend(); ++it) {
        Engine::UI::UiDocument& document = **it;
        // Keys and text skip documents without focus, which are then not updated either.
        if (!pointer && document.FocusedElement() == nullptr)
            continue;
        // Laid out as the game left it this frame, so the event finds what is shown now.
        document.Update();
        if (document.HandleEvent(event))
            return true;
    }
    input.Apply(event);
    return false;
}

} // namespace Menu
