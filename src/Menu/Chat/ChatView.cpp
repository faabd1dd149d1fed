/*
 * Runs the chat room between server and page. Incoming lines, history and broadcasts alike, go
 * through AddMessage, which takes a line from a pool or builds one, recycles the oldest beyond the
 * limit and starts a relayout. Outgoing text from button, field and stickers meets in Send, which
 * checks it and spawns SendLine, and that in turn starts the cooldown. JoinChat has to come first,
 * since Send refuses everything until the joined flag is set. Three flags keep joining, sending
 * and relayouts from overlapping.
 */
#include "Menu/Chat/ChatView.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Core/Utilities/Utils.h"
#include "Engine/Json/Json.h"
#include "Engine/Text/Utf8.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/TextField.h"
#include "Engine/UI/UiDocument.h"
#include "Link/Brisko/Core/WebSocketClient.h"
#include "Link/Listeners/ListenerSupport.h"
#include "Menu/MenuTabManager.h"
#include "Menu/ServerRequests.h"
#include "Menu/Shown.h"
#include "Protocol/Brisko/Core/Frames.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Menu::Chat {

namespace {

namespace DTO = GameCore::Shared::DTO;
using Keys = GameCore::Shared::ListenerKeys;

std::string TrimSpaces(std::string_view text)
{
    constexpr std::string_view spaces = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(spaces);
    return std::string(text.substr(first, last - first + 1));
}

// The difference is below 1e-6 of the larger magnitude, or below 8 times the smallest positive float.
bool Approximately(float a, float b)
{
    // The second bound lets 0 and 0 count as equal, where a purely relative test would ask for 0 <
    // 0. For 100 and 100.00005 the difference of 0.00005 is below 0.0001, so they are equal too.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::min() * 8);
}

} // namespace

bool ChatView::FitsInFrame(const std::string& message)
{
    // The size is taken from the finished JSON, because characters such as quotes and line breaks
    // are escaped there and take more bytes than in the text.
    const std::string json = Engine::Json::Write(DTO::ChatMessageRequestDto{message});
    return Brisko::Core::ClientJsonFrameSize(json) <= static_cast<std::size_t>(Brisko::Core::MaxBufferSize);
}

std::string ChatView::CutToFrame(const std::string& text)
{
    if (FitsInFrame(text))
        return text;
    // The most code points that fit, by halving: a frame's size grows with every code point added.
    std::size_t low = 0;
    std::size_t high = Engine::Text::CodePointCount(text);
    while (low < high) {
        // Rounding up keeps the loop moving: with low 3 and high 4 it tries 4, and then either low
        // becomes 4 or high becomes 3. Rounding down would try 3 again without end.
        const std::size_t middle = (low + high + 1) / 2;
        if (FitsInFrame(text.substr(0, Engine::Text::ByteOffsetOfCodePoint(text, middle))))
            low = middle;
        else
            high = middle - 1;
    }
    return text.substr(0, Engine::Text::ByteOffsetOfCodePoint(text, low));
}

void ChatView::Awake()
{
    // A view that does not get Instance leaves before it registers or subscribes to anything.
    if (!Instance.Claim(*this))
        return;
    registration.emplace(*this);
    if (sendButton != nullptr)
        controls += sendButton->Clicked.Subscribe([this] { OnSendClicked(); });
    if (inputField != nullptr) {
        controls += inputField->Submitted.Subscribe([this](const std::string& text) { OnSendClicked(text); });
        controls += inputField->ValueChanged.Subscribe([this](const Engine::UI::ChangeEvent<std::string>& change) {
            // The cut text is written back without notification, so the correction does not raise
            // ValueChanged again from inside its own handler.
            if (!FitsInFrame(change.newValue))
                inputField->SetValueWithoutNotify(CutToFrame(change.newValue));
        });
    }
    for (const auto& sticker : stickerButtons)
        if (sticker.button != nullptr)
            controls += sticker.button->Clicked.Subscribe([this, name = sticker.name] { SendSticker(name); });
}

void ChatView::OnDestroy()
{
    // The handlers capture this, so they are dropped before the view goes.
    controls.Clear();
    registration.reset();
}

void ChatView::Update()
{
    const double now = Engine::Core::Time::unscaledTime;
    for (const auto& line : _activeMessages)
        line->AnimateSticker(now);
}

void ChatView::JoinChat()
{
    // The mark is cleared ahead of the early return, so later openings of the tab clear it too.
    Show(newMessageIndicator, false);
    if (_joinedChatroom)
        return;
    // Set before the answer arrives, so opening the tab again in the meantime sends no second
    // request.
    _joinedChatroom = true;
    Show(loadingPanel, true);
    SendRequest(Keys::JoinChatRoom, DTO::JoinChatRequestDto{});
}

void ChatView::OnJoinChat(const std::vector<DTO::ChatMessageResponseDto>& messages)
{
    Show(loadingPanel, false);
    // History is added in the order received. With 35 messages in an empty chat, the first 5 are
    // recycled again and the last 30 stay.
    for (const auto& message : messages)
        AddMessage(message);
}

void ChatView::LockChat(const std::string& message)
{
    Show(chatLock, true);
    // A blank message keeps the text the label already has.
    if (chatLockText != nullptr && !Listeners::IsBlank(message))
        chatLockText->text = message;
    SetChatFieldInteractable(false);
}

void ChatView::SetChatFieldInteractable(bool interactable)
{
    if (inputField != nullptr) {
        inputField->SetInteractable(interactable);
        if (!interactable && inputField->Focused() && inputField->Document() != nullptr)
            inputField->Document()->Blur();
    }
}

