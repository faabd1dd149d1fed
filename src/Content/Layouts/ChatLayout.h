#pragma once
// The Chat tab's page and its lines.
//
// BuildChatPage fills the tab's page: the heading, the scroll view of lines "ChatMessages" (its
// content container holds the lines, oldest on top), the joining note "ChatLoading", the sticker
// row "ChatStickers" with one button per sticker ("ChatSticker_<name>"), the input row with the
// field "ChatInput" and the button "ChatSendButton", and the lock "ChatLock" with its text
// "ChatLockText" over the two input rows (the lines stay readable under a lock).
//
// BuildChatLine adds one line to a container: the avatar "ChatAvatar" beside the bubble
// "ChatBubble" with the sender "ChatSender", the text "ChatText" (or the sticker picture
// "ChatStickerImage") and the time "ChatTime". Lines of others stand at the reading start (the
// right), the user's own at the other side in the warm colour; StyleChatLine gives a line of an
// administrator its own look.

#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
class ScrollView;
class TextField;
} // namespace Engine::UI

namespace Content::Layouts {

// The widest a line's text may run before it wraps, in panel units.
inline constexpr float ChatTextWidthLimit = 660;

struct ChatStickerButton {
    std::string name; // a line "s_" + name shows the sticker
    Engine::UI::Button* button = nullptr;
};

struct ChatPageElements {
    Engine::UI::ScrollView* scroll = nullptr;
    Engine::UI::Element* messages = nullptr;
    Engine::UI::Element* loading = nullptr;
    Engine::UI::TextField* input = nullptr;
    Engine::UI::Button* send = nullptr;
    Engine::UI::Element* lock = nullptr;
    Engine::UI::Label* lockText = nullptr;
    std::vector<ChatStickerButton> stickers;
};

ChatPageElements BuildChatPage(Engine::UI::Element& page);

struct ChatLineElements {
    Engine::UI::Element* root = nullptr;
    Engine::UI::Element* panel = nullptr; // the bubble
    Engine::UI::Button* sender = nullptr;
    Engine::UI::Image* avatar = nullptr;
    Engine::UI::Label* message = nullptr;
    Engine::UI::Image* sticker = nullptr;
    Engine::UI::Label* time = nullptr;
};

ChatLineElements BuildChatLine(Engine::UI::Element& parent, bool self);

enum class ChatLineLook { Others, Own, Admin };
void StyleChatLine(const ChatLineElements& line, ChatLineLook look);

} // namespace Content::Layouts
