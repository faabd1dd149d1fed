/*
 * Builds the leaderboard page, its rows and its tabs as element trees, and hands back plain
 * pointers to the parts that are filled in later. The page builder lays out the fixed parts and
 * calls the row builder once, for the user's own row; it leaves the strip of tabs and the scroll
 * view empty, as parents for what the tab and row builders make. Names, ranks, scores and the
 * title start as empty texts, and the board colours start at a default. The pointers own nothing:
 * they are good only while their elements stay in the tree.
 */
#include "Content/Layouts/LeaderboardLayout.h"

#include "Content/Layouts/PanelStyle.h"
#include "Content/Sprites/SpriteLibrary.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"

#include <string>

namespace Content::Layouts {

using namespace Engine::UI;

namespace {

constexpr Color Paper{0.98f, 0.95f, 0.88f, 1};
constexpr Color Shadow{0, 0, 0, 0.45f};
// The colour of a board that names none, until the first board arrives.
constexpr Color DefaultBoard{73.0f / 255, 123.0f / 255, 190.0f / 255, 1};
// The coloured panel and the board view both use this inset, so their edges coincide; giving one
// of them its own value would pull them apart.
constexpr float Inset = 18;
constexpr float RowHeight = 112;

// A text over a darker copy of itself, one step down and to the side: it reads on any board
// colour. Gives the text and its copy.
std::pair<Label*, Label*> ShadowedText(Element& parent, const char* name, float size)
{
    // The copy is added before the text, so the text is painted over it. Swapping these two lines
    // would put the dark copy in front.
    auto& shadow = AddText(parent, "", (std::string(name) + "Shadow").c_str(), size, Shadow);
    auto& text = AddText(parent, "", name, size, Color::White());
    for (Label* label : {&shadow, &text}) {
        label->style.position = Position::Absolute;
        label->style.left = Px(0);
        label->style.right = Px(0);
        label->style.textAlign = TextAlign::Center;
        label->style.fontWeight = FontWeight::Bold;
        label->style.whiteSpace = WhiteSpace::NoWrap;
    }
    // Left 3 with right -3 shifts the box 3 units to the right and keeps its width, so the centred
    // copy lands 3 units beside the text. This has to follow the loop, which sets both sides to 0.
    // The text gets no top here: a caller that sets one must give the copy 3 more.
    shadow.style.left = Px(3);
    shadow.style.right = Px(-3);
    shadow.style.top = Px(3);
    return {&text, &shadow};
}

} // namespace

// Children run from right to left: rank, name, score. The rank field and the score keep their own
// size, and the name takes the width between them.
LeaderboardRowElements BuildLeaderboardRow(Element& parent)
{
    LeaderboardRowElements e;
    auto& row = parent.Add<Element>("LeaderboardItem");
    row.style.height = Px(RowHeight);
    // Without this, a long list could squeeze its rows below RowHeight instead of scrolling.
    row.style.flexShrink = 0;
    row.style.flexDirection = FlexDirection::Row;
    row.style.direction = Direction::RightToLeft;
    row.style.alignItems = Align::Center;
    row.style.gap = 22;
    row.style.paddingLeft = row.style.paddingRight = Px(22);
    row.style.cornerRadius = 26;
    row.style.backgroundColor = Paper;
    e.root = &row;

    auto& rankField = row.Add<Image>("RankField");
    rankField.style.width = Px(128);
    rankField.style.height = Px(76);
    rankField.style.flexShrink = 0;
    // Half the height of 76, which rounds the ends into half circles; change the two together.
    rankField.style.cornerRadius = 38;
    rankField.style.justifyContent = Justify::Center;
    rankField.pickingMode = PickingMode::Ignore;
    e.rankFieldImage = &rankField;
    auto& rank = AddText(rankField, "", "RankText", 40, Color::White());
    rank.style.fontWeight = FontWeight::Bold;
    rank.style.textAlign = TextAlign::Center;
    // The row runs right to left, but a rank is a number: any sign or mark beside its digits must
    // keep its left-to-right place.
    rank.style.direction = Direction::LeftToRight;
    rank.style.whiteSpace = WhiteSpace::NoWrap;
    e.rankText = &rank;

    auto& name = AddText(row, "", "PlayerName", 42, Ink);
    // Width 0 with grow 1 makes the name's width come from the free space alone, not from the
    // length of the text. A long name is cut off at its edge and does not push the score out of
    // the row.
    name.style.flexGrow = 1;
    name.style.flexShrink = 1;
    name.style.width = Px(0);
    name.style.whiteSpace = WhiteSpace::NoWrap;
    name.style.overflow = Overflow::Hidden;
    e.nameText = &name;

    auto& score = row.Add<Element>("Score");
    score.style.flexDirection = FlexDirection::Row;
    score.style.direction = Direction::RightToLeft;
    score.style.alignItems = Align::Center;
    score.style.gap = 10;
    score.style.flexShrink = 0;
    score.pickingMode = PickingMode::Ignore;
    auto& icon = score.Add<Image>("ScoreIcon");
    icon.style.width = Px(56);
    icon.style.height = Px(56);
    // If the library has no such picture, the icon gets an empty sprite; the row is still built
    // and the 56 by 56 space stays.
    icon.sprite = Sprites::FindSprite("Icons/Trophy").value_or(Sprite{});
    icon.pickingMode = PickingMode::Ignore;
    e.scoreIconImage = &icon;
    auto& amount = AddText(score, "", "ScoreText", 40, Ink);
    amount.style.fontWeight = FontWeight::Bold;
    amount.style.direction = Direction::LeftToRight;
    amount.style.whiteSpace = WhiteSpace::NoWrap;
    // Scores narrower than 90 units still take 90, so their icons line up down the list. A wider
    // score moves its icon to the right, at the expense of the name.
    amount.style.minWidth = Px(90);
    amount.style.textAlign = TextAlign::Left;
    e.scoreText = &amount;
    return e;
}

// The tab is as wide as its name plus 28 units of padding on each side, but at least 180; the
// background then fills whatever width results.
LeaderboardTabElements BuildLeaderboardTab(Element& parent)
{
    LeaderboardTabElements e;
    auto& tab = parent.Add<Element>("LeaderboardTab");
    tab.style.height = Px(92);
    tab.style.minWidth = Px(180);
    tab.style.flexShrink = 0;
    tab.style.paddingLeft = tab.style.paddingRight = Px(28);
    tab.style.justifyContent = Justify::Center;
    e.root = &tab;
    // A light rim keeps the active tab apart from a panel of the same colour.
    auto& background = tab.Add<Image>("TabImage");
    FillParent(background);
    background.style.cornerRadius = 30;
    background.style.borderWidth = 4;
    background.style.borderColor = Color{1, 1, 1, 0.85f};
    background.tintColor = DefaultBoard;
    background.pickingMode = PickingMode::Ignore;
    e.image = &background;
    // The name sits in the flow (it gives the tab its natural width); its shadow lies under it.
    auto& shadow = AddText(tab, "", "TabTextShadow", 34, Shadow);
    shadow.style.position = Position::Absolute;
    // The text starts at the padding of 28, so 31 and 25 give the copy the same width, moved 3
    // units right. The top is a fixed number while the text is centred in the height of 92: a new
    // tab height or font size needs a new top here.
    shadow.style.left = Px(31);
    shadow.style.right = Px(25);
    shadow.style.top = Px(25);
    auto& text = AddText(tab, "", "TabText", 34, Color::White());
    for (Label* label : {&shadow, &text}) {
        label->style.fontWeight = FontWeight::Bold;
        label->style.textAlign = TextAlign::Center;
        label->style.whiteSpace = WhiteSpace::NoWrap;
    }
    e.text1 = &text;
    e.text2 = &shadow;
    return e;
}

// Siblings are added in painting order: panel, no-board message, board view, loading cover. The
// message, the prizes button and the cover start hidden, and whoever holds the returned pointers
// switches their display.
LeaderboardElements BuildLeaderboardPage(Element& page)
{
    LeaderboardElements e;
    page.pickingMode = PickingMode::Position;

    auto& panel = page.Add<Image>("LeaderboardPanelImage");
    panel.style.position = Position::Absolute;
    panel.style.left = panel.style.top = panel.style.right = panel.style.bottom = Px(Inset);
    panel.style.cornerRadius = 40;
    panel.tintColor = DefaultBoard;
    panel.pickingMode = PickingMode::Ignore;
    e.panelImage = &panel;

    auto& empty = AddText(page, "", "NoLeaderboards", 46, Color::White());
    empty.text = "در حال حاضر رقابتی برگزار نمی‌شود.";
    empty.style.position = Position::Absolute;
    empty.style.left = empty.style.right = Px(60);
    empty.style.top = Px(640);
    empty.style.textAlign = TextAlign::Center;
    empty.style.display = Display::None;
    e.noLeaderboards = &empty;

    auto& view = page.Add<Element>("LeaderboardView");
    view.style.position = Position::Absolute;
    view.style.left = view.style.top = view.style.right = view.style.bottom = Px(Inset);
    view.style.Padding(Px(24));
    view.style.gap = 18;
    view.style.direction = Direction::RightToLeft;
    view.pickingMode = PickingMode::Ignore;
    e.leaderboardView = &view;

    auto& tabs = view.Add<Element>("LeaderboardTabs");
    tabs.style.flexDirection = FlexDirection::Row;
    tabs.style.direction = Direction::RightToLeft;
    tabs.style.justifyContent = Justify::Center;
    tabs.style.gap = 14;
    tabs.style.height = Px(92);
    tabs.style.flexShrink = 0;
    tabs.pickingMode = PickingMode::Ignore;
    e.tabsParent = &tabs;

    // The title over the whole width; the prizes button at its left end, off the text's middle.
    auto& heading = view.Add<Element>("LeaderboardHeading");
    heading.style.height = Px(84);
    heading.style.flexShrink = 0;
    heading.pickingMode = PickingMode::Ignore;
    auto [title, outline] = ShadowedText(heading, "LeaderboardTitleText", 46);
    // These two move together: 17 is 14 plus the 3-unit step between a text and its copy.
    title->style.top = Px(14);
    outline->style.top = Px(17);
    e.titleText = title;
    e.titleTextOutline = outline;
    auto& prizes = heading.Add<Button>("جوایز", "LeaderboardPrizesButton");
    prizes.style.position = Position::Absolute;
    prizes.style.left = Px(0);
    prizes.style.top = Px(6);
    prizes.style.height = Px(72);
    prizes.style.paddingLeft = prizes.style.paddingRight = Px(22);
    prizes.style.fontSize = 34;
    prizes.style.fontWeight = FontWeight::Bold;
    prizes.style.verticalAlign = VerticalAlign::Middle;
    prizes.style.color = Ink;
    prizes.style.backgroundColor = Color{0.98f, 0.8f, 0.2f, 1};
    prizes.style.cornerRadius = 36;
    prizes.style.display = Display::None;
    e.prizesButton = &prizes;

    auto& frame = view.Add<Image>("LeaderboardViewImage");
    // Takes the height the other parts leave, however many rows there are, so a long list scrolls
    // and the user's row stays in view. The rest adds up to 426: 92 + 84 + 112 for tabs, heading
    // and own row, 54 for three gaps, 48 for padding and 36 for the insets.
    frame.style.flexGrow = 1;
    frame.style.height = Px(0);
    frame.style.cornerRadius = 30;
    // Only the colour is halved, 190 to 95 in the blue for instance; alpha stays 1, so the frame
    // remains opaque.
    frame.tintColor = Color{DefaultBoard.r / 2, DefaultBoard.g / 2, DefaultBoard.b / 2, 1};
    frame.pickingMode = PickingMode::Ignore;
    e.leaderboardViewImage = &frame;
    auto& rows = frame.Add<ScrollView>(ScrollViewMode::Vertical, "LeaderboardRows");
    // Margins, not the frame's padding: a picture fills only its content box.
    rows.style.flexGrow = 1;
    rows.style.height = Px(0);
    rows.style.Margin(Px(14));
    // Rows are laid out in the content container, so the gap has to be set there and not on the
    // scroll view.
    rows.ContentContainer().style.gap = 12;
    e.viewport = &rows;

    e.selfRow = BuildLeaderboardRow(view);
    // Renamed so that a search by name can tell this row from the listed ones, which keep the
    // template's name.
    e.selfRow.root->name = "SelfLeaderboardItem";
    e.selfRow.root->style.borderWidth = 6;
    e.selfRow.root->style.borderColor = Color{0.98f, 0.8f, 0.2f, 1};
    e.selfRow.root->style.backgroundColor = Color{1, 0.97f, 0.84f, 1};

    auto& loading = page.Add<Element>("LeaderboardLoading");
    FillParent(loading);
    loading.style.backgroundColor = Color{0.05f, 0.06f, 0.1f, 0.35f};
    loading.style.justifyContent = Justify::Center;
    loading.style.alignItems = Align::Center;
    loading.style.display = Display::None;
    // A tab stays tappable under it: a lost reply is retried by tapping again.
    loading.pickingMode = PickingMode::Ignore;
    auto& text = AddText(loading, "", "LeaderboardLoadingText", 46, Color::White());
    text.text = "در حال بارگذاری...";
    e.loadingPanel = &loading;
    return e;
}

} // namespace Content::Layouts