bool ChatView::ChatTabShown() const
{
    if (tabManager == nullptr || pageRoot == nullptr)
        return false;
    // A negative index becomes a huge number in this cast, so the single bound check below rejects
    // it as well.
    const auto active = static_cast<std::size_t>(tabManager->activeTab);
    return active < tabManager->tabs.size() && tabManager->tabs[active].root == pageRoot;
}

void ChatView::AddMessage(const DTO::ChatMessageResponseDto& msg)
{
    if (messagesContainer == nullptr)
        return;
    // The pools are separate because a line's template and its isSelfMessage are fixed when it is
    // made.
    auto& pool = msg.IsYou ? _selfMessagePool : _messagePool;
    std::unique_ptr<ChatMessageItem> line;
    if (!pool.empty()) {
        line = std::move(pool.front());
        pool.pop_front();
    } else {
        const LineTemplate& make = msg.IsYou ? selfMessagePrefab : messagePrefab;
        if (!make)
            return;
        line = std::make_unique<ChatMessageItem>(make(*messagesContainer), msg.IsYou, *this);
    }
    line->SetShown(true);
    line->SetMessage(msg);
    // A recycled line still sits at its old place in the container, so it is moved behind the
    // others.
    if (Engine::UI::Element* root = line->Elements().root)
        root->SetAsLastSibling();
    _activeMessages.push_back(std::move(line));
    // The new line is already in the list, so the 31st message sends the oldest one to its pool,
    // ready for the next message of that style.
    while (_activeMessages.size() > MaxMessages) {
        std::unique_ptr<ChatMessageItem> oldest = std::move(_activeMessages.front());
        _activeMessages.pop_front();
        oldest->SetShown(false);
        (oldest->IsSelfMessage() ? _selfMessagePool : _messagePool).push_back(std::move(oldest));
    }
    if (!_isUpdatingLayout)
        Tasks().Spawn(UpdateLayout());
    if (!ChatTabShown())
        Show(newMessageIndicator, true);
}

Engine::Core::Task<void> ChatView::UpdateLayout()
{
    // A task spawned before an earlier one has set the flag ends here, which keeps relayouts to
    // one at a time.
    if (_isUpdatingLayout)
        co_return;
    _isUpdatingLayout = true;
    // Whether the reader was at the newest line before the new ones came.
    const bool atBottom = scrollRect == nullptr || scrollRect->scrollOffset.y >= scrollRect->MaximumOffset().y - 1;
    float h = messagesContainer->LayoutRect().height;
    float next = 0;
    // At least one pass: a container never laid out reads 0, as the first sample does.
    for (int pass = 0; pass < MaxLayoutPasses && (pass == 0 || !Approximately(h, next)); ++pass) {
        if (Engine::UI::UiDocument* document = messagesContainer->Document())
            document->Layout();
        co_await Engine::Core::EndOfFrame();
        // Each pass compares two samples in a row. For a steady height of 140 the first pass
        // leaves 0 and 140, the second 140 and 140, and the loop ends.
        h = next;
        next = messagesContainer->LayoutRect().height;
        co_await Engine::Core::NextFrame();
    }
    // A reader who had scrolled up is left in place. One unit of slack applies: with a maximum of
    // 400, an offset of 399.5 counts as the bottom and 380 does not.
    if (scrollRect != nullptr && atBottom) {
        scrollRect->scrollOffset.y = std::numeric_limits<float>::max();
        if (Engine::UI::UiDocument* document = scrollRect->Document())
            document->Layout();
    }
    _isUpdatingLayout = false;
}

// The submitted text is not used; button and field both read the field's own value.
void ChatView::OnSendClicked(const std::string&) { OnSendClicked(); }

void ChatView::OnSendClicked()
{
    if (inputField != nullptr)
        Send(inputField->value(), true);
}

// Passing false keeps a half-typed text in the field when a sticker is sent.
void ChatView::SendSticker(const std::string& name) { Send("s_" + name, false); }

void ChatView::Send(const std::string& typed, bool fromInput)
{
    if (!_joinedChatroom || _isCooldown || Listeners::IsBlank(typed))
        return;
    std::string text = TrimSpaces(typed);
    if (!FitsInFrame(text))
        return;
    if (Brisko::Core::WebSocketClient::Instance.Get() == nullptr)
        return;
    // The untrimmed text goes along for the later comparison with the field: " hi " leaves as
    // "hi", but the field still holds " hi ".
    Tasks().Spawn(SendLine(std::move(text), typed, fromInput));
}

Engine::Core::Task<void> ChatView::SendLine(std::string text, std::string typed, bool fromInput)
{
    auto* client = Brisko::Core::WebSocketClient::Instance.Get();
    if (client == nullptr)
        co_return;
    // Spawned and not awaited, so the cooldown runs beside the send; without a client none is
    // started.
    Tasks().Spawn(Cooldown());
    auto sending = client->SendAsync(Keys::GlobalChat, DTO::ChatMessageRequestDto{std::move(text)});
    const bool sent = co_await sending;
    // Emptied only once the line is on its way, and only when nobody typed on meanwhile.
    if (sent && fromInput && inputField != nullptr && inputField->value() == typed)
        inputField->SetValue("");
}

Engine::Core::Task<void> ChatView::Cooldown()
{
    // The flag also stops the field's submit and the sticker buttons, which disabling the send
    // button does not cover.
    _isCooldown = true;
    if (sendButton != nullptr)
        sendButton->SetInteractable(false);
    co_await Utilities::Utils::DelayForSeconds(CooldownSeconds);
    _isCooldown = false;
    if (sendButton != nullptr)
        sendButton->SetInteractable(true);
}

} // namespace Menu::Chat
