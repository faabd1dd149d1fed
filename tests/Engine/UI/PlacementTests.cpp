// Where code puts elements over the layout: local and world positions, moves between parents,
// sibling order, preferred widths, the interactable flag and the conversions into panel units.

#include "Engine/Render/Matrix4x4.h"
#include "UiFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine::UI;
using Engine::Core::Vector3;

namespace {

// Compares x and y separately, each within less than 0.001, and works for any type that has both
// members. The listener prints the actual point, so a failed check shows how far off it was.
MATCHER_P(Near2, expected, "")
{
    *result_listener << "is (" << arg.x << ", " << arg.y << ")";
    return std::abs(arg.x - expected.x) < 1e-3f && std::abs(arg.y - expected.y) < 1e-3f;
}

// Adds helpers for absolute boxes at known places, so that expected centres can be worked out by
// hand without other siblings shifting them.
class PlacementTest : public Testing::UiFixture {
protected:
    // An absolutely placed box at (x, y) of its parent's border box.
    static Element& At(Element& parent, const std::string& name, float x, float y, float width, float height)
    {
        Element& box = Box(parent, name, width, height);
        box.style.position = Position::Absolute;
        box.style.left = Px(x);
        box.style.top = Px(y);
        return box;
    }

    // Lists the child names in sibling order, which lets a test compare a whole order at once.
    std::vector<std::string> Names(const Element& parent) const
    {
        std::vector<std::string> names;
        for (const auto& child : parent.Children())
            names.push_back(child->name);
        return names;
    }
};

TEST_F(PlacementTest, WorldPositionIsTheDrawnCentreWithTheOffsetsAndScalesOfAncestors)
{
    Element& outer = At(Root(), "Outer", 100, 200, 200, 100); // centre (200, 250)
    Element& inner = At(outer, "Inner", 0, 0, 50, 50);         // laid out with centre (125, 225)
    document.Update();
    EXPECT_THAT(inner.WorldPosition(), Near2(Vector2{125, 225}));

    outer.SetLocalScale({2, 2});
    inner.SetLocalScale({0.5f, 3});
    // The outer box scales about its centre (200, 250). The inner centre lies (-75, -25) from
    // there, which doubles to (-150, -50) and gives (50, 200). The inner box's own scale doesn't
    // move its centre.
    EXPECT_THAT(inner.WorldPosition(), Near2(Vector2{50, 200})) << "read at once, before the next Update";
    // Scales multiply down the tree, separately for x and y: 2 * 0.5 = 1 and 2 * 3 = 6.
    EXPECT_THAT(inner.WorldScale(), Near2(Vector2{1, 6}));
    outer.SetLocalPosition({10, -20});
    inner.SetLocalPosition({5, 5});
    // The outer centre moves to (210, 230). The inner offset is added before the outer scale
    // applies: (-75 + 5, -25 + 5) * 2 = (-140, -40), which gives (70, 190).
    EXPECT_THAT(inner.WorldPosition(), Near2(Vector2{70, 190}));

    // What the element reports is where it is drawn and hit.
    document.Update();
    EXPECT_THAT(inner.WorldBound().Center(), Near2(inner.WorldPosition()));
    EXPECT_EQ(document.Pick({70, 190}), &inner);

    // Setting it places the centre there, whatever the ancestors do.
    inner.SetWorldPosition({400, 600});
    EXPECT_THAT(inner.WorldPosition(), Near2(Vector2{400, 600}));
    // The inverse of the sum above: take off the outer centre (210, 230), divide by the scale 2,
    // and subtract where the layout alone puts the inner centre relative to the outer one. The
    // result is (170, 210).
    EXPECT_THAT(inner.LocalPosition(), Near2(Vector2{(400 - 210) / 2.0f + 200 - 125, (600 - 230) / 2.0f + 250 - 225}));
    document.Update();
    EXPECT_THAT(inner.WorldBound().Center(), Near2(Vector2{400, 600}));
    EXPECT_EQ(document.Pick({400, 600}), &inner);
}

struct ReparentCase {
    const char* name;
    Vector2 newParentScale;
    Vector2 newParentOffset;
    bool flexWithSiblingBefore; // laid out in a row after another box, not placed absolutely
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam() to the existing fixture, so these tests share its helpers and
// document.
class ReparentTest : public PlacementTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, MovingUnderAnotherParentKeepsTheDrawnPlaceOrTheOffsetWhenAsked)
{
    const ReparentCase& c = GetParam();
    Element& from = At(Root(), "From", 50, 50, 300, 300);
    from.SetLocalScale({0.5f, 0.5f});
    Element& card = At(from, "Card", 20, 30, 80, 120);
    card.SetLocalPosition({7, 9});
    Element& to = At(Root(), "To", 500, 900, 400, 400);
    if (c.flexWithSiblingBefore) {
        to.style.flexDirection = FlexDirection::Row;
        Box(to, "Before", 60, 60);
    }
    to.SetLocalScale(c.newParentScale);
    to.SetLocalPosition(c.newParentOffset);
    document.Update();
    // From is centred on (200, 200) at half scale. The card's centre is laid out at (110, 140) and
    // offset to (117, 149), so it is drawn at 200 - 83 / 2 = 158.5 and 200 - 51 / 2 = 174.5.
    const Vector2 drawn = card.WorldPosition();

