#pragma once
// The message box: a modal panel with a title, a text and one button, over everything else. The
// server's "e7" and the client's own components (connection failure, logout) show messages through
// ShowMessage; they queue and show one at a time in arrival order, each until its button is
// pressed. The button's action hides the box, quits the app, or restarts it (RestartGame), after
// deleting the stored login token for ClearAuthToken.
//
// The first box created registers as Instance and is kept across scene loads; one created while it
// lives stays inert (neither registered nor kept, not destroyed, never shown).
//
// The live box also registers the notices (box and toasts) as the target of the server link's
// handlers and connection controller (Listeners::Targets::INotices).
//
// The box draws into its own UI document (Document), which the app paints over the scene's
// documents and routes input to first, below the toasts (SortOrder). Texts are shown as given:
// server texts are plain text, never rich text.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiDocument.h"
#include "GameCore/Shared/DTO/MessageDto.h"
#include "Link/Listeners/Targets/Notices.h"

#include <deque>
#include <functional>
#include <memory>

namespace UI {

class MessageManager final : public Engine::Core::Component {
public:
    using MessageDto = GameCore::Shared::DTO::MessageDto;
    using MessageButtonAction = GameCore::Shared::DTO::MessageButtonAction;

    static inline Engine::Core::LiveInstance<MessageManager> Instance;
    // Drawn over the scene's documents, under the toasts.
    static constexpr int SortOrder = 1000;

    // Queues the message and shows it at once when no message is shown. Without a live box the
    // message is dropped with a warning.
    static void ShowMessage(const MessageDto& message);
    // The one restart of the app: ends the match and the connection, destroys every kept object
    // and loads the start-up scene "Connection" again.
    static void RestartGame();

    // Bound to the box's button.
    void OnButtonPressed();

    // Steps of the restart and the quit that belong to parts of the app this layer cannot name;
    // the app installs them. An empty one is skipped.
    struct Hooks {
        std::function<void()> DisposeMatch;    // the match controller's DisposeGame, when one exists
        std::function<void()> QuitApplication; // ends the app (the platform's quit request)
    };
    static Hooks& AppHooks();

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] std::size_t QueuedCount() const { return _messages.size(); }
    [[nodiscard]] Engine::UI::UiDocument* Document() const { return document.get(); }
    [[nodiscard]] const Engine::UI::Label* Title() const { return title; }
    [[nodiscard]] const Engine::UI::Label* Text() const { return text; }
    [[nodiscard]] const Engine::UI::Button* ButtonText() const { return buttonText; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    void Display(const MessageDto& message);
    void SetPanelActive(bool active);

    std::deque<MessageDto> _messages;
    std::unique_ptr<Engine::UI::UiDocument> document;
    std::unique_ptr<Listeners::Targets::INotices> notices;
    std::unique_ptr<Listeners::Targets::Target<Listeners::Targets::INotices>::Registration> noticesRegistration;
    Engine::UI::Element* panel = nullptr;
    Engine::UI::Label* title = nullptr;
    Engine::UI::Label* text = nullptr;
    Engine::UI::Button* buttonText = nullptr;
    MessageButtonAction _action = MessageButtonAction::HideMessage;
};

} // namespace UI
