// Tweens of UI elements on the manual clock: every kind reaches its end through the eased middle,
// per-axis tweens leave the other axis alone, and an element's tweens end with it.

#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/UiTweens.h"
#include "Engine/UI/UiDocument.h"
#include "Support/EngineFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

using namespace Engine::UI;
namespace Tw = Engine::Tween;

namespace {

// Compares two vectors axis by axis within 0.001, since summed frame times and scaling leave small
// rounding errors. It takes whatever has x and y, and prints the actual value on failure.
MATCHER_P(Near2, expected, "")
{
    *result_listener << "is (" << arg.x << ", " << arg.y << ")";
    return std::abs(arg.x - expected.x) < 1e-3f && std::abs(arg.y - expected.y) < 1e-3f;
}

class UiTweenTest : public Testing::EngineFixture {
protected:
    UiTweenTest()
    {
        document.panelSettings.referenceResolution = {1000, 2000};
        document.SetScreen({1000, 2000});
        // A scaled, moved parent, so world and local positions differ.
        parent.style.position = Position::Absolute;
        parent.style.left = Px(100);
        parent.style.top = Px(100);
        parent.style.width = Px(400);
        parent.style.height = Px(400);
        parent.SetLocalScale({2, 2});
        box.style.width = Px(100);
        box.style.height = Px(50);
        document.Update();
        Frame(0); // the first frame of the loop has no elapsed time
    }
    // Frames of 0.1 s, each followed by the document's update as in the app's loop.
    void Step(int frames)
    {
        // The tweens advance in Frame, and the update then brings layout and computed styles up to
        // date. Tests that read drawn sizes or computed opacity rely on this order.
        for (int i = 0; i < frames; ++i) {
            Frame(0.1);
            document.Update();
        }
    }

