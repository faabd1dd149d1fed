/*
 * Builds two element trees, the end-of-match dialog and a popup banner, and hands back structs of
 * plain pointers into them. The text comes from the Persian string table or the caller; amounts,
 * names and avatar pictures stay empty here. Rows, amount frames, the lootbox frame and popups
 * start with their display off, so a caller fills the pointed-to elements and then turns on the
 * element that carries the hidden flag. That element is often the parent of the one returned, as
 * with the score, the coins and the lootbox.
 */
#include "Content/Layouts/EndScreenLayout.h"

#include "Content/Layouts/PanelStyle.h"
#include "Content/Sprites/SpriteLibrary.h"
#include "Content/Strings/PersianText.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"

#include <optional>
#include <string>
#include <string_view>

namespace Content::Layouts {

using namespace Engine::UI;
using Content::Strings::Text;
using Content::Strings::TextId;

namespace {

constexpr Color Gold{0.96f, 0.74f, 0.2f, 1};
// The winner's row in gold, then silver, bronze and plain.
constexpr std::array<Color, EndScreenRows> RankColors{Color{0.98f, 0.86f, 0.45f, 1}, Color{0.86f, 0.88f, 0.92f, 1},
                                                      Color{0.9f, 0.72f, 0.55f, 1}, Color{0.93f, 0.91f, 0.86f, 1}};

// A won amount in its frame: the caption (with the manifest's picture of what was won, when one is
// named) on the right, the amount on the left.
Label& Amount(Element& parent, const char* frameName, const char* name, std::string_view caption,
              std::string_view picture = {})
{
    // The hidden flag sits on this frame while the function returns just the amount label inside
    // it, so setting the label's text shows nothing until the frame's display is changed too.
    auto& frame = parent.Add<Element>(frameName);
    frame.style.flexDirection = FlexDirection::Row;
    frame.style.alignItems = Align::Center;
    frame.style.justifyContent = Justify::SpaceBetween;
    frame.style.backgroundColor = Color{1, 1, 1, 0.7f};
    frame.style.cornerRadius = 20;
    frame.style.Padding(Px(18));
    frame.style.display = Display::None;
    // Helper elements take their names from `name`: "Coins" gives "CoinsHeading", "CoinsCaption"
    // and "CoinsIcon", while the amount label keeps plain "Coins" and can be looked up by it.
    auto& heading = frame.Add<Element>(std::string(name) + "Heading");
    heading.style.flexDirection = FlexDirection::Row;
    heading.style.alignItems = Align::Center;
    heading.style.gap = 12;
    auto& title = heading.Add<Label>(std::string(caption), std::string(name) + "Caption");
    title.style.fontSize = 44;
    title.style.color = Ink;
    // An empty picture name skips the lookup, and a name without a sprite gives an empty optional;
    // either way the caption stands alone with no gap for an icon.
    if (const auto sprite = picture.empty() ? std::nullopt : Content::Sprites::FindSprite(picture)) {
        auto& icon = heading.Add<Image>(std::string(name) + "Icon");
        icon.sprite = *sprite;
        icon.style.width = Px(56);
        icon.style.height = Px(56);
    }
    // Starts empty. The direction is set on the label itself, so the amount runs left to right
    // next to a Persian caption.
    auto& amount = frame.Add<Label>("", name);
    amount.style.fontSize = 48;
    amount.style.fontWeight = FontWeight::Bold;
    amount.style.color = Color{0.2f, 0.5f, 0.25f, 1};
    amount.style.direction = Direction::LeftToRight;
    return amount;
}

} // namespace

EndScreenElements BuildEndScreen(Element& root)
{
    root.AddStyleSheet(PanelStyleSheet());
    EndScreenElements e;
    auto [shade, dialog] = AddShadedDialog(root, "EndPanel", "EndDialog", Text(TextId::MatchOver));
    e.panel = &shade;

    // All four rows are built at once and hidden, so a smaller match simply leaves the last ones
    // off. The rank text is fixed to the index (row 0 reads "1"), so rows must be filled in
    // finishing order, not seat order.
    for (int i = 0; i < EndScreenRows; ++i) {
        auto& row = dialog.Add<Element>("Player" + std::to_string(i));
        row.style.flexDirection = FlexDirection::Row;
        row.style.alignItems = Align::Center;
        row.style.gap = 24;
        row.style.Padding(Px(14));
        row.style.cornerRadius = 20;
        // RankColors has EndScreenRows entries, which keeps this index in range. Raising the
        // constant without adding colours would leave the new rows with a default Color.
        row.style.backgroundColor = RankColors[static_cast<std::size_t>(i)];
        row.style.display = Display::None;
        auto& rank = row.Add<Label>(std::to_string(i + 1), "Rank");
        rank.style.fontSize = 52;
        rank.style.fontWeight = FontWeight::Bold;
        rank.style.width = Px(60);
        rank.style.textAlign = TextAlign::Center;
        rank.style.color = Ink;
        auto& avatar = row.Add<Image>("Avatar");
        avatar.style.width = Px(100);
        avatar.style.height = Px(100);
        // Half of the 100-unit side, which rounds the square picture into a circle.
        avatar.style.cornerRadius = 50;
        avatar.tintColor = Color{0.6f, 0.65f, 0.75f, 1};
        // The name over its own shadow, as two labels in one cell.
        auto& names = row.Add<Element>("Names");
        // Both labels inside are absolute and add nothing to the cell's size, so it needs a fixed
        // height and takes the row's spare width by growing.
        names.style.flexGrow = 1;
        names.style.height = Px(70);
        // Added before the name so that the name is drawn over it. The insets keep both boxes
        // equally wide: in a 500-unit cell the shadow spans 3 to 500 and the name 0 to 497, so the
        // offset stays 3 whichever side the text is aligned to. Both labels need the same text.
        auto& shadow = names.Add<Label>("", "Name2");
        shadow.style.position = Position::Absolute;
        shadow.style.left = Px(3);
        shadow.style.top = Px(3);
        shadow.style.right = Px(0);
        shadow.style.fontSize = 48;
        shadow.style.color = Color{0, 0, 0, 0.25f};
        auto& name = names.Add<Label>("", "Name");
        name.style.position = Position::Absolute;
        name.style.left = Px(0);
        name.style.top = Px(0);
        name.style.right = Px(3);
        name.style.fontSize = 48;
        name.style.color = Ink;
        // The order follows the fields of Row: entry, name, name2, avatar. The two labels share a
        // type, so swapping them would still compile.
        e.rows[static_cast<std::size_t>(i)] = {&row, &name, &shadow, &avatar};
    }

    e.score = &Amount(dialog, "ScoreFrame", "Score", Text(TextId::Score));
    e.coins = &Amount(dialog, "CoinsFrame", "Coins", Text(TextId::Coins), "Icons/Coin");

    // As with the amounts, the frame is hidden but the returned pointer is the image inside it.
    auto& lootboxFrame = dialog.Add<Element>("LootboxFrame");
    lootboxFrame.style.alignItems = Align::Center;
    lootboxFrame.style.display = Display::None;
    auto& lootbox = lootboxFrame.Add<Image>("Lootbox");
    lootbox.style.width = Px(220);
    lootbox.style.height = Px(220);
    lootbox.tintColor = Gold;
    e.lootbox = &lootbox;

    auto& exit = dialog.Add<Button>(std::string(Text(TextId::Exit)), "ExitButton");
    exit.AddToClassList("primary-button");
    e.exit = &exit;
    return e;
}

// Places a hidden banner `top` units down with 90 units free on each side. Without `withGems` the
// gemsArea and gems pointers stay null, so callers must test them before use.
PopupElements BuildPopup(Element& root, std::string_view name, std::string_view text, float top, bool withGems)
{
    PopupElements e;
    auto& popup = root.Add<Element>(std::string(name));
    popup.style.position = Position::Absolute;
    popup.style.left = Px(90);
    popup.style.right = Px(90);
    popup.style.top = Px(top);
    // The taller size is chosen by `withGems` alone, so such a popup stays 230 high even while its
    // gem area is hidden.
    popup.style.height = Px(withGems ? 230 : 160);
    popup.style.display = Display::None;
    // Set on each element of the popup one by one, so a tap on the banner reaches what lies below
    // it. A child added here needs the same setting.
    popup.pickingMode = PickingMode::Ignore;
    e.root = &popup;

    // Added first so that the text and gems are drawn over it; it fills the popup and carries no
    // picture or tint yet.
    auto& background = popup.Add<Image>("Background");
    FillParent(background);
    background.style.cornerRadius = 40;
    background.scaleMode = ScaleMode::StretchToFill;
    background.pickingMode = PickingMode::Ignore;
    e.background = &background;

    auto& content = popup.Add<Element>("Content");
    content.style.flexGrow = 1;
    content.style.justifyContent = Justify::Center;
    content.style.alignItems = Align::Center;
    content.pickingMode = PickingMode::Ignore;
    auto& label = content.Add<Label>(std::string(text), "Text");
    label.style.fontSize = 66;
    label.style.fontWeight = FontWeight::Bold;
    label.style.color = Color::White();
    label.style.textAlign = TextAlign::Center;
    label.pickingMode = PickingMode::Ignore;
    e.text = &label;

    if (withGems) {
        auto& area = content.Add<Element>("GemsArea");
        area.style.flexDirection = FlexDirection::Row;
        area.style.gap = 16;
        area.style.alignItems = Align::Center;
        // Has its own hidden flag besides the popup's, so the banner can appear with text alone.
        area.style.display = Display::None;
        area.pickingMode = PickingMode::Ignore;
        auto& gem = area.Add<Element>("GemIcon");
        gem.style.width = Px(50);
        gem.style.height = Px(50);
        gem.style.cornerRadius = 10;
        gem.style.backgroundColor = Color{0.35f, 0.85f, 0.95f, 1};
        gem.pickingMode = PickingMode::Ignore;
        auto& gems = area.Add<Label>("", "Gems");
        gems.style.fontSize = 54;
        gems.style.fontWeight = FontWeight::Bold;
        gems.style.color = Color::White();
        gems.style.direction = Direction::LeftToRight;
        gems.pickingMode = PickingMode::Ignore;
        e.gemsArea = &area;
        e.gems = &gems;
    }
    return e;
}

} // namespace Content::Layouts
