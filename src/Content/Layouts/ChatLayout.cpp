/*
 * Builds the chat page and its message lines, and colours a line by the kind of its sender.
 * BuildChatPage stacks the heading, the scrolling list and the input block in one column and
 * returns pointers to them; the caller passes `messages` to BuildChatLine for a new line and fills
 * in its texts and pictures. BuildChatLine ends with StyleChatLine, which can be called again
 * later to change the look. The loading note, the lock and a line's sticker start hidden until the
 * caller changes their `display`.
 */
#include "Content/Layouts/ChatLayout.h"

#include "Content/Layouts/PanelStyle.h"
#include "Content/Sprites/SpriteLibrary.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/TextField.h"

namespace Content::Layouts {

using namespace Engine::UI;

namespace {

constexpr Color Paper{0.98f, 0.95f, 0.88f, 0.96f};
constexpr Color Muted{0.45f, 0.45f, 0.5f, 1};
// Bubble and name colours go in pairs, one pair for each ChatLineLook. A new look needs both
// colours and a branch in each choice made by StyleChatLine.
constexpr Color OthersBubble{1, 1, 1, 1};
constexpr Color OwnBubble{0.99f, 0.86f, 0.62f, 1};
constexpr Color AdminBubble{0.84f, 0.91f, 0.99f, 1};
constexpr Color OthersName{0.16f, 0.42f, 0.7f, 1};
constexpr Color OwnName{0.66f, 0.34f, 0.06f, 1};
constexpr Color AdminName{0.1f, 0.3f, 0.62f, 1};
constexpr float AvatarSize = 96;
constexpr float StickerSize = 190;
// A line is the scroll area's width less this, half on each side.
constexpr float LineInset = 25;

// Fills the sticker, input, send and lock fields of `e`. The block gets its height from its rows,
// and the list above it grows into what is left.
void BuildInputRows(Element& page, ChatPageElements& e)
{
    auto& bottom = page.Add<Element>("ChatBottom");
    bottom.style.backgroundColor = Night;
    bottom.style.Padding(Px(20));
    bottom.style.gap = 16;

    auto& stickers = bottom.Add<Element>("ChatStickers");
    stickers.style.flexDirection = FlexDirection::Row;
    stickers.style.direction = Direction::RightToLeft;
    stickers.style.gap = 18;
    for (const auto& look : Sprites::StickerLooks()) {
        auto& button = stickers.Add<Button>("", "ChatSticker_" + std::string(look.name));
        button.style.width = button.style.height = Px(104);
        button.style.cornerRadius = 24;
        button.style.backgroundColor = Color{1, 1, 1, 0.12f};
        button.style.Padding(Px(8));
        auto& picture = button.Add<Image>("ChatStickerPicture");
        picture.style.flexGrow = 1;
        picture.pickingMode = PickingMode::Ignore;
        // A look named "smile" would ask for "Stickers/smile 1". When no such sprite is found the
        // button stays without a picture, but it is still listed in `e.stickers` and can be
        // tapped.
        if (auto first = Sprites::FindSprite("Stickers/" + std::string(look.name) + " 1"))
            picture.sprite = *first;
        e.stickers.push_back({std::string(look.name), &button});
    }

    auto& row = bottom.Add<Element>("ChatInputRow");
    row.style.flexDirection = FlexDirection::Row;
    row.style.direction = Direction::RightToLeft;
    row.style.alignItems = Align::Center;
    row.style.gap = 16;
    auto& input = row.Add<TextField>("", "ChatInput");
    input.placeholder = "پیامت را بنویس…";
    input.style.flexGrow = 1;
    // From a base width of 0 the field only grows: it takes what the send button's 200 units and
    // the gap leave, so a long text cannot push the button out of the row.
    input.style.width = Px(0);
    input.style.fontSize = 42;
    input.style.color = Ink;
    input.style.direction = Direction::RightToLeft;
    e.input = &input;
    auto& send = row.Add<Button>("ارسال", "ChatSendButton");
    send.AddToClassList("primary-button");
    send.style.width = Px(200);
    send.style.fontSize = 42;
    send.style.textAlign = TextAlign::Center;
    send.style.verticalAlign = VerticalAlign::Middle;
    send.style.Padding(Px(18));
    send.style.cornerRadius = 28;
    send.style.color = Color::White();
    send.style.backgroundColor = Accent;
    e.send = &send;

    // Over both rows: while the chat is locked nothing there can be touched.
    auto& lock = bottom.Add<Element>("ChatLock");
    FillParent(lock);
    lock.style.backgroundColor = Color{0.05f, 0.06f, 0.1f, 0.88f};
    lock.style.justifyContent = Justify::Center;
    lock.style.alignItems = Align::Center;
    lock.style.Padding(Px(24));
    lock.style.display = Display::None;
    e.lock = &lock;
    auto& lockText = AddText(lock, "گفتگو فعلا بسته است.", "ChatLockText", 42, Color::White());
    lockText.style.textAlign = TextAlign::Center;
    e.lockText = &lockText;
}

} // namespace

ChatPageElements BuildChatPage(Element& page)
{
    ChatPageElements e;
    page.style.backgroundColor = Paper;
    // The page takes touches on its empty areas, so they do not fall through to what lies behind.
    page.pickingMode = PickingMode::Position;

    auto& heading = AddText(page, "گفتگوی همگانی", "ChatHeading", 52, Ink);
    heading.style.fontWeight = FontWeight::Bold;
    heading.style.textAlign = TextAlign::Center;
    heading.style.Padding(Px(18));

    auto& scroll = page.Add<ScrollView>(ScrollViewMode::Vertical, "ChatMessages");
    scroll.style.flexGrow = 1;
    // The same idea as the input field's width: without the base of 0, a long history could ask
    // for its full height and push the input block off the page.
    scroll.style.height = Px(0);
    e.scroll = &scroll;
    Element& messages = scroll.ContentContainer();
    messages.style.paddingTop = messages.style.paddingBottom = Px(16);
    messages.style.gap = 22;
    e.messages = &messages;

    auto& loading = AddText(page, "در حال پیوستن به گفتگو…", "ChatLoading", 40, Muted);
    // Out of the column, so showing or hiding the note does not move the list.
    loading.style.position = Position::Absolute;
    loading.style.left = loading.style.right = Px(0);
    loading.style.top = Px(140);
    loading.style.textAlign = TextAlign::Center;
    loading.style.display = Display::None;
    e.loading = &loading;

    BuildInputRows(page, e);
    return e;
}

// Makes the parts for both kinds of content: the text and the sticker picture exist in each line,
// and for a sticker the caller shows the picture. `self` settles the root's name, the side and the
// first look; a later StyleChatLine changes the colours but not the side.
ChatLineElements BuildChatLine(Element& parent, bool self)
{
    ChatLineElements line;
    auto& root = parent.Add<Element>(self ? "ChatOwnLine" : "ChatLine");
    root.style.flexDirection = FlexDirection::Row;
    // Others read from the start (the right); the user's own lines stand at the other side.
    root.style.direction = self ? Direction::LeftToRight : Direction::RightToLeft;
    root.style.alignItems = Align::FlexStart;
    root.style.gap = 16;
    root.style.marginLeft = root.style.marginRight = Px(LineInset);
    root.pickingMode = PickingMode::Ignore;
    line.root = &root;

    // First in the row, so the avatar stands outermost: at the right for others, at the left for
    // the user's own lines.
    auto& avatar = root.Add<Image>("ChatAvatar");
    avatar.style.width = avatar.style.height = Px(AvatarSize);
    avatar.style.cornerRadius = AvatarSize / 2;
    // Keeps a wide bubble from squeezing the avatar, whose radius of 48 makes a circle only while
    // it is 96 wide.
    avatar.style.flexShrink = 0;
    avatar.tintColor = Color::White();
    line.avatar = &avatar;

    auto& bubble = root.Add<Element>("ChatBubble");
    // Sets all four sides, so the smaller top and bottom have to come after it.
    bubble.style.Padding(Px(20));
    bubble.style.paddingTop = Px(12);
    bubble.style.paddingBottom = Px(10);
    bubble.style.cornerRadius = 28;
    bubble.style.gap = 6;
    // Set here again because an own line's row runs left to right, while the text in its bubble
    // still reads from the right.
    bubble.style.direction = Direction::RightToLeft;
    bubble.style.alignItems = Align::FlexStart;
    bubble.pickingMode = PickingMode::Ignore;
    line.panel = &bubble;

    // A button, so the name can be tapped; the clear background lets it look like plain text.
    auto& sender = bubble.Add<Button>("", "ChatSender");
    sender.style.fontSize = 34;
    sender.style.fontWeight = FontWeight::Bold;
    sender.style.whiteSpace = WhiteSpace::NoWrap;
    sender.style.backgroundColor = Color::Clear();
    line.sender = &sender;

    auto& message = AddText(bubble, "", "ChatText", 42, Ink);
    message.style.whiteSpace = WhiteSpace::Normal;
    line.message = &message;

    auto& sticker = bubble.Add<Image>("ChatStickerImage");
    sticker.style.width = sticker.style.height = Px(StickerSize);
    sticker.style.display = Display::None;
    sticker.pickingMode = PickingMode::Ignore;
    line.sticker = &sticker;

    auto& time = AddText(bubble, "", "ChatTime", 28, Muted);
    time.style.direction = Direction::LeftToRight;
    // The bubble's start is at the right, so this puts the time at the left, across from the
    // sender's name.
    time.style.alignSelf = Align::FlexEnd;
    line.time = &time;

    StyleChatLine(line, self ? ChatLineLook::Own : ChatLineLook::Others);
    return line;
}

// Sets the same properties on each call, so a line can go from Admin back to Others with nothing
// left over: the border returns from 3 to 2 units and to a faint black. A null panel or sender is
// passed over, and the other parts of the line are not touched.
void StyleChatLine(const ChatLineElements& line, ChatLineLook look)
{
    const Color bubble = look == ChatLineLook::Own ? OwnBubble : look == ChatLineLook::Admin ? AdminBubble : OthersBubble;
    const Color name = look == ChatLineLook::Own ? OwnName : look == ChatLineLook::Admin ? AdminName : OthersName;
    if (line.panel != nullptr) {
        line.panel->style.backgroundColor = bubble;
        line.panel->style.borderColor = look == ChatLineLook::Admin ? AdminName : Color{0, 0, 0, 0.08f};
        line.panel->style.borderWidth = look == ChatLineLook::Admin ? 3.0f : 2.0f;
    }
    if (line.sender != nullptr)
        line.sender->style.color = name;
}

} // namespace Content::Layouts
