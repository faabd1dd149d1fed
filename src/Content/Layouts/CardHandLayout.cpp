/*
 * Builds the element tree of the card hand screen and of single cards, with their starting look.
 * BuildCardHand makes the frame and returns plain pointers to the parts the caller fills, shows or
 * moves; BuildCard adds one card under a given parent and returns its root, leaving the inner
 * parts to be found by name. Empty spots hold the place and scale that cards take. The detail
 * view, the count and the grey overlay start hidden, and no button is connected to an action here.
 */
#include "Content/Layouts/CardHandLayout.h"

#include "Content/Layouts/PanelStyle.h"
#include "Content/Strings/PersianText.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"

#include <string>

namespace Content::Layouts {

using namespace Engine::UI;
using Content::Strings::Text;
using Content::Strings::TextId;

namespace {

// Takes the element out of its parent's flow and fixes its size. The offsets stay unset, so
// whoever makes a spot gives it `left` and `top` afterwards.
void Absolute(Element& element, float width, float height)
{
    element.style.position = Position::Absolute;
    element.style.width = Px(width);
    element.style.height = Px(height);
}

// Spots are never seen or tapped: only their place and scale count.
Element& Spot(Element& parent, const char* name, float width, float height)
{
    auto& spot = parent.Add<Element>(name);
    Absolute(spot, width, height);
    spot.pickingMode = PickingMode::Ignore;
    return spot;
}

} // namespace

CardHandElements BuildCardHand(Element& root)
{
    root.AddStyleSheet(PanelStyleSheet());
    CardHandElements e;
    auto& gameUi = root.Add<Element>("GameUi");
    FillParent(gameUi);
    gameUi.pickingMode = PickingMode::Ignore;
    e.gameUi = &gameUi;

    // The pile is a card at 0.3 of its size: 170 * 0.3 = 51 wide and 240 * 0.3 = 72 high.
    auto& pile = Spot(gameUi, "UsedCardsParent", CardWidth * 0.3f, CardHeight * 0.3f);
    pile.style.left = Px(36);
    pile.style.top = Px(560);
    e.usedCardsParent = &pile;

    auto& used = Spot(gameUi, "UsedCardPosition", CardWidth, CardHeight);
    // Centres a full-size card on a panel 1080 units wide: (1080 - 170) / 2 = 455. The detail spot
    // uses the same sum, so a change of the panel's width touches both.
    used.style.left = Px((1080 - CardWidth) / 2);
    used.style.top = Px(620);
    e.usedCardPosition = &used;

    auto& hand = gameUi.Add<Element>("CardsParent");
    hand.style.position = Position::Absolute;
    hand.style.left = Px(0);
    hand.style.right = Px(0);
    hand.style.bottom = Px(HandBottom);
    hand.style.height = Px(CardHeight);
    hand.style.flexDirection = FlexDirection::Row;
    hand.style.justifyContent = Justify::Center;
    hand.style.gap = 8;
    // Puts the first card at the left end of the row, although the texts run right to left;
    // BuildCard sets the direction again for what is inside a card.
    hand.style.direction = Direction::LeftToRight;
    hand.pickingMode = PickingMode::Ignore;
    e.cardsParent = &hand;

    auto& detail = gameUi.Add<Element>("CardDetail");
    FillParent(detail);
    detail.style.backgroundColor = Color{0.05f, 0.06f, 0.1f, 0.7f};
    // Shown by the caller through cardDetailRoot. The spot, the texts and the buttons are inside
    // it, so they appear and vanish together.
    detail.style.display = Display::None;
    e.cardDetailRoot = &detail;

    auto& spot = Spot(detail, "CardDetailPosition", CardWidth, CardHeight);
    spot.style.left = Px((1080 - CardWidth) / 2);
    spot.style.top = Px(420);
    // Doubles the card about its centre: the box from 420 to 660 has its centre at 540, so an
    // opened card reaches from 300 to 780. That leaves 80 units before the info block at 860, a
    // gap to keep when the scale or the place changes.
    spot.style.scale = Vector2{2, 2};
    e.cardDetailPosition = &spot;

    auto& info = detail.Add<Element>("CardDetailInfo");
    info.style.position = Position::Absolute;
    info.style.left = Px(140);
    info.style.right = Px(140);
    // Between the opened card and the hand, so the buttons cover no card of the hand.
    info.style.top = Px(860);
    info.style.gap = 24;
    info.style.alignItems = Align::Stretch;
    info.style.direction = Direction::RightToLeft;

    auto& description = info.Add<Label>("", "Description");
    description.style.fontSize = 44;
    description.style.color = Color::White();
    description.style.textAlign = TextAlign::Center;
    e.descriptionText = &description;

    auto& costRow = info.Add<Element>("CostRow");
    costRow.style.flexDirection = FlexDirection::Row;
    costRow.style.justifyContent = Justify::Center;
    costRow.style.alignItems = Align::Center;
    costRow.style.gap = 24;
    auto& costCaption = costRow.Add<Label>(std::string(Text(TextId::CostCaption)), "CostCaption");
    costCaption.style.fontSize = 44;
    costCaption.style.color = Color::White();
    auto& cost = costRow.Add<Label>("0", "Cost");
    cost.style.fontSize = 56;
    cost.style.fontWeight = FontWeight::Bold;
    e.costText = &cost;
    auto& fullCost = costRow.Add<Label>("", "FullCost");
    fullCost.style.fontSize = 36;
    fullCost.style.color = Color{0.85f, 0.85f, 0.9f, 1};
    fullCost.style.direction = Direction::LeftToRight;
    e.fullCostText = &fullCost;

    auto& buttons = info.Add<Element>("Buttons");
    buttons.style.flexDirection = FlexDirection::Row;
    buttons.style.justifyContent = Justify::Center;
    buttons.style.gap = 40;
    // Two buttons and their gap take 320 + 40 + 320 = 680 units, within the 1080 - 2 * 140 = 800
    // of the info block.
    auto& use = buttons.Add<Button>(std::string(Text(TextId::UseCard)), "UseButton");
    use.AddToClassList("primary-button");
    use.style.width = Px(320);
    e.useButton = &use;
    auto& cancel = buttons.Add<Button>(std::string(Text(TextId::CloseCard)), "CancelButton");
    cancel.AddToClassList("secondary-button");
    cancel.style.width = Px(320);
    e.cancelButton = &cancel;
    return e;
}

// Only the root takes the pointer: the body and everything in it ignore it, so a tap anywhere on
// the card lands on this one button. A new child needs PickingMode::Ignore too, or it would take
// taps away from the root.
Element& BuildCard(Element& parent)
{
    auto& card = parent.Add<Button>("", "CardButton");
    card.style.width = Px(CardWidth);
    card.style.height = Px(CardHeight);
    // Keeps the full width when the row is crowded: six cards take 6 * 170 + 5 * 8 = 1060 of 1080
    // units, while seven take 1238 and run over the sides instead of getting narrower.
    card.style.flexShrink = 0;
    // Changes the drawing and not the layout: a card looks 153 by 216 but still holds a place of
    // 170 by 240.
    card.style.scale = Vector2{0.9f, 0.9f};
    card.style.direction = Direction::RightToLeft;
    // The root is only the tap target and the card's place: the body draws the card.
    card.style.backgroundColor = Color::Clear();
    card.style.borderWidth = 0;
    card.style.Padding(Px(0));

    auto& body = card.Add<Element>("Body");
    body.style.width = Px(CardWidth);
    body.style.height = Px(CardHeight);
    body.style.backgroundColor = Color{0.98f, 0.95f, 0.88f, 1};
    body.style.borderColor = Color{0.55f, 0.42f, 0.28f, 1};
    body.style.borderWidth = 5;
    body.style.cornerRadius = 22;
    body.style.alignItems = Align::Center;
    body.style.paddingTop = Px(10);
    body.style.overflow = Overflow::Hidden;
    body.pickingMode = PickingMode::Ignore;

    auto& picture = body.Add<Image>("CardImage");
    FillParent(picture);
    // The manifest's body and icon pictures show in their own colours.
    picture.tintColor = Color::White();
    picture.scaleMode = ScaleMode::StretchToFill;
    picture.pickingMode = PickingMode::Ignore;

    auto& icon = body.Add<Image>("Icon");
    icon.style.width = Px(100);
    icon.style.height = Px(100);
    icon.style.marginTop = Px(14);
    icon.tintColor = Color::White();
    icon.pickingMode = PickingMode::Ignore;

    auto& name = body.Add<Label>("", "Name");
    name.style.fontSize = 26;
    name.style.fontWeight = FontWeight::Bold;
    // On the body picture's coloured name panel.
    name.style.color = Color::White();
    name.style.textAlign = TextAlign::Center;
    name.style.marginTop = Px(8);
    name.pickingMode = PickingMode::Ignore;

    auto& costBadge = body.Add<Element>("CostBadge");
    costBadge.style.position = Position::Absolute;
    costBadge.style.left = Px(10);
    costBadge.style.top = Px(10);
    costBadge.style.width = Px(64);
    costBadge.style.height = Px(64);
    // Half of the badge's 64 units, which makes it a circle.
    costBadge.style.cornerRadius = 32;
    costBadge.style.backgroundColor = Color{0.22f, 0.45f, 0.75f, 1};
    costBadge.style.justifyContent = Justify::Center;
    costBadge.pickingMode = PickingMode::Ignore;
    // The detail view has a "Cost" label too, so a search by name has to start at the card.
    auto& cost = costBadge.Add<Label>("0", "Cost");
    cost.style.fontSize = 34;
    cost.style.fontWeight = FontWeight::Bold;
    cost.style.textAlign = TextAlign::Center;
    cost.style.color = Color::White();
    cost.pickingMode = PickingMode::Ignore;

    auto& countField = body.Add<Element>("CountField");
    countField.style.position = Position::Absolute;
    countField.style.right = Px(12);
    countField.style.bottom = Px(10);
    countField.style.display = Display::None;
    countField.pickingMode = PickingMode::Ignore;
    auto& count = countField.Add<Label>("x1", "Count");
    count.style.fontSize = 28;
    count.style.color = Color::White();
    // Left to right, so the x stays in front of the number.
    count.style.direction = Direction::LeftToRight;
    count.pickingMode = PickingMode::Ignore;

    // The last child, so it greys all the parts before it. Since it ignores the pointer, a greyed
    // card still receives taps, and the code that handles them has to decide what a disabled card
    // does.
    auto& overlay = body.Add<Element>("DisabledOverlay");
    FillParent(overlay);
    overlay.style.backgroundColor = Color{0.3f, 0.3f, 0.32f, 0.6f};
    overlay.style.display = Display::None;
    overlay.pickingMode = PickingMode::Ignore;
    return card;
}

} // namespace Content::Layouts