    card.SetParent(to);
    EXPECT_EQ(card.Parent(), &to);
    EXPECT_EQ(card.SiblingIndex(), to.ChildCount() - 1);
    EXPECT_THAT(card.WorldPosition(), Near2(drawn)) << "right after the move";
    document.Update();
    EXPECT_THAT(card.WorldBound().Center(), Near2(drawn)) << "and as drawn";
    // The place is kept but not the size: the card was 40 wide under From at half scale and
    // becomes 120 wide under a scale of 1.5.
    EXPECT_NEAR(card.WorldBound().width, 80 * c.newParentScale.x, 1e-3f) << "the new parent's scale applies, not the old";

    // Without keeping the place the offset stays and the layout decides.
    const Vector2 offset = card.LocalPosition();
    card.SetParent(from, false);
    EXPECT_THAT(card.LocalPosition(), Near2(offset));
    document.Update();
    // Measures where the layout alone puts the card, as a base for the comparison below.
    card.SetLocalPosition({0, 0});
    document.Update();
    const Vector2 laidOut = card.WorldPosition();
    card.SetLocalPosition(offset);
    // The offset counts in the parent's scaled units, so under From half of it reaches the panel:
    // (-401.5, -815.5) moves the card by (-200.75, -407.75).
    EXPECT_THAT(card.WorldPosition(), Near2(laidOut + Vector2{offset.x * 0.5f, offset.y * 0.5f}));
}

// The last argument turns the case name into the test's suffix. GoogleTest wants such names unique
// and made of letters and digits, so a new case needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Parents, ReparentTest,
                         ::testing::Values(ReparentCase{"Plain", {1, 1}, {0, 0}, false},
                                           ReparentCase{"ScaledAndMoved", {1.5f, 0.75f}, {-40, 25}, false},
                                           ReparentCase{"FlexRow", {1, 1}, {0, 0}, true},
                                           ReparentCase{"ScaledFlexRow", {2, 2}, {30, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A card dragged out of its row is moved under another parent at the drag's first step; the
// pointer it holds must keep coming to it, or the drag stops wherever the card no longer is.
TEST_F(PlacementTest, APointerHeldInsideAMovedElementStaysHeld)
{
    Element& row = At(Root(), "Row", 0, 600, 400, 200);
    Element& card = At(row, "Card", 10, 10, 100, 150);
    Element& button = Box(card, "Button", 100, 150);
    Element& board = At(Root(), "Board", 0, 0, 400, 600);
    std::vector<Vector2> moves;
    button.PointerMove.SubscribeForever([&](const PointerData& data) { moves.push_back(data.position); });
    document.Update();
    document.CapturePointer(button);

    // The capture belongs to button, a child of the card. The move takes the whole subtree out of
    // row and into board, and the capture has to survive that.
    card.SetParent(board);
    EXPECT_EQ(document.PointerCapture(), &button);
    // Far from where the card is drawn, the held pointer still reaches it.
    using Kind = Engine::Platform::PointerEvent::Kind;
    // HandleEvent takes screen positions, so the panel point is converted first. The card keeps
    // its place at (10, 610), far below (390, 20), so picking by position would not find the
    // button.
    document.HandleEvent(Engine::Platform::PointerEvent{Kind::Move, document.PanelToScreen({390, 20}), 0, true});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_THAT(moves.front(), Near2(Vector2{390, 20}));

    // Taken out of the document, it lets go.
    std::unique_ptr<Element> removed = board.Remove(card);
    // The card is still alive, owned by removed, so the capture ended because its subtree left the
    // document and not because the button was destroyed.
    EXPECT_EQ(document.PointerCapture(), nullptr);
}

TEST_F(PlacementTest, AnElementWithoutAParentOrIntoItselfCannotBeMovedAndStaysWhereItWas)
{
    Element& target = Box(Root(), "Target", 10, 10);
    // The root has no parent to be taken from, and neither has the loose element below. Both give
    // logic_error, while a move that would make a loop gives invalid_argument.
    EXPECT_THROW(Root().SetParent(target), std::logic_error);
    Element loose("Loose");
    EXPECT_THROW(loose.SetParent(target), std::logic_error);
    Element& inner = Box(target, "Inner", 5, 5);
    // Parents own their children, so an element moved under its own descendant would form a ring
    // that nothing outside owns.
    EXPECT_THROW(target.SetParent(inner), std::invalid_argument);
    EXPECT_THROW(target.SetParent(target), std::invalid_argument);
    EXPECT_EQ(Root().Q("Target"), &target);
    EXPECT_EQ(inner.Parent(), &target);
}

TEST_F(PlacementTest, SiblingIndexReordersChildrenAndLaterSiblingsArePickedFirst)
{
    // One reordering step and the full order expected after it.
    struct Move {
        const char* child;
        std::size_t index;
        std::vector<std::string> order;
    };
    // The steps build on each other: an order is the starting point of the next step. The index
    // counts places with the child already taken out, so A to 2 in A B C D goes into B C D after
    // C.
    const std::vector<Move> moves{
        {"A", 2, {"B", "C", "A", "D"}},
        {"D", 0, {"D", "B", "C", "A"}},
        {"B", 99, {"D", "C", "A", "B"}}, // clamped to the last place
        {"C", 1, {"D", "C", "A", "B"}},  // already there
    };
    // All four boxes cover the same area, so what Pick() returns below depends on sibling order
    // alone.
    for (const char* name : {"A", "B", "C", "D"})
        At(Root(), name, 0, 0, 100, 100); // all on top of each other
    for (const Move& move : moves) {
        Element& child = *Root().Q(move.child);
        child.SetSiblingIndex(move.index);
        EXPECT_EQ(Names(Root()), move.order) << move.child << " to " << move.index;
        EXPECT_EQ(child.SiblingIndex(), std::min<std::size_t>(move.index, 3));
    }
    Element& a = *Root().Q("A");
    a.SetAsLastSibling();
    document.Update();
    EXPECT_EQ(document.Pick({50, 50}), &a);
    a.SetAsFirstSibling();
    EXPECT_EQ(a.SiblingIndex(), 0u);
    // The order is now A, D, C, B, and the last sibling is picked. No Update() comes in between:
    // picking follows a reordering at once.
    EXPECT_EQ(document.Pick({50, 50}), Root().Q("B"));
    // The root has no parent, yet asking for its index gives 0 instead of an error.
    EXPECT_EQ(Root().SiblingIndex(), 0u);

    // Moving into a place of a parent, from another parent or within the same one.
    Element& other = At(Root(), "Other", 0, 0, 10, 10);
    Element& e = At(other, "E", 0, 0, 10, 10);
    e.SetParentAt(Root(), 1);
    EXPECT_EQ(Names(Root()), (std::vector<std::string>{"A", "E", "D", "C", "B", "Other"}));
    e.SetParentAt(Root(), 3);
    // E sits at 1 and is taken out first, leaving A D C B Other; place 3 of that list is between C
    // and B.
    EXPECT_EQ(Names(Root()), (std::vector<std::string>{"A", "D", "C", "E", "B", "Other"}));
    e.SetParentAt(Root(), 0, false);
    EXPECT_EQ(e.SiblingIndex(), 0u);
    // other has no children left, so 99 is clamped and E becomes its single child.
    e.SetParentAt(other, 99);
    EXPECT_EQ(e.Parent(), &other);
    e.SetParent(Root());
    EXPECT_EQ(e.SiblingIndex(), Root().ChildCount() - 1);
}

TEST_F(PlacementTest, PreferredWidthIsTheSetWidthOrWhatTextAndChildrenNeedWithinTheLimits)
{
    struct Case {
        const char* name;
        std::function<Element&(Element&)> build;
        float expected;
    };
    // The same two boxes serve both directions: a row adds up their widths and the gap, a column
    // takes the wider one. Padding counts on both sides in either case.
    const auto row = [](Element& parent, FlexDirection direction) -> Element& {
        Element& e = parent.Add<Element>();
        e.style.flexDirection = direction;
        e.style.gap = 10;
        e.style.Padding(Px(5));
        Box(e, "", 50, 20);
        Box(e, "", 70, 20);
        return e;
    };
    // Measures the text once through a label of its own, so the text cases don't depend on exact
    // font widths.
    Root().Add<Element>().Add(std::make_unique<Label>("سلام دنیا"));
    document.Update();
    // Kept as a plain number, because Clear() below removes the label it came from.
    const float textWidth = Root().ChildAt(0).ChildAt(0).NaturalWidth();
    // A width of 0 would let the text cases pass without proving anything.
    ASSERT_GT(textWidth, 0);
    Root().Clear();

    const std::vector<Case> cases{
        {"fixed", [](Element& p) -> Element& { return Box(p, "", 120, 10); }, 120},
        {"row", [&](Element& p) -> Element& { return row(p, FlexDirection::Row); }, 5 + 50 + 10 + 70 + 5},
        {"column", [&](Element& p) -> Element& { return row(p, FlexDirection::Column); }, 5 + 70 + 5},
        {"row under a minimum",
         [&](Element& p) -> Element& {
             Element& e = row(p, FlexDirection::Row);
             e.style.minWidth = Px(300);
             return e;
         },
         300},
        {"row over a maximum",
         [&](Element& p) -> Element& {
             Element& e = row(p, FlexDirection::Row);
             e.style.maxWidth = Px(100);
             return e;
         },
         100},
        {"text", [](Element& p) -> Element& { return p.Add<Label>("سلام دنیا"); }, textWidth},
        {"text with padding",
         [](Element& p) -> Element& {
             Label& l = p.Add<Label>("سلام دنیا");
             l.style.Padding(Px(12));
             return l;
         },
         textWidth + 24},
        {"hidden", [](Element& p) -> Element& {
             Element& e = Box(p, "", 120, 10);
             // The set width of 120 no longer counts: a hidden element needs no room.
             e.style.display = Display::None;
             return e;
         }, 0},
    };
    for (const Case& c : cases) {
        Element& holder = Root().Add<Element>(); // a column that stretches its children across the panel
        Element& e = c.build(holder);
        document.Update();
        // The layout has stretched or sized the element by now, but the preferred width has to
        // stay what its content and limits ask for.
        EXPECT_NEAR(e.PreferredWidth(), c.expected, 0.01f) << c.name;
    }
}

TEST_F(PlacementTest, ANonInteractableElementTakesTheTapButGivesNoClickAndLooksDisabled)
{
    auto sheet = std::make_shared<StyleSheet>();
    Style grey;
    grey.opacity = 0.5f;
    sheet->Add("Button:disabled", grey);
    // Attached at the root, the sheet also reaches the button inside the group.
    Root().AddStyleSheet(sheet);
    Element& group = At(Root(), "Group", 0, 0, 400, 400);
    Button& use = group.Add<Button>("Use", "Use");
    use.style.height = Px(100);
    int clicks = 0;
    use.Clicked.SubscribeForever([&] { ++clicks; });

    // The flags to set, and what one tap must then lead to. clicksAfterTap is a running total over
    // the steps, not the clicks of that step.
    struct Step {
        bool button, group;
        int clicksAfterTap;
        float opacity;
    };
    // Switches off the button, then the group, then neither. The count stands still at 1 for two
    // steps and goes on to 2, which shows that clicks come back with the flags.
    const std::vector<Step> steps{{true, true, 1, 1}, {false, true, 1, 0.5f}, {true, false, 1, 0.5f}, {true, true, 2, 1}};
    for (const Step& step : steps) {
        use.SetInteractable(step.button);
        group.SetInteractable(step.group);
        document.Update();
        EXPECT_EQ(use.Interactable(), step.button);
        // The button's own flag stays as it was set when the group is switched off; the state in
        // the hierarchy needs both.
        EXPECT_EQ(use.InteractableInHierarchy(), step.button && step.group);
        EXPECT_TRUE(Tap(50, 50)) << "the tap never falls through to the game";
        EXPECT_EQ(clicks, step.clicksAfterTap);
        // With the group alone switched off, the button still matches ":disabled", so the style
        // follows the state in the hierarchy and not the button's own flag.
        EXPECT_FLOAT_EQ(use.Computed().opacity, step.opacity);
    }
}

TEST_F(PlacementTest, ScreenAndWorldPointsConvertToPanelUnitsAndToAnElementsOwnSpace)
{
    // Half the reference resolution on screen: one panel unit is half a pixel.
    document.SetScreen({500, 1000});
    Element& box = At(Root(), "Box", 100, 100, 200, 100); // centre (200, 150)
    box.SetLocalScale({2, 2});
    document.Update();

    // Screen y counts from the bottom: (1000 - 925) * 2 = 150, and x is 100 * 2 = 200.
    EXPECT_THAT(document.ScreenToPanel({100, 925}), Near2(Vector2{200, 150}));
    EXPECT_THAT(box.PanelToLocal({200, 150}), Near2(Vector2{0, 0}));
    // An element's own space has its origin at the centre and is measured before scaling. The
    // screen point is (300, 200) in the panel, (100, 50) from the centre, and half of that at
    // scale 2.
    EXPECT_THAT(box.PanelToLocal(document.ScreenToPanel({150, 900})), Near2(Vector2{50, 25}));
    EXPECT_THAT(box.LocalToPanel({50, 25}), Near2(Vector2{300, 200}));

    // An orthographic camera at the origin looking along +z, 10 units high, the screen's aspect.
    using Engine::Render::Matrix4x4;
    // With a half height of 5 and an aspect of 0.5 the half width is 2.5, so the view spans x from
    // -2.5 to 2.5 and y from -5 to 5. World y points up and panel y down, so y 5 lands on 0.
    const Matrix4x4 ortho = Matrix4x4::Orthographic(5, 0.5f, 0.3f, 100) * Matrix4x4::View({0, 0, 0}, {});
    struct Case {
        Vector3 world;
        Vector2 panel;
    };
    for (const Case& c : std::vector<Case>{{{0, 0, 10}, {500, 1000}},
                                           {{2.5f, 5, 10}, {1000, 0}},
                                           {{-2.5f, -5, 10}, {0, 2000}},
                                           {{1.25f, -2.5f, 50}, {750, 1500}}}) {
        // The last case lies at depth 50 instead of 10 and still lands by x and y alone: 1.25 /
        // 2.5 is halfway from the middle to the right edge, which is 750.
        const auto panel = document.WorldToPanel(ortho, c.world);
        ASSERT_TRUE(panel.has_value());
        EXPECT_THAT(*panel, Near2(c.panel)) << c.world.x << ", " << c.world.y;
    }
    const Matrix4x4 perspective = Matrix4x4::Perspective(60, 0.5f, 0.3f, 100) * Matrix4x4::View({0, 0, 0}, {});
    EXPECT_THAT(document.WorldToPanel(perspective, {0, 0, 20}).value(), Near2(Vector2{500, 1000}));
    // This point lies on the camera's axis, so the perspective divide alone would put it in the
    // middle of the panel, as if it were in view. The empty result tells the two apart.
    EXPECT_FALSE(document.WorldToPanel(perspective, {0, 0, -5}).has_value()) << "behind the camera";
}

} // namespace
