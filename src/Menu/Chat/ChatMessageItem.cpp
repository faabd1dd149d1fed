/*
 * Fills the elements of one chat line from a message and keeps what later calls need: sender,
 * admin flag and raw text for a tap, frames and speed for a sticker. SetMessage replaces all of
 * that at once, so one object can serve many messages in turn. AnimateSticker then only picks a
 * frame from the clock, and OnProfileClick reads the sender stored last. The sticker frames decide
 * between text and picture, so they are settled before either element is touched.
 */
#include "Menu/Chat/ChatMessageItem.h"

#include "Content/Sprites/SpriteLibrary.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiTweens.h"
#include "Match/UI/NewUIManager/InputPanels.h"
#include "Menu/MenuManager.h"
#include "Menu/ProfileView.h"
#include "Menu/Shown.h"
#include "Shell/ResourceManager.h"

#include <chrono>
#include <cmath>

namespace Menu::Chat {

namespace {

namespace DTO = GameCore::Shared::DTO;

// The frames and speed of the sticker a chat text names, if it names one.
std::optional<std::pair<std::vector<Engine::UI::Sprite>, int>> StickerOf(const std::string& text)
{
    if (!text.starts_with("s_"))
        return std::nullopt;
    const std::string name = UI::StickerName(text);
    for (const auto& look : Content::Sprites::StickerLooks()) {
        if (look.name != name)
            continue;
        auto frames = Content::Sprites::FindFrames("Stickers/" + name);
        // A listed sticker without frames counts as plain text. An engaged result therefore has at
        // least one frame, which the front() and modulo further down rely on.
        if (frames.empty())
            return std::nullopt;
        return std::pair{std::move(frames), look.framesPerSecond};
    }
    return std::nullopt;
}

} // namespace

ChatMessageItem::ChatMessageItem(const Content::Layouts::ChatLineElements& elements, bool isSelfMessage,
                                 Engine::Core::Component& owner)
    : elements(elements), isSelfMessage(isSelfMessage), owner(&owner)
{
    // Name and avatar share one handler. It captures this, so the line must stay at one address
    // while clicks holds the subscriptions; ChatView keeps its lines behind unique_ptr.
    for (Engine::UI::Element* target : {static_cast<Engine::UI::Element*>(elements.sender),
                                        static_cast<Engine::UI::Element*>(elements.avatar)})
        if (target != nullptr)
            clicks += target->Clicked.Subscribe([this] { OnProfileClick(); });
}

void ChatMessageItem::SetShown(bool shown)
{
    Show(elements.root, shown);
    if (!shown && elements.root != nullptr)
        Engine::UI::KillTweens(*elements.root, true);
}

std::string ChatMessageItem::LocalHoursAndMinutes(const DTO::UtcTime& moment)
{
    return Engine::Core::ToLocalTime(std::chrono::time_point_cast<std::chrono::microseconds>(moment.Value)).HoursAndMinutes();
}

void ChatMessageItem::SetMessage(const DTO::ChatMessageResponseDto& msg)
{
    _senderId = msg.SenderId;
    _isAdmin = msg.IsAdmin;
    Engine::UI::Element* root = elements.root;
    if (root != nullptr) {
        // A pop-in still running on a recycled line ends first, so the scale taken is the line's own.
        Engine::UI::KillTweens(*root, true);
        _originalScale = root->style.scale.value_or(Engine::UI::Vector2{1, 1});
        // The line starts at nothing and grows back to _originalScale in the last step, once
        // texts, pictures and style are set.
        root->style.scale = Engine::UI::Vector2{0, 0};
    }

    if (elements.sender != nullptr)
        elements.sender->text = msg.SenderName;
    _originalText = msg.Message;
    auto sticker = StickerOf(msg.Message);
    // A text message leaves an empty list here, which drops the frames of an earlier sticker and
    // makes ShowsSticker false for the steps below.
    stickerFrames = sticker ? std::move(sticker->first) : std::vector<Engine::UI::Sprite>{};
    stickerFramesPerSecond = sticker ? sticker->second : 8;
    if (elements.message != nullptr) {
        elements.message->richText = false;
        elements.message->text = ShowsSticker() ? std::string() : msg.Message;
        Show(elements.message, !ShowsSticker());
    }
    if (elements.sticker != nullptr) {
        Show(elements.sticker, ShowsSticker());
        // The first frame goes on at once, so the picture of an earlier sticker does not show
        // until the next AnimateSticker.
        if (ShowsSticker())
            elements.sticker->sprite = stickerFrames.front();
    }
    if (elements.time != nullptr)
        elements.time->text = LocalHoursAndMinutes(msg.Timestamp);
    if (elements.avatar != nullptr)
        elements.avatar->sprite = ResourceManager::GetAvatar(msg.SenderAvatar);
    // Admin is tested first, so an administrator's own message gets the Admin look and not the Own
    // one.
    Content::Layouts::StyleChatLine(elements, msg.IsAdmin    ? Content::Layouts::ChatLineLook::Admin
                                              : isSelfMessage ? Content::Layouts::ChatLineLook::Own
                                                              : Content::Layouts::ChatLineLook::Others);

    // The width limit goes on only for a text that runs wider than it, once the line is laid out.
    Engine::UI::Label* text = elements.message;
    if (text != nullptr) {
        // A limit left by an earlier long text is lifted, and a check still pending for that text
        // is stopped, before the new text is measured.
        text->style.maxWidth.reset();
        widthCheck.Stop();
        widthCheck = Utilities::Extensions::AfterFrames(owner, 1, [text] {
            if (text->NaturalWidth() > Content::Layouts::ChatTextWidthLimit)
                text->style.maxWidth = Engine::UI::Px(Content::Layouts::ChatTextWidthLimit);
        });
    }
    if (root != nullptr)
        Engine::UI::Scale(*root, _originalScale, PopInSeconds);
}

void ChatMessageItem::AnimateSticker(double time)
{
    if (stickerFrames.empty() || elements.sticker == nullptr)
        return;
    // The frame follows from the clock alone, with no counter per line. With 8 frames a second and
    // 5 frames, time 1.5 gives 12, and 12 % 5 shows frame 2.
    const auto frame = static_cast<std::size_t>(std::floor(time * stickerFramesPerSecond)) % stickerFrames.size();
    elements.sticker->sprite = stickerFrames[frame];
}

void ChatMessageItem::OnProfileClick()
{
    if (_isAdmin)
        return;
    const double now = Engine::Core::Time::unscaledTime;
    // An ignored tap does not move the stored time. After a tap at 10.0 s, one at 11.5 s is
    // dropped and one at 12.0 s counts.
    if (_lastProfileClickTime && now - *_lastProfileClickTime < ProfileClickInterval)
        return;
    _lastProfileClickTime = now;
    ProfileView::LastMessageSelected = ProfileView::ChatLine{_senderId, _originalText};
    auto* menu = MenuManager::Instance.Get();
    if (menu != nullptr && menu->profileView != nullptr)
        menu->profileView->LoadProfile(_senderId);
}

} // namespace Menu::Chat
