#pragma once
// The menu's global chat room (the Chat tab): joins once per menu visit ("e33") when the tab
// opens, shows the history and every broadcast line ("e37"), sends the user's own lines and
// stickers ("e37") with a cooldown, keeps at most MaxMessages lines by recycling them, marks the
// Chat tab's button when a line arrives while another tab is shown, and shows the lock when the
// server locks the room. The user's own lines are not shown when sent: they come back from the
// server, marked as the user's, and take the user's style.
//
// Points of attention:
// - The typed text stays in the field until the frame carrying it is written: a send refused
//   here (not joined, cooldown, blank, no connection) or one that fails on the way leaves it
//   there to try again. The field never takes more than fits into one frame ("e37"'s whole frame
//   is at most Brisko::Core::MaxBufferSize bytes of UTF-8: a Persian letter is two).
// - The cooldown runs on the wall clock from the moment the request leaves, not from its answer.
// - The relayout after new lines runs at most MaxLayoutPasses passes, and at most one at a time;
//   it ends scrolled to the newest line when the reader was at the bottom.
// - Registered as the handlers' chat view (Listeners::Targets::IChatView) while it holds Instance:
//   the first live view stays, a later one destroys its own object.

#include "Content/Layouts/ChatLayout.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Task.h"
#include "Link/Listeners/Targets/ChatView.h"
#include "Menu/Chat/ChatMessageItem.h"
#include "Menu/MenuScene.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::UI {
class Button;
class Element;
class Label;
class ScrollView;
class TextField;
} // namespace Engine::UI

namespace Menu {
class MenuTabManager;
}

namespace Menu::Chat {

class ChatView final : public Engine::Core::Component, public Listeners::Targets::IChatView {
public:
    static inline Engine::Core::LiveInstance<ChatView> Instance;

    static constexpr std::size_t MaxMessages = 30;
    static constexpr float CooldownSeconds = 1;
    static constexpr int MaxLayoutPasses = 8;

    // A new line of one style under the container.
    using LineTemplate = std::function<Content::Layouts::ChatLineElements(Engine::UI::Element& container)>;

    // Set with the scene.
    Engine::UI::ScrollView* scrollRect = nullptr;
    Engine::UI::Element* messagesContainer = nullptr;
    LineTemplate messagePrefab;
    LineTemplate selfMessagePrefab;
    Engine::UI::TextField* inputField = nullptr;
    Engine::UI::Button* sendButton = nullptr;
    Engine::UI::Element* loadingPanel = nullptr;
    Engine::UI::Element* newMessageIndicator = nullptr;
    Menu::MenuTabManager* tabManager = nullptr;
    // The chat's own tab page: the tab whose root it is counts as the chat's tab.
    Engine::UI::Element* pageRoot = nullptr;
    Engine::UI::Element* chatLock = nullptr;
    Engine::UI::Label* chatLockText = nullptr;
    std::vector<Content::Layouts::ChatStickerButton> stickerButtons;

    void JoinChat();
    void OnJoinChat(const std::vector<GameCore::Shared::DTO::ChatMessageResponseDto>& messages) override;
    void AddMessage(const GameCore::Shared::DTO::ChatMessageResponseDto& msg) override;
    void LockChat(const std::string& message) override;
    void OnSendClicked();
    void OnSendClicked(const std::string& submitted);
    // Sends the sticker's chat text ("s_" + name) on the same road as a typed line.
    void SendSticker(const std::string& name);
    void SetChatFieldInteractable(bool interactable);

    // Whether a line leaves in one frame of the messaging client.
    [[nodiscard]] static bool FitsInFrame(const std::string& message);
    // The longest start of `text`, whole code points, that FitsInFrame.
    [[nodiscard]] static std::string CutToFrame(const std::string& text);

    [[nodiscard]] const std::deque<std::unique_ptr<ChatMessageItem>>& ActiveMessages() const { return _activeMessages; }
    [[nodiscard]] std::size_t PooledMessages() const { return _messagePool.size() + _selfMessagePool.size(); }
    [[nodiscard]] bool JoinedChatroom() const { return _joinedChatroom; }
    [[nodiscard]] bool IsCooldown() const { return _isCooldown; }
    [[nodiscard]] bool IsUpdatingLayout() const { return _isUpdatingLayout; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Send(const std::string& text, bool fromInput);
    Engine::Core::Task<void> SendLine(std::string text, std::string typed, bool fromInput);
    Engine::Core::Task<void> Cooldown();
    Engine::Core::Task<void> UpdateLayout();
    [[nodiscard]] bool ChatTabShown() const;

    std::deque<std::unique_ptr<ChatMessageItem>> _messagePool;
    std::deque<std::unique_ptr<ChatMessageItem>> _selfMessagePool;
    std::deque<std::unique_ptr<ChatMessageItem>> _activeMessages;
    bool _joinedChatroom = false;
    bool _isCooldown = false;
    bool _isUpdatingLayout = false;
    std::optional<Listeners::Targets::Target<Listeners::Targets::IChatView>::Registration> registration;
    Engine::Core::SubscriptionSet controls;
};

// The Chat tab of the menu scene: its page (Content/Layouts/ChatLayout.h), the view, the unread
// mark on the tab's button; the tab's opening joins the room.
void BuildChatPanel(const MenuPanelContext& context, Engine::UI::Element& page, Engine::UI::Element& tabButton);

} // namespace Menu::Chat
