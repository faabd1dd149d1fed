/*
 * Builds the deck page: a strip of card slots on top and, in the area below it, the card grid, a
 * loading panel and the detail view, all three in the same place. BuildDeckPage makes the zoomed
 * root, lets the three build steps fill their parts of one DeckElements, and adds a warning mark
 * to the tab's button. Later parts lie over earlier ones, so the caller chooses what is seen
 * through `display`. DeckSlotClips supplies the animations for the slots' glow, which is tied to
 * them by its name.
 */
#include "Content/Layouts/DeckLayout.h"

#include "Content/Layouts/PanelStyle.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"

#include <memory>
#include <string>

namespace Content::Layouts {

using namespace Engine::UI;

namespace {

constexpr Color Paper{0.98f, 0.95f, 0.88f, 0.96f};

// In the zoomed panel's own units (the page's size divided by DeckPageZoom).
constexpr float SlotsHeight = 330;
// The border of 4 on each side leaves 156 by 220 inside a slot, enough for a 170 by 240 card at
// scale 0.9, which is 153 by 216.
constexpr float SlotWidth = 164;
constexpr float SlotHeight = 228;
// The open card's spot: its centre below the detail area's top, and its scale.
constexpr float DetailCardCentre = 165;
constexpr float DetailCardScale = 1.25f;

// Centred, as the card's own texts are.
Label& Text(Element& parent, const std::string& text, const char* name, float size, Color color)
{
    auto& label = AddText(parent, text, name, size, color);
    label.style.textAlign = TextAlign::Center;
    return label;
}

// The size is fixed whatever the text says: two of these and the gap between them take 250 + 30 +
// 250 = 530 units, so a longer caption has to fit in its 250.
Button& DetailButton(Element& parent, const char* text, const char* name, Color color)
{
    auto& button = parent.Add<Button>(text, name);
    button.style.fontSize = 30;
    button.style.fontWeight = FontWeight::Bold;
    button.style.textAlign = TextAlign::Center;
    button.style.verticalAlign = VerticalAlign::Middle;
    button.style.color = Color::White();
    button.style.backgroundColor = color;
    button.style.cornerRadius = 20;
    button.style.height = Px(72);
    button.style.width = Px(250);
    return button;
}

// Below the slots, over the grid.
void BelowSlots(Element& element)
{
    element.style.position = Position::Absolute;
    element.style.left = Px(0);
    element.style.right = Px(0);
    // Starts at 330 + 10 = 340. Top and bottom are set and the height is not, so the area follows
    // the root's height.
    element.style.top = Px(SlotsHeight + 10);
    element.style.bottom = Px(0);
}

// Makes as many slots as DeckElements has places for and stores each at its index. Of the panel's
// 330 units, the top padding, the gap and a slot take 14 + 14 + 228 = 256, which leaves 74 for the
// title and the lower edge.
void BuildSlots(Element& root, DeckElements& e)
{
    auto& panel = root.Add<Element>("DeckSlotsPanel");
    panel.style.position = Position::Absolute;
    panel.style.left = Px(0);
    panel.style.right = Px(0);
    panel.style.top = Px(0);
    panel.style.height = Px(SlotsHeight);
    panel.style.backgroundColor = Night;
    panel.style.cornerRadius = 24;
    panel.style.alignItems = Align::Center;
    panel.style.paddingTop = Px(14);
    panel.style.gap = 14;
    panel.pickingMode = PickingMode::Position;
    Text(panel, "کارت‌های دست تو", "DeckSlotsTitle", 30, Sand).style.fontWeight = FontWeight::Bold;
    auto& row = panel.Add<Element>("DeckSlotsRow");
    row.style.flexDirection = FlexDirection::Row;
    // Slot 0 stands at the right end of the row.
    row.style.direction = Direction::RightToLeft;
    row.style.gap = 56;
    row.pickingMode = PickingMode::Ignore;
    for (std::size_t i = 0; i < e.slots.size(); ++i) {
        auto& slot = row.Add<Button>("", "DeckSlot" + std::to_string(i));
        slot.style.width = Px(SlotWidth);
        slot.style.height = Px(SlotHeight);
        slot.style.cornerRadius = 22;
        slot.style.borderWidth = 4;
        slot.style.borderColor = Color{0.96f, 0.78f, 0.42f, 0.6f};
        slot.style.backgroundColor = Color{1, 1, 1, 0.08f};
        slot.style.justifyContent = Justify::Center;
        slot.style.alignItems = Align::Center;
        // Present from the start but invisible, so the clips of DeckSlotClips have an element to
        // animate. The name must stay the same as in the clips, and the glow ignores the pointer
        // so that taps reach the slot.
        auto& glow = slot.Add<Element>("Glow");
        FillParent(glow);
        glow.style.cornerRadius = 22;
        glow.style.backgroundColor = Sand;
        glow.style.opacity = 0;
        glow.pickingMode = PickingMode::Ignore;
        // An empty slot says what it is for.
        auto& plus = Text(slot, "+", "SlotPlus", 64, Color{0.96f, 0.78f, 0.42f, 0.7f});
        plus.style.direction = Direction::LeftToRight;
        e.slots[i] = &slot;
    }
}

// Makes the grid, which starts empty for the caller to fill, and the loading panel that covers it
// when shown.
void BuildGrid(Element& root, DeckElements& e)
{
    auto& scroll = root.Add<ScrollView>(ScrollViewMode::Vertical, "DeckCardsScroll");
    BelowSlots(scroll);
    scroll.style.backgroundColor = Paper;
    scroll.style.cornerRadius = 24;
    e.scroll = &scroll;
    auto& grid = scroll.Add<Element>("DeckCardsGrid");
    grid.style.display = Display::Grid;
    grid.style.gridColumns = 4;
    // Counting the padding inside the width, 720 - 2 * 6 - 3 * 8 = 684 units stay for four
    // columns, 171 each, just enough for a card 170 wide.
    grid.style.width = Px(720);
    grid.style.paddingLeft = Px(6);
    grid.style.paddingRight = Px(6);
    grid.style.paddingTop = Px(14);
    grid.style.paddingBottom = Px(14);
    grid.style.gap = 8;
    grid.style.direction = Direction::RightToLeft;
    grid.pickingMode = PickingMode::Ignore;
    e.grid = &grid;

    auto& loading = root.Add<Element>("DeckLoadingPanel");
    BelowSlots(loading);
    loading.style.backgroundColor = Paper;
    loading.style.cornerRadius = 24;
    loading.style.justifyContent = Justify::Center;
    loading.style.alignItems = Align::Center;
    loading.style.display = Display::None;
    // Takes the pointer, so a tap on the shown panel does not reach the grid under it.
    loading.pickingMode = PickingMode::Position;
    Text(loading, "در حال دریافت کارت‌ها…", "DeckLoadingText", 34, Ink);
    e.loadingPanel = &loading;
}

// Covers the grid but not the slots, which stay free to tap while a card is open; the hint text
// asks for just that.
void BuildDetail(Element& root, DeckElements& e)
{
    auto& detail = root.Add<Element>("DeckCardDetail");
    BelowSlots(detail);
    detail.style.backgroundColor = Color{0.05f, 0.06f, 0.1f, 0.82f};
    detail.style.cornerRadius = 24;
    detail.style.alignItems = Align::Stretch;
    // Leaves room for the opened card: 165 * 2 - 5 = 325. A card 240 high at scale 1.25 is 300
    // high and reaches from 15 to 315 around its centre, so the description starts 10 units below
    // it.
    detail.style.paddingTop = Px(DetailCardCentre * 2 - 5);
    detail.style.paddingLeft = Px(30);
    detail.style.paddingRight = Px(30);
    detail.style.gap = 12;
    detail.style.direction = Direction::RightToLeft;
    detail.style.display = Display::None;
    detail.pickingMode = PickingMode::Position;
    e.cardDetailRoot = &detail;

    auto& spot = detail.Add<Element>("DeckCardDetailPosition");
    spot.style.position = Position::Absolute;
    // The spot is a 10-unit box placed by its centre: taking off half its size gives 355 and 160,
    // so the centre is at 360 and 165, the middle of a 720-unit width. Scaling about the centre
    // does not move that point.
    spot.style.left = Px(360 - 5);
    spot.style.top = Px(DetailCardCentre - 5);
    spot.style.width = Px(10);
    spot.style.height = Px(10);
    spot.style.scale = Vector2{DetailCardScale, DetailCardScale};
    spot.pickingMode = PickingMode::Ignore;
    e.cardDetailPosition = &spot;

    e.descriptionText = &Text(detail, "", "DeckCardDescription", 27, Color::White());

    auto& costRow = detail.Add<Element>("DeckCardCostRow");
    costRow.style.flexDirection = FlexDirection::Row;
    costRow.style.direction = Direction::RightToLeft;
    costRow.style.justifyContent = Justify::Center;
    costRow.style.gap = 12;
    costRow.pickingMode = PickingMode::Ignore;
    Text(costRow, "هزینه:", "DeckCardCostCaption", 28, Sand);
    e.fullCostText = &Text(costRow, "", "DeckCardFullCost", 28, Sand);
    e.fullCostText->style.direction = Direction::LeftToRight;

    auto& lock = detail.Add<Element>("DeckCardLocked");
    lock.style.backgroundColor = Color{0.55f, 0.12f, 0.12f, 0.9f};
    lock.style.cornerRadius = 16;
    lock.style.Padding(Px(12));
    // The detail column stretches its children; this keeps the note only as wide as its text.
    lock.style.alignSelf = Align::Center;
    lock.style.display = Display::None;
    lock.pickingMode = PickingMode::Ignore;
    e.lockedOverlay = &lock;
    e.lockedText = &Text(lock, "", "DeckCardLockedText", 28, Color::White());

    e.hintText = &Text(detail, "یکی از جایگاه‌های بالا را بزن تا کارت در دستت بنشیند.", "DeckCardHint", 26,
                       Color{0.85f, 0.87f, 0.92f, 1});

    auto& buttons = detail.Add<Element>("DeckCardButtons");
    buttons.style.flexDirection = FlexDirection::Row;
    buttons.style.direction = Direction::RightToLeft;
    buttons.style.justifyContent = Justify::Center;
    buttons.style.gap = 30;
    buttons.style.marginTop = Px(6);
    // Both buttons are only made here; the caller connects them to their actions through `e`.
    e.unEquipButton = &DetailButton(buttons, "برداشتن از دست", "DeckUnEquipButton", Color{0.8f, 0.3f, 0.25f, 1});
    e.closeButton = &DetailButton(buttons, "بستن", "DeckCloseButton", Color{0.55f, 0.55f, 0.6f, 1});
}

} // namespace

DeckElements BuildDeckPage(Element& page, Element& deckTabButton)
{
    DeckElements e;
    // Neither the page nor the root takes the pointer itself, so only the panels inside them do.
    page.pickingMode = PickingMode::Ignore;
    // The panel is laid out at 1 / zoom of the page and drawn at the zoom about its centre, so it
    // covers the page exactly.
    auto& root = page.Add<Element>("DeckBuilder");
    // With a zoom of 1.25, say, the share is 80 percent and the offsets are 10 percent each; drawn
    // at 1.25, the 80 become 100 again. The zoom must not be 0.
    const float share = 100 / DeckPageZoom;
    root.style.position = Position::Absolute;
    root.style.left = Percent((100 - share) / 2);
    root.style.top = Percent((100 - share) / 2);
    root.style.width = Percent(share);
    root.style.height = Percent(share);
    root.style.scale = Vector2{DeckPageZoom, DeckPageZoom};
    root.style.Padding(Px(10));
    root.pickingMode = PickingMode::Ignore;
    e.root = &root;
    // The order is the drawing order: the detail view comes last so that it lies over the grid and
    // the loading panel.
    BuildSlots(root, e);
    BuildGrid(root, e);
    BuildDetail(root, e);

    // Hangs on the tab's button and not on the page, so hiding the page does not hide the mark.
    e.tabWarning = &AddTabMark(deckTabButton, "DeckButtonWarning");
    return e;
}

// Makes a looping flash for a slot's glow and a short fade that ends it. The clips are handed out
// as shared constant objects, so several slots can use the same ones.
std::vector<UiAnimationClipPtr> DeckSlotClips()
{
    UiAnimationClip flash;
    flash.name = SelectionFlashClip;
    flash.length = 0.8f;
    flash.loop = true;
    // The first and last keys are both 0.15 and the last one falls on the clip's length of 0.8, so
    // the loop starts over without a jump.
    flash.Add("Glow", UiProperty::Opacity,
              {{0, 0.15f, Engine::Tween::Ease::InOutSine},
               {0.4f, 0.6f, Engine::Tween::Ease::InOutSine},
               {0.8f, 0.15f, Engine::Tween::Ease::InOutSine}});
    UiAnimationClip hide;
    hide.name = SelectionHideClip;
    hide.length = 0.2f;
    // Starts from 0.3 whatever the glow showed before, and ends at 0, the opacity BuildSlots gives
    // it.
    hide.Add("Glow", UiProperty::Opacity, {{0, 0.3f}, {0.2f, 0}});
    return {std::make_shared<const UiAnimationClip>(std::move(flash)), std::make_shared<const UiAnimationClip>(std::move(hide))};
}

} // namespace Content::Layouts
