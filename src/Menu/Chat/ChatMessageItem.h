#pragma once
// One line of the global chat: sender, text (or sticker), time and avatar, in the style of its
// template (the user's own or another player's). The chat view recycles lines: SetMessage fills
// a line anew, so nothing of an earlier message stays on it.
//
// A tap on the sender's name or avatar opens the sender's profile and remembers the line for a
// report (ProfileView::LastMessageSelected pairs the text with its sender, so a report names the
// player who wrote it). Lines of administrators open nothing; a second tap on the same line
// within ProfileClickInterval seconds is ignored.
//
// Points of attention:
// - The line does not own its elements (the chat's container does) nor its delayed work: both
//   belong to the chat view, and end with it.
// - A message "s_<name>..." that names one of the game's stickers shows the sticker's frames in
//   a loop; any other text is shown as plain text (never rich text: it comes from players).

#include "Content/Layouts/ChatLayout.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Style.h"
#include "GameCore/Shared/DTO/ChatRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Menu::Chat {

class ChatMessageItem {
public:
    static constexpr float ProfileClickInterval = 2;
    static constexpr float PopInSeconds = 0.3f;

    // `owner` runs the line's delayed work (the chat view).
    ChatMessageItem(const Content::Layouts::ChatLineElements& elements, bool isSelfMessage, Engine::Core::Component& owner);

    void SetMessage(const GameCore::Shared::DTO::ChatMessageResponseDto& msg);
    void OnProfileClick();
    void SetShown(bool shown);
    // Advances a sticker's frames to the time given (seconds); nothing for a text line.
    void AnimateSticker(double time);

    // "HH:mm" of the moment in the device's local time.
    [[nodiscard]] static std::string LocalHoursAndMinutes(const GameCore::Shared::DTO::UtcTime& moment);

    [[nodiscard]] bool IsSelfMessage() const { return isSelfMessage; }
    [[nodiscard]] const std::string& OriginalText() const { return _originalText; }
    [[nodiscard]] std::int64_t SenderId() const { return _senderId; }
    [[nodiscard]] bool ShowsSticker() const { return !stickerFrames.empty(); }
    [[nodiscard]] const Content::Layouts::ChatLineElements& Elements() const { return elements; }

private:
    Content::Layouts::ChatLineElements elements;
    bool isSelfMessage;
    Engine::Core::Component* owner;
    Engine::Core::SubscriptionSet clicks;
    Engine::Core::RoutineHandle widthCheck;

    Engine::UI::Vector2 _originalScale{1, 1};
    std::string _originalText;
    std::int64_t _senderId = 0;
    bool _isAdmin = false;
    std::optional<double> _lastProfileClickTime;
    std::vector<Engine::UI::Sprite> stickerFrames;
    int stickerFramesPerSecond = 8;
};

} // namespace Menu::Chat
