#pragma once
// The toast list: short texts stacked at the bottom of the screen, each closing on its own timer
// or tap. Toasts have no queue and no limit; ShowMessage adds one at once.
//
// The first list created registers as Instance and is kept across scene loads; one created while it
// lives stays inert (neither registered nor kept, not destroyed). The list draws into its own UI
// document (Document), which the app paints over everything, the message box included (SortOrder).
// Only the toasts that close on a tap catch taps; everything else goes through to what lies below.
// The server's texts are shown as plain text, never rich text.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/UiDocument.h"
#include "Shell/UI/Toast/ToastMessage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UI::Toast {

class ToastManager final : public Engine::Core::Component {
public:
    static inline Engine::Core::LiveInstance<ToastManager> Instance;
    static constexpr int SortOrder = 1100;

    // Adds a toast; dropped silently when no toast list lives. Colours left out keep the template's.
    static void ShowMessage(const std::string& message, float duration, bool tapToClose,
                            std::optional<Engine::Core::Color> fieldColor = std::nullopt,
                            std::optional<Engine::Core::Color> textColor = std::nullopt);

    // The template of one toast, set with the scene.
    ToastTemplate toastTemplate;

    [[nodiscard]] Engine::UI::UiDocument* Document() const { return document.get(); }
    [[nodiscard]] Engine::UI::Element* MessagesParent() const { return messagesParent; }
    // The live toasts, oldest first.
    [[nodiscard]] std::vector<ToastMessage*> Toasts() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ToastMessage& Create();

    std::unique_ptr<Engine::UI::UiDocument> document;
    Engine::UI::Element* messagesParent = nullptr;
};

} // namespace UI::Toast
