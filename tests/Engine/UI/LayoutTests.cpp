/*
 * Checks where the layout puts elements and how text, direction and screen size affect it. The
 * tests set styles on small trees under Root(), call document.Update() to turn them into
 * rectangles, and compare LayoutRect() with places worked out by hand. Those rectangles are in
 * panel units from the panel's top left corner, not from the parent, so an expected position adds
 * up the ancestors' places and paddings.
 */
#include "UiFixture.h"

#include "Engine/Text/TextShaper.h"

namespace {

using namespace Engine::UI;
using Engine::Platform::Rect;
using Testing::UiFixture;

using LayoutTest = UiFixture;

TEST_F(LayoutTest, ColumnsAndRowsPlacePixelAndPercentSizesWithMarginsPaddingAndGap)
{
    auto& panel = Root().Add<Element>("Panel");
    panel.style.width = Px(600);
    panel.style.height = Px(800);
    panel.style.Padding(Px(20));
    panel.style.gap = 10;
    auto& a = Box(panel, "A", 100, 50);
    auto& b = panel.Add<Element>("B");
    b.style.width = Percent(50);
    b.style.height = Px(40);
    b.style.marginLeft = Px(15);
    b.style.marginTop = Px(5);
    auto& c = panel.Add<Element>("C"); // auto width: stretched across the column
    c.style.height = Percent(10);

    auto& row = panel.Add<Element>("Row");
    row.style.flexDirection = FlexDirection::Row;
    row.style.height = Px(100);
    row.style.gap = 20;
    row.style.alignItems = Align::Center;
    auto& first = Box(row, "First", 100, 40);
    auto& grow = row.Add<Element>("Grow");
    grow.style.flexGrow = 1;
    grow.style.height = Px(60);
    auto& last = Box(row, "Last", 80, 100);
    last.style.marginRight = Px(10);
    document.Update();

    EXPECT_EQ(panel.LayoutRect(), (Rect{0, 0, 600, 800}));
    EXPECT_EQ(a.LayoutRect(), (Rect{20, 20, 100, 50}));
    // From the top, A ends at 70, and the gap of 10 and margin of 5 make 85. From the left, the
    // padding of 20 and margin of 15 make 35.
    EXPECT_EQ(b.LayoutRect(), (Rect{35, 85, 280, 40})) << "50% of the 560 content width, after A, the gap and its margin";
    EXPECT_EQ(c.LayoutRect(), (Rect{20, 135, 560, 76})) << "10% of the 760 content height";
    EXPECT_EQ(row.LayoutRect(), (Rect{20, 221, 560, 100}));
    EXPECT_EQ(first.LayoutRect(), (Rect{20, 251, 100, 40})) << "centred across the row";
    // The content width of 560, less the boxes of 100 and 80, two gaps of 20 and the margin of 10
    // after Last, leaves 330.
    EXPECT_EQ(grow.LayoutRect(), (Rect{140, 241, 330, 60})) << "takes what the others leave";
    EXPECT_EQ(last.LayoutRect(), (Rect{490, 221, 80, 100}));
}

TEST_F(LayoutTest, JustifyAlignWrapGridAndAbsolutePlacement)
{
    auto& row = Root().Add<Element>();
    row.style.flexDirection = FlexDirection::Row;
    row.style.width = Px(400);
    row.style.height = Px(100);
    row.style.justifyContent = Justify::SpaceBetween;
    row.style.alignItems = Align::FlexEnd;
    auto& r1 = Box(row, "r1", 100, 20);
    auto& r2 = Box(row, "r2", 100, 30);
    auto& r3 = Box(row, "r3", 100, 40);

    auto& wrap = Root().Add<Element>();
    wrap.style.flexDirection = FlexDirection::Row;
    wrap.style.flexWrap = Wrap::Wrap;
    // Two boxes and their gap need 210 and fit; a third would need 320, so it goes to the next
    // line.
    wrap.style.width = Px(250);
    wrap.style.gap = 10;
    for (int i = 0; i < 3; ++i)
        Box(wrap, "w" + std::to_string(i), 100, 50);

    auto& grid = Root().Add<Element>();
    grid.style.display = Display::Grid;
    grid.style.gridColumns = 3;
    grid.style.width = Px(320);
    grid.style.gap = 10;
    // The second cell is 60 high and the others 40, so the height of the first row has to come
    // from its tallest cell, not from its first or last.
    for (int i = 0; i < 5; ++i)
        grid.Add<Element>("g" + std::to_string(i)).style.height = Px(i == 1 ? 60 : 40);

    auto& frame = Root().Add<Element>();
    frame.style.height = Px(200);
    auto& pinned = Box(frame, "pinned", 50, 50);
    pinned.style.position = Position::Absolute;
    pinned.style.right = Px(10);
    pinned.style.bottom = Px(20);
    auto& cover = frame.Add<Element>("cover");
    cover.style.position = Position::Absolute;
    // No width or height is set: the four zero insets alone stretch the element over the frame.
    cover.style.left = cover.style.top = cover.style.right = cover.style.bottom = Px(0);
    auto& hidden = Box(frame, "hidden", 500, 500);
    hidden.style.display = Display::None;
    auto& after = Box(frame, "after", 10, 10);
    document.Update();

    EXPECT_EQ(r1.LayoutRect(), (Rect{0, 80, 100, 20}));
    // The boxes leave 100 of the 400 free, split into two spaces of 50. FlexEnd lines up the lower
    // edges at 100, so a height of 30 starts at 70.
    EXPECT_EQ(r2.LayoutRect(), (Rect{150, 70, 100, 30}));
    EXPECT_EQ(r3.LayoutRect(), (Rect{300, 60, 100, 40}));

    EXPECT_EQ(wrap.ChildAt(1).LayoutRect(), (Rect{110, 100, 100, 50}));
    EXPECT_EQ(wrap.ChildAt(2).LayoutRect(), (Rect{0, 160, 100, 50})) << "wrapped onto a second line";
    EXPECT_EQ(wrap.LayoutRect().height, 110) << "two lines and the gap";

    const float gridTop = grid.LayoutRect().y;
    // Columns are (320 - 2 * 10) / 3 = 100 wide, so the third starts at 220. The cell keeps its
    // own height of 40 in a row that is 60 high.
    EXPECT_EQ(grid.ChildAt(2).LayoutRect(), (Rect{220, gridTop, 100, 40}));
    EXPECT_EQ(grid.ChildAt(3).LayoutRect(), (Rect{0, gridTop + 70, 100, 40})) << "below the tallest of the first row";
    EXPECT_EQ(grid.LayoutRect().height, 110);

    const Rect f = frame.LayoutRect();
    // An inset of 10 and the width of 50 put the left edge 60 from the frame's right; 20 and the
    // height of 50 put the top 70 from its bottom.
    EXPECT_EQ(pinned.LayoutRect(), (Rect{f.Right() - 60, f.Bottom() - 70, 50, 50}));
    EXPECT_EQ(cover.LayoutRect(), f);
    EXPECT_EQ(after.LayoutRect(), (Rect{f.x, f.y, 10, 10})) << "absolute and hidden elements take no room";
}

TEST_F(LayoutTest, RightToLeftRowsStartAtTheRightAndPersianContentTurnsAutoRows)
{
    // The return type is spelled out because a deduced one would be an Element by value instead of
    // the row in the tree. The text doubles as the label's name, by which Q() finds it below.
    auto makeRow = [&](Direction direction, std::vector<std::string> texts) -> Element& {
        auto& row = Root().Add<Element>();
        row.style.flexDirection = FlexDirection::Row;
        row.style.width = Px(600);
        row.style.direction = direction;
        for (auto& text : texts) {
            auto& label = row.Add<Label>(text, text);
            label.style.width = Px(100);
        }
        return row;
    };
    auto& rtl = makeRow(Direction::RightToLeft, {"a", "b", "c"});
    // The first label holds a digit, which doesn't settle a direction, so the decision falls to
    // the letters of the second label.
    auto& persian = makeRow(Direction::Auto, {"۱", "یک", "two"});
    auto& latin = makeRow(Direction::Auto, {"one", "دو"});
    auto& column = Root().Add<Element>();
    column.style.direction = Direction::RightToLeft;
    column.style.width = Px(600);
    column.style.alignItems = Align::FlexStart;
    auto& item = Box(column, "item", 100, 10);
    document.Update();

    EXPECT_EQ(rtl.Q("a")->LayoutRect().x, 500);
    EXPECT_EQ(rtl.Q("c")->LayoutRect().x, 300);
    EXPECT_TRUE(persian.Computed().RightToLeft()) << "the first letter inside is Persian";
    EXPECT_EQ(persian.Q("۱")->LayoutRect().x, 500);
    EXPECT_EQ(persian.Q("two")->LayoutRect().x, 300);
    EXPECT_TRUE(persian.Q("two")->Computed().RightToLeft()) << "children inherit the row's direction";
    EXPECT_FALSE(latin.Computed().RightToLeft());
    EXPECT_EQ(latin.Q("one")->LayoutRect().x, 0);
    EXPECT_EQ(item.LayoutRect().x, 500) << "a right-to-left column starts at the right";
}

TEST_F(LayoutTest, ReferenceResolutionScalesToTheScreenInsideTheSafeArea)
{
    document.panelSettings.referenceResolution = {1080, 1920};
    document.panelSettings.match = 0;
    document.SetScreen({540, 960}, {0, 30, 540, 900});
    // With match 0 the width alone decides: 540 / 1080. With match 1 below, the height does: 1920
    // / 1920.
    EXPECT_FLOAT_EQ(document.ScaleFactor(), 0.5f);
    document.panelSettings.match = 1;
    document.SetScreen({540, 1920});
    EXPECT_FLOAT_EQ(document.ScaleFactor(), 1.0f);
    document.panelSettings.match = 0.5f;
    // Halfway, the ratios 0.5 and 1 are blended by their geometric mean, sqrt(0.5 * 1) = 0.707,
    // not by their average of 0.75.
    EXPECT_NEAR(document.ScaleFactor(), std::sqrt(0.5f), 1e-5);

    document.panelSettings.match = 0;
    document.SetScreen({540, 960}, {0, 30, 540, 900});
    auto& full = Root().Add<Element>();
    full.style.flexGrow = 1;
    document.Update();
    // At a scale of 0.5 the safe area's 30 and 900 pixels become 60 and 1800 units. The root fills
    // the safe area, not the whole screen, which is 1920 units high.
    EXPECT_EQ(Root().LayoutRect(), (Rect{0, 60, 1080, 1800}));
    EXPECT_EQ(full.LayoutRect(), (Rect{0, 60, 1080, 1800}));
    // Pixels with y from the bottom <-> panel units from the top.
    EXPECT_EQ(document.ScreenToPanel({270, 960}), (Engine::Platform::Vector2{540, 0}));
    // Unit 1920 is pixel 960 from the top, which is 0 from the bottom. The safe area has no part
    // in these conversions.
    EXPECT_EQ(document.PanelToScreen({540, 1920}), (Engine::Platform::Vector2{270, 0}));
}

TEST_F(LayoutTest, LabelsTakeTheirNaturalWidthAndWrapInNarrowColumns)
{
    const std::string text = "این متن در یک ستون باریک چند خط می‌شود";
    auto& row = Root().Add<Element>();
    // In a row the label keeps its natural width; in a column it would be stretched or narrowed to
    // the column, as wrapped is below.
    row.style.flexDirection = FlexDirection::Row;
    auto& label = row.Add<Label>(text);
    label.style.paddingLeft = Px(8);
    label.style.paddingRight = Px(12);
    auto& narrow = Root().Add<Element>();
    narrow.style.width = Px(150);
    auto& wrapped = narrow.Add<Label>(text);
    auto& single = narrow.Add<Label>(text);
    single.style.whiteSpace = WhiteSpace::NoWrap;
    document.Update();

    const auto& shaped = Engine::Text::TextShaper::Shared().Shape(text, Engine::Text::TextStyle{.Size = 24});
    // The shaped width is rounded up to a whole unit first, and then the paddings of 8 and 12 are
    // added.
    EXPECT_FLOAT_EQ(label.NaturalWidth(), std::ceil(shaped.width) + 20);
    EXPECT_FLOAT_EQ(label.LayoutRect().width, label.NaturalWidth());
    EXPECT_EQ(wrapped.LayoutRect().width, 150);
    EXPECT_GT(wrapped.LayoutRect().height, 2.5f * single.LayoutRect().height);
    EXPECT_GT(wrapped.Shaped().lines.size(), 2u);
}

// A client's rich text takes its paragraph direction from what it shows, not from its tags.
TEST_F(LayoutTest, ARichTextReadsInTheDirectionOfItsTextNotOfItsTags)
{
    // Digits give no direction. If the tag were read as text, the "s" of "size" would be the first
    // letter and turn the paragraph left to right.
    auto& persian = Root().Add<Label>("12<size=30> تومان</size>", "Persian");
    persian.richText = true;
    auto& latin = Root().Add<Label>("<size=30>12 coins</size>", "Latin");
    latin.richText = true;
    document.Update();
    EXPECT_TRUE(persian.Shaped().rightToLeft);
    EXPECT_FALSE(latin.Shaped().rightToLeft);
}

} // namespace