    // The order of these members matters: each initializer uses the one before it, and the
    // document, which owns both elements, is destroyed last.
    UiDocument document;
    Element& parent = document.Root().Add<Element>("Parent");
    Element& box = parent.Add<Element>("Box");
};

struct TweenCase {
    const char* name;
    // Starts the tween on the box and returns its handle, so the test can set the ease and the
    // completion callback in one place for all kinds.
    std::function<Tw::Tween(Element&)> start;
    std::function<Vector2(const Element&)> read;
    Vector2 half, end; // after 0.5 s and 1 s of a linear one-second tween
};
// Found by GoogleTest through argument lookup, so a failing case is reported by its name instead
// of its raw bytes.
void PrintTo(const TweenCase& c, std::ostream* os) { *os << c.name; }

class EveryUiTween : public UiTweenTest, public ::testing::WithParamInterface<TweenCase> {};

// The box starts laid out at the top-left of its parent, centre (150, 125), which the parent's
// scale of 2 about (300, 300) draws at (0, -50), 200 x 100; local offset (0, 0), scale 1, opacity 1.
const auto World = [](const Element& e) { return e.WorldPosition(); };
const auto Local = [](const Element& e) { return e.LocalPosition(); };
const auto ScaleRead = [](const Element& e) { return e.LocalScale(); };
// The size on the panel with all scales applied: the 100 x 50 box reads as 200 x 100 under its
// parent.
const auto Drawn = [](const Element& e) { return Vector2{e.WorldBound().width, e.WorldBound().height}; };

TEST_P(EveryUiTween, ReachesItsEndThroughTheMiddleAndCompletesOnce)
{
    const TweenCase& c = GetParam();
    int completions = 0;
    // Linear easing makes the halfway value the plain mean of start and end, which the expected
    // numbers of the cases depend on.
    c.start(box).SetEase(Tw::Ease::Linear).OnComplete([&] { ++completions; });
    EXPECT_TRUE(IsTweening(box));
    Step(5);
    EXPECT_THAT(c.read(box), Near2(c.half));
    Step(5);
    EXPECT_THAT(c.read(box), Near2(c.end));
    // Two frames past the end show that the value neither overshoots nor springs back, and that
    // the callback does not run again.
    Step(2);
    EXPECT_THAT(c.read(box), Near2(c.end));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(IsTweening(box));
}

// The expected values depend on the space each case reads. Move runs in world space, from (0, -50)
// to (350, 525), so its middle is (175, 237.5). MoveLocal is given in the parent's units, which
// are drawn doubled: (40, -20) shifts the world position by (80, -40) to (80, -90). SlideIn starts
// at the given offset and ends at zero, SlideOut the reverse. Resize to 300 x 150 is drawn as 600
// x 300. The last lambda turns each case's name into its test name, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryUiTween,
    ::testing::Values(
        TweenCase{"Move", [](Element& e) { return Move(e, {350, 525}, 1); }, World, {175, 237.5f}, {350, 525}},
        TweenCase{"MoveX", [](Element& e) { return MoveX(e, 50, 1); }, World, {25, -50}, {50, -50}},
        TweenCase{"MoveY", [](Element& e) { return MoveY(e, 25, 1); }, World, {0, -12.5f}, {0, 25}},
        TweenCase{"MoveLocal", [](Element& e) { return MoveLocal(e, {40, -20}, 1); }, World, {40, -70}, {80, -90}},
        TweenCase{"MoveLocalX", [](Element& e) { return MoveLocalX(e, 40, 1); }, Local, {20, 0}, {40, 0}},
        TweenCase{"MoveLocalY", [](Element& e) { return MoveLocalY(e, -20, 1); }, Local, {0, -10}, {0, -20}},
        TweenCase{"SlideIn", [](Element& e) { return SlideIn(e, {0, -100}, 1); }, Local, {0, -50}, {0, 0}},
        TweenCase{"SlideOut", [](Element& e) { return SlideOut(e, {300, 0}, 1); }, Local, {150, 0}, {300, 0}},
        TweenCase{"Scale", [](Element& e) { return Scale(e, Vector2{0, 3}, 1); }, ScaleRead, {0.5f, 2}, {0, 3}},
        TweenCase{"ScaleUniform", [](Element& e) { return Scale(e, 0.8f, 1); }, Drawn, {180, 90}, {160, 80}},
        TweenCase{"ScaleX", [](Element& e) { return ScaleX(e, 0.5f, 1); }, ScaleRead, {0.75f, 1}, {0.5f, 1}},
        TweenCase{"ScaleY", [](Element& e) { return ScaleY(e, 0.5f, 1); }, ScaleRead, {1, 0.75f}, {1, 0.5f}},
        TweenCase{"Fade", [](Element& e) { return Fade(e, 0, 1); },
                  [](const Element& e) { return Vector2{e.Opacity(), e.Computed().opacity}; }, {0.5f, 0.5f}, {0, 0}},
        TweenCase{"Resize", [](Element& e) { return Resize(e, {300, 150}, 1); }, Drawn, {400, 200}, {600, 300}},
        TweenCase{"Width", [](Element& e) { return Width(e, 0, 1); }, Drawn, {100, 100}, {0, 100}},
        TweenCase{"Height", [](Element& e) { return Height(e, 150, 1); }, Drawn, {200, 200}, {200, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTweenTest, TweensOfTheTwoAxesAndCodeOnTheOtherAxisDoNotOverwriteEachOther)
{
    ScaleX(box, 0.5f, 1).SetEase(Tw::Ease::Linear);
    ScaleY(box, 2, 0.5f).SetEase(Tw::Ease::Linear);
    // The target is a world x. The box starts at world 0 under a scale of 2, so its local x has to
    // reach 175.
    MoveX(box, 350, 1).SetEase(Tw::Ease::Linear);
    Step(5);
    // Passing the current x back leaves the running MoveX undisturbed. If that tween wrote both
    // axes, the 30 would be lost on the next frame.
    box.SetLocalPosition({box.LocalPosition().x, 30}); // code moves the other axis meanwhile
    Step(6);
    EXPECT_THAT(box.LocalScale(), Near2(Vector2{0.5f, 2}));
    EXPECT_NEAR(box.WorldPosition().x, 350, 1e-3f);
    EXPECT_NEAR(box.LocalPosition().y, 30, 1e-3f);
}

TEST_F(UiTweenTest, ASizeLeftToTheLayoutStartsFromTheLaidOutSizeAndTheOtherSideStaysFree)
{
    Element& bar = document.Root().Add<Element>("Bar");
    bar.style.height = Px(20); // as wide as the panel by stretch
    document.Update();
    // No width is set in the style, so the tween has to start from the laid-out 1000 units:
    // halfway to 500 is 750.
    Width(bar, 500, 1).SetEase(Tw::Ease::Linear);
    Step(5);
    EXPECT_NEAR(bar.LayoutRect().width, 750, 1e-3f);
    Step(6);
    EXPECT_NEAR(bar.LayoutRect().width, 500, 1e-3f);

    Element& free = document.Root().Add<Element>("Free");
    Width(free, 10, 0.2f);
    Step(3);
    EXPECT_FALSE(free.style.height.has_value()) << "a width tween leaves the height to the layout";
}

TEST_F(UiTweenTest, KillingAnElementsTweensLeavesOthersAndADestroyedElementEndsSilently)
{
    Element& other = parent.Add<Element>("Other");
    int completions = 0;
    MoveLocalX(box, 100, 1).OnComplete([&] { ++completions; });
    Fade(box, 0, 1).OnComplete([&] { ++completions; });
    const Tw::Tween otherTween = ScaleX(other, 0, 1);
    Step(2);
    // The count covers the move and the fade of the box; the scale tween on its sibling is not
    // included and keeps running.
    EXPECT_EQ(KillTweens(box), 2);
    EXPECT_FALSE(IsTweening(box));
    EXPECT_TRUE(otherTween.IsActive());
    const Vector2 stoppedAt = box.LocalPosition();
    // Another full second is long enough for a tween that had survived to reach its end and call
    // back.
    Step(10);
    EXPECT_THAT(box.LocalPosition(), Near2(stoppedAt));
    EXPECT_EQ(completions, 0);

    MoveLocalX(box, 100, 1).OnComplete([&] { ++completions; });
    // With true the tween jumps to its end value and calls back inside this call, without a frame
    // having passed.
    EXPECT_EQ(KillTweens(box, true), 1);
    EXPECT_EQ(completions, 1) << "killing with completion runs it";
    EXPECT_NEAR(box.LocalPosition().x, 100, 1e-3f);

    const Tw::Tween orphan = Scale(other, 2, 1).OnComplete([&] { ++completions; });
    // The reference other is not used after this. The tween can only be followed through its
    // handle, which must turn inactive without counting as complete.
    other.RemoveFromHierarchy();
    Step(12);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_FALSE(orphan.IsComplete());
    EXPECT_EQ(completions, 1);
}

TEST_F(UiTweenTest, AnElementMovedUnderAnotherParentFliesToATargetWhereItIsDrawn)
{
    // What the card hand does: lift a card out of a scaled container, keep it where it was, then
    // fly it to another element's place and scale.
    Element& detail = document.Root().Add<Element>("Detail");
    detail.style.position = Position::Absolute;
    detail.style.left = Px(600);
    detail.style.top = Px(1200);
    detail.style.width = Px(200);
    detail.style.height = Px(300);
    document.Update();
    const Vector2 before = box.WorldPosition();
    // The parent's scale of 2 no longer applies under the root, so SetParent has to adjust the
    // local offset to keep the world position the same.
    box.SetParent(document.Root());
    EXPECT_THAT(box.WorldPosition(), Near2(before));
    // Both tweens run on the box at once. The target is the centre of the detail element, (600 +
    // 100, 1200 + 150) = (700, 1350).
    Move(box, detail.WorldPosition(), 0.2f);
    Scale(box, 1.5f, 0.2f);
    Step(3);
    EXPECT_THAT(box.WorldBound().Center(), Near2(detail.WorldPosition()));
    // The scale is now relative to the unscaled root: 100 x 50 times 1.5 gives 150 x 75. The old
    // parent would have doubled that.
    EXPECT_THAT(Drawn(box), Near2(Vector2{150, 75}));
}

} // namespace
