// The small menu widgets on the manual clock: the stepper's bounds, the grid sizer, the scaled
// shadow's mesh, the connecting label, the floating amount, the tween player and the colour
// spread.
#include "Engine/Core/World.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiDocument.h"
#include "Match/AddFilled.h"
#include "Menu/Misc/GridLayoutSizeSet.h"
#include "Menu/ShadowWithScale.h"
#include "Menu/UI/SmallWidgets.h"
#include "Menu/UI/UIAnimationTween.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Core::GameObject;
using Engine::UI::Element;
using Engine::UI::Label;

// Widgets are made as components in the engine's world and wired by a fill function to elements
// such as those under root. The destructor's body resets the world before root is destroyed, so a
// widget never outlives the elements there that it points to.
class MenuWidgetsTest : public Testing::EngineFixture {
protected:
    MenuWidgetsTest() { Frame(); } // the world's first frame only starts its clock
    ~MenuWidgetsTest() override { Engine::Core::World::Main().Reset(); }
    template <class T, class Fill>
    T& Add(const char* name, Fill&& fill)
    {
        return Match::AddFilled<T>(GameObject::Create(name), std::forward<Fill>(fill));
    }
    Element root;
};

// min and max switch the bounds on; their values, 0 and 3, are set in the test. raised tells
// whether an event is expected.
struct StepCase {
    const char* name;
    bool min, max;
    int value, modifyBy;
    int expected;
    bool raised;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of StepCase;
// failures then print the case's name, not its bytes.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class StepperTest : public MenuWidgetsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepperTest, AValueOutsideAnOnBoundIsRefusedWithoutAnEvent)
{
    const StepCase& c = GetParam();
    auto& stepper = Add<UI::CountSelect>("Stepper", [&](UI::CountSelect& s) {
        s.valueText = &root.Add<Label>("", "Value");
        s.min = c.min;
        s.max = c.max;
        s.minValue = 0;
        s.maxValue = 3;
        s.value = c.value;
    });
    Frame();
    EXPECT_EQ(stepper.valueText->text, std::to_string(c.value)) << "shown at its start";
    std::vector<std::pair<int, int>> raised;
    auto heard = stepper.OnValueChange.Subscribe([&](int from, int to) { raised.emplace_back(from, to); });
    // A step that would cross an on bound leaves value and text as they were and raises nothing;
    // an accepted one reports the old value and the new.
    stepper.ModifyValue(c.modifyBy);
    EXPECT_EQ(stepper.value, c.expected);
    EXPECT_EQ(stepper.valueText->text, std::to_string(c.expected));
    EXPECT_EQ(raised.size(), c.raised ? 1U : 0U);
    if (c.raised) {
        EXPECT_EQ(raised.front(), (std::pair{c.value, c.expected}));
    }
}

// Bounds are inclusive: 1 + 2 lands on the maximum 3 and is accepted, 3 + 1 is refused. With its
// bound off, 0 - 1 goes on to -1.
const StepCase stepCases[] = {
    {"BelowMinimum", true, false, 0, -1, 0, false},
    {"BelowMinimumBoundOff", false, false, 0, -1, -1, true},
    {"AboveMaximum", false, true, 3, 1, 3, false},
    {"Within", true, true, 1, 2, 3, true},
};
// The case names end up in the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Steps, StepperTest, ::testing::ValuesIn(stepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuWidgetsTest, TheGridSizerFitsItsColumnsBetweenMarginsAndSpacing)
{
    auto& container = root.Add<Element>("Container");
    container.style.width = Engine::UI::Px(1000);
    auto& grid = container.Add<Element>("Grid");
    grid.style.display = Engine::UI::Display::Grid;
    grid.style.paddingLeft = grid.style.paddingRight = Engine::UI::Px(20);
    grid.style.gap = 10;
    for (int i = 0; i < 5; ++i)
        grid.Add<Element>("Cell");
    auto& sizer = Add<Misc::GridLayoutSizeSet>("Grid Sizer", [&](Misc::GridLayoutSizeSet& s) {
        s.gridLayout = &grid;
        s.containerRectTransform = &container;
        s.setHeightToWidth = true;
    });
    // Four columns share what the two margins of 20 and the three gaps of 10 leave of 1000: (1000
    // - 40 - 30) / 4 = 232.5. setHeightToWidth makes the height the same.
    sizer.SetColumnsCount(4);
    EXPECT_FLOAT_EQ(sizer.CellSize().x, 232.5f);
    EXPECT_FLOAT_EQ(sizer.CellSize().y, 232.5f);
    EXPECT_EQ(grid.style.gridColumns, 4);
    EXPECT_FLOAT_EQ(grid.Children().back()->style.height->value, 232.5f);
    // Zero columns would leave nothing to divide by, so the call must keep the last size.
    sizer.SetColumnsCount(0);
    EXPECT_FLOAT_EQ(sizer.CellSize().x, 232.5f) << "no columns: nothing changes";
}

TEST_F(MenuWidgetsTest, TheScaledShadowClampsItsDistanceAndDrawsTheGraphicOverItsShadow)
{
    Element picture;
    auto& shadow = Add<ShadowWithScale>("Shadow", [&](ShadowWithScale& s) { s.graphic = &picture; });
    // Each axis is clamped to 600 either way, keeping its sign.
    shadow.effectDistance({900, -1000});
    EXPECT_EQ(shadow.effectDistance(), (Engine::Core::Vector2{600, -600}));
    const int dirtied = shadow.VerticesDirtied();
    shadow.effectDistance({600, -600});
    EXPECT_EQ(shadow.VerticesDirtied(), dirtied) << "the same distance rebuilds nothing";
    shadow.effectDistance({4, -4});
    shadow.effectScale({2, 2});
    shadow.effectColor({0, 0, 0, 0.5f});

    using Engine::UI::UIVertex;
    const std::vector<UIVertex> triangle{
        {{0, 0, 0}, {255, 0, 0, 255}, {0, 0}}, {{6, 0, 0}, {255, 0, 0, 102}, {1, 0}}, {{0, 3, 0}, {255, 0, 0, 255}, {0, 1}}};
    Engine::UI::VertexHelper mesh(triangle);
    shadow.ModifyMesh(mesh);
    const auto& out = mesh.Stream();
    ASSERT_EQ(out.size(), 6U);
    EXPECT_EQ(std::vector<UIVertex>(out.begin() + 3, out.end()), triangle) << "the graphic itself comes last";
    // Centre (2, 1): scaled twice about it, then moved by (4, -4).
    EXPECT_EQ(out[0].position, (Engine::Core::Vector3{2, -5, 0}));
    // The centre is the mean of the vertices, not the middle of their bounds. For x: 2 + (6 - 2) *
    // 2 + 4 = 14; for y: 1 + (0 - 1) * 2 - 4 = -5.
    EXPECT_EQ(out[1].position, (Engine::Core::Vector3{14, -5, 0}));
    EXPECT_EQ(out[2].position, (Engine::Core::Vector3{2, 1, 0}));
    EXPECT_EQ(out[0].color, (Engine::Core::Color32{0, 0, 0, 128}));
    // Integer arithmetic: 51.2 becomes 51. The colour itself comes from the effect, and only the
    // alpha is shared with the vertex.
    EXPECT_EQ(out[1].color.a, 128 * 102 / 255) << "the shadow takes the vertex's own alpha";
}

TEST_F(MenuWidgetsTest, ThePainterDrawsTheScaledShadowBeneathTheGraphicInScreenDirections)
{
    Engine::UI::UiDocument document;
    // The reference resolution equals the screen, so style pixels and drawn pixels are the same.
    document.panelSettings.referenceResolution = {1000, 2000};
    document.SetScreen({1000, 2000});
    auto& box = document.Root().Add<Element>("Box");
    box.style.position = Engine::UI::Position::Absolute;
    box.style.left = Engine::UI::Px(100);
    box.style.top = Engine::UI::Px(200);
    box.style.width = Engine::UI::Px(300);
    box.style.height = Engine::UI::Px(100);
    const Engine::Core::Color blue{0.1f, 0.3f, 0.9f, 0.8f};
    box.style.backgroundColor = blue;
    auto& shadow = Add<ShadowWithScale>("Shadow", [&](ShadowWithScale& s) { s.graphic = &box; });
    shadow.effectDistance({10, -20}); // right and down
    shadow.effectScale({2, 1});
    document.Layout();
    Engine::Text::GlyphAtlas atlas;
    const auto paint = [&] {
        Engine::Render::DrawList list;
        document.Paint(list, atlas);
        return list.quads;
    };
    auto quads = paint();
    ASSERT_EQ(quads.size(), 2U);
    // The box spans 100 to 400, centre 250. Twice as wide it starts at -50, and 10 to the right
    // gives -40. The effect's y points up and the screen's down, so -20 moves the top from 200 to
    // 220.
    EXPECT_EQ(quads[0].rect, (Engine::Platform::Rect{-40, 220, 600, 100})) << "twice as wide about the centre, moved";
    // This test sets no effect colour, so the 0.5 is the effect's default alpha, times the box's
    // 0.8; the tolerance is one step of an 8-bit channel.
    EXPECT_NEAR(quads[0].color.a, 0.5f * 0.8f, 1.0f / 255);
    EXPECT_EQ(quads[0].color.r, 0);
    EXPECT_EQ(quads[1].rect, (Engine::Platform::Rect{100, 200, 300, 100}));
    EXPECT_EQ(quads[1].color, blue) << "the graphic keeps its exact colour";

    shadow.SetEnabled(false);
    quads = paint();
    ASSERT_EQ(quads.size(), 1U) << "a disabled effect leaves the graphic alone";
    EXPECT_EQ(quads[0].rect, (Engine::Platform::Rect{100, 200, 300, 100}));
}

TEST_F(MenuWidgetsTest, TheConnectingLabelAddsADotASecondUntilItIsHidden)
{
    auto& dots = Add<UI::ConnectingDots>("Dots", [&](UI::ConnectingDots& d) {
        d.connectingText = &root.Add<Label>("", "Text");
        d.connectingTextRtl = &root.Add<Label>("", "Rtl");
    });
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        // One round is 0.01 + 10 * 0.099 = 1 s, and the text is read at its start, just past each
        // whole second and clear of the moment it changes.
        Frame(0.01);
        seen.push_back(dots.connectingText->text);
        Frames(10, 0.099);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Connecting", "Connecting.", "Connecting..", "Connecting...", "Connecting"}));
    EXPECT_EQ(dots.connectingTextRtl->text, dots.connectingText->text);
    // Hiding stops the dots for good: after it is shown again, 3 s pass and the text stands still.
    dots.gameObject().SetActive(false);
    Frames(30, 0.1);
    dots.gameObject().SetActive(true);
    const std::string atShow = dots.connectingText->text;
    Frames(30, 0.1);
    EXPECT_EQ(dots.connectingText->text, atShow) << "showing it again does not restart it";
}

TEST_F(MenuWidgetsTest, TheFloatingAmountStaysLongerForEachAddition)
{
    auto& label = Add<UI::AddedItemsUI>("Amount", [&](UI::AddedItemsUI& a) { a.text = &root.Add<Label>("", "Text"); });
    Engine::Core::Ref<UI::AddedItemsUI> live = &label;
    label.AddToAmount(5, 0.5f);
    label.AddToAmount(3, 0.5f);
    EXPECT_EQ(label.text->text, "8");
    Frames(19, 0.1);
    EXPECT_TRUE(live.Get() != nullptr);
    Frames(3, 0.1);
    EXPECT_EQ(live.Get(), nullptr) << "gone 2 s after it was shown";
}

TEST_F(MenuWidgetsTest, TheTweenPlayerSizesAnElementAndTellsItsEnd)
{
    auto& box = root.Add<Element>("Box");
    box.style.width = Engine::UI::Px(100);
    box.style.height = Engine::UI::Px(50);
    int completed = 0;
    auto& player = Add<UI::UIAnimationTween>("Tweens", [&](UI::UIAnimationTween& p) {
        UI::UIAnimationTween::TweenAnimation grow;
        grow.rect = &box;
        grow.type = UI::UIAnimationTween::TweenAnimationType::SizeDelta;
        grow.target = {300, 200, 0};
        grow.duration = 1;
        grow.onComplete.push_back([&] { ++completed; });
        p.animations.push_back(grow);
        p.startingAnimation = 0;
    });
    // There is no animation 5, so this must change nothing; the one that runs is the starting
    // animation, number 0.
    player.Play(5);
    Frames(5, 0.1);
    EXPECT_NEAR(box.style.width->value, 200, 1) << "halfway, linearly";
    // 1.1 s in all, past the duration of 1 s, so the size must stop at its target and the end be
    // told once.
    Frames(6, 0.1);
    EXPECT_FLOAT_EQ(box.style.width->value, 300);
    EXPECT_FLOAT_EQ(box.style.height->value, 200);
    EXPECT_EQ(completed, 1);
}

TEST_F(MenuWidgetsTest, TheColourSpreadsFromItsPointUntilItCoversThePanel)
{
    auto& image = root.Add<Engine::UI::Image>("Panel");
    image.tintColor = {0.2f, 0.2f, 0.2f, 1};
    auto& spread = Add<UI::ProfilePanelColorSpread>("Spread", [&](UI::ProfilePanelColorSpread& s) {
        s.imageRenderer = &image;
        s.speed = 4;
    });
    EXPECT_EQ(UI::ProfilePanelColorSpread::Instance.Get(), &spread);
    const Engine::Core::Color red{1, 0, 0, 1};
    spread.SwitchColor(red, 0.25f);
    EXPECT_EQ(spread.GetMaterial().MainColor, image.tintColor);
    EXPECT_EQ(spread.GetMaterial().SpreadColor, red);
    EXPECT_FLOAT_EQ(spread.GetMaterial().Center[0], 0.25f);
    // At speed 4 the radius is 4 after 1 s and would be 8.4 after 2.1 s, which is past 8, where
    // the spread ends.
    Frames(10, 0.1);
    EXPECT_NEAR(spread.GetMaterial().Radius, 4, 0.01);
    EXPECT_TRUE(spread.spreading);
    Frames(11, 0.1);
    EXPECT_FALSE(spread.spreading) << "past radius 8";
    spread.SwitchColor({0, 0, 1, 1}, 0.5f);
    EXPECT_EQ(spread.GetMaterial().MainColor, red) << "the last colour is the new base";
}

} // namespace
