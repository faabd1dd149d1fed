/*
 * Builds the level-up dialog and the cells of its list of unlocked items, and gives back
 * non-owning pointers to the parts to be filled in. The dialog comes with an empty list; each call
 * of the cell builder adds one cell to the parent it is given. A cell shows either a picture,
 * through its hidden image, or a card widget put into its holder, which PlaceUnlockedCard then
 * fits to the holder's size.
 */
#include "Content/Layouts/LevelUpLayout.h"

#include "Content/Layouts/CardHandLayout.h"
#include "Content/Layouts/PanelStyle.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"

namespace Content::Layouts {

using namespace Engine::UI;

namespace {


Label& Text(Element& parent, const char* name, float size, Color color)
{
    auto& label = AddText(parent, "", name, size, color);
    label.style.textAlign = TextAlign::Center;
    return label;
}

} // namespace

LevelUpElements BuildLevelUpDialog(Element& layer)
{
    LevelUpElements e;
    auto [shade, dialog] = AddShadedDialog(layer, "LevelUpPanel", "LevelUpDialog");
    e.shade = &shade;
    e.dialog = &dialog;
    dialog.style.gap = 28;

    auto& badge = dialog.Add<Image>("LevelBadge");
    badge.style.width = badge.style.height = Px(210);
    // Half of 210, so the square becomes a circle.
    badge.style.cornerRadius = 105;
    badge.style.alignSelf = Align::Center;
    badge.style.justifyContent = Justify::Center;
    badge.style.borderWidth = 10;
    badge.style.borderColor = Accent;
    badge.tintColor = Sand;
    badge.pickingMode = PickingMode::Ignore;
    auto& level = Text(badge, "LevelUpLevelText", 100, Color::White());
    level.style.fontWeight = FontWeight::Bold;
    level.style.direction = Direction::LeftToRight;
    e.levelText = &level;

    // The greeting's first line is sized by its own tag; the second line is the base size.
    auto& title = Text(dialog, "LevelUpTitle", 36, Ink);
    // Must be on for the size tag in the greeting to act as a tag and not appear as text.
    title.richText = true;
    title.style.fontWeight = FontWeight::Bold;
    e.titleText = &title;

    auto& heading = Text(dialog, "UnlockedItemsLabel", 40, Accent);
    heading.text = "جوایز این سطح";
    heading.style.fontWeight = FontWeight::Bold;
    e.unlockedItemsLabel = &heading;

    auto& items = dialog.Add<Element>("UnlockedItems");
    items.style.flexDirection = FlexDirection::Row;
    items.style.direction = Direction::RightToLeft;
    items.style.flexWrap = Wrap::Wrap;
    items.style.justifyContent = Justify::Center;
    // Four cells to a line: as many as a level gives.
    items.style.gap = 12;
    e.unlockedItemsParent = &items;

    auto& close = dialog.Add<Button>("ادامه", "LevelUpCloseButton");
    close.AddToClassList("primary-button");
    e.closeButton = &close;
    return e;
}

UnlockedItemElements BuildUnlockedItem(Element& parent)
{
    UnlockedItemElements e;
    auto& cell = parent.Add<Element>("UnlockedItem");
    cell.style.width = Px(UnlockedHolderWidth);
    cell.style.alignItems = Align::Center;
    cell.style.gap = 10;
    cell.pickingMode = PickingMode::Ignore;
    e.root = &cell;

    auto& holder = cell.Add<Element>("ItemHolder");
    holder.style.width = Px(UnlockedHolderWidth);
    holder.style.height = Px(UnlockedHolderHeight);
    holder.style.justifyContent = Justify::Center;
    holder.style.alignItems = Align::Center;
    holder.style.cornerRadius = 26;
    holder.style.backgroundColor = Color{0.91f, 0.85f, 0.74f, 1};
    holder.pickingMode = PickingMode::Ignore;
    e.holder = &holder;
    auto& picture = holder.Add<Image>("ItemHolderImage");
    // A square of 140, which leaves 10 units at each side of the holder and 30 above and below.
    picture.style.width = picture.style.height = Px(UnlockedHolderWidth - 20);
    picture.style.display = Display::None;
    picture.pickingMode = PickingMode::Ignore;
    e.itemHolderImage = &picture;

    auto& name = Text(cell, "ItemName", 30, Ink);
    name.style.fontWeight = FontWeight::Bold;
    e.nameText = &name;
    return e;
}

// The card must be a child of the holder, since the offsets count from the parent's edges.
void PlaceUnlockedCard(Element& cardRoot)
{
    // Out of the flow, so the holder's own centring does not add to the offsets below.
    cardRoot.style.position = Position::Absolute;
    cardRoot.style.left = Px((UnlockedHolderWidth - CardWidth) / 2);
    // The offset uses the card's unscaled size and turns negative when the card is larger than the
    // holder. A card 250 high, for example, gets (200 - 250) / 2 = -25; scaled by 0.8 about its
    // centre, it is drawn 200 high and just fills the holder.
    cardRoot.style.top = Px((UnlockedHolderHeight - CardHeight) / 2);
    cardRoot.SetLocalScale({UnlockedCardScale, UnlockedCardScale});
    // A card in the dialog is shown, not played.
    cardRoot.pickingMode = PickingMode::Ignore;
}

} // namespace Content::Layouts
