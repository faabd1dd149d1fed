/*
 * Sends pointer, wheel and key input to a UI document and checks which elements react, in what
 * order, and what state is left behind. The tests build a small tree under Root(), subscribe
 * handlers that write to the shared log or to locals, and then tap, drag or type. Picking works on
 * laid-out places, so document.Update() comes between building or restyling the tree and the input
 * that aims at it.
 */
#include "UiFixture.h"

namespace {

using namespace Engine::UI;
using Engine::Platform::Key;
using Testing::UiFixture;

class InputTest : public UiFixture {
protected:
    // Records the events of an element as "name:event".
    void Record(Element& element)
    {
        // note is a factory: given a word, it returns a handler that logs the element's name with
        // it. The handler keeps a reference to the element and a bare pointer to the word, so both
        // must outlive the subscription.
        auto note = [this, &element](const char* what) { return [this, &element, what](const PointerData&) { log.push_back(element.name + ":" + what); }; };
        subscriptions += element.PointerDown.Subscribe(note("down"));
        subscriptions += element.PointerUp.Subscribe(note("up"));
        subscriptions += element.PointerEnter.Subscribe(note("enter"));
        subscriptions += element.PointerLeave.Subscribe(note("leave"));
        subscriptions += element.Clicked.Subscribe([this, &element] { log.push_back(element.name + ":click"); });
    }
    std::vector<std::string> log;
    // Declared after log and so destroyed before it: the list the handlers write to outlives this
    // set.
    Engine::Core::SubscriptionSet subscriptions;
};

TEST_F(InputTest, TapRoutesDownUpClickAndLeaveToTheTopmostElementAndItsAncestors)
{
    auto& panel = Box(Root(), "panel", 400, 400);
    auto& button = panel.Add<Button>("ok", "button");
    button.style.width = Engine::UI::Px(200);
    button.style.height = Engine::UI::Px(100);
    auto& cover = Box(panel, "cover", 50, 50); // drawn after the button, over its corner
    cover.style.position = Position::Absolute;
    Record(panel);
    Record(button);
    document.Update();

    EXPECT_TRUE(Tap(150, 50));
    // Enter runs from the outer element inwards; down, up, click and leave run from the inner one
    // outwards. The leaves follow the click, when the tap is over.
    EXPECT_EQ(log, (std::vector<std::string>{"panel:enter", "button:enter", "button:down", "panel:down", "button:up",
                                             "panel:up", "button:click", "panel:click", "button:leave", "panel:leave"}));
    log.clear();
    EXPECT_EQ(document.Pick({10, 10}), &cover);
    EXPECT_TRUE(Tap(10, 10));
    // The cover is on top here. It isn't recorded, but its parent panel still hears the events;
    // the button is a sibling beneath it, not an ancestor, and hears nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"panel:enter", "panel:down", "panel:up", "panel:click", "panel:leave"}));
    log.clear();
    EXPECT_FALSE(Tap(700, 700)) << "nothing of the UI there: the game gets the tap";
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, ReleasingOutsideGivesNoClickAndLeavesOnTheWayOut)
{
    auto& button = Root().Add<Button>("ok", "button");
    button.style.width = Engine::UI::Px(200);
    button.style.height = Engine::UI::Px(100);
    Record(button);
    document.Update();

    Down(100, 50);
    Move(150, 50);
    Move(150, 300);
    Up(150, 300);
    // The leave is reported while the pointer is still pressed. The release at y 300 gives the
    // button no up either, as it is below the button's height of 100.
    EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down", "button:leave"}));
}

TEST_F(InputTest, PickingIgnoreLetsTapsThroughAndDisabledElementsGetNoClicks)
{
    auto& under = Box(Root(), "under", 300, 300);
    auto& glass = Box(Root(), "glass", 300, 300);
    glass.style.position = Position::Absolute;
    glass.pickingMode = PickingMode::Ignore;
    auto& disabled = Root().Add<Button>("no", "disabled");
    disabled.style.width = Engine::UI::Px(100);
    disabled.style.height = Engine::UI::Px(100);
    disabled.SetEnabled(false);
    Record(under);
    Record(disabled);
    document.Update();

    Tap(10, 10);
    EXPECT_EQ(document.Pick({10, 10}), &under);
    // glass is absolute and takes no room, so the disabled button starts at y 300, right below
    // under, and this point falls inside it.
    EXPECT_TRUE(Tap(50, 350)) << "a disabled control still covers what is under it";
    EXPECT_EQ(std::count(log.begin(), log.end(), "disabled:click"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "under:click"), 1);
}

TEST_F(InputTest, ScaledElementsAreHitWhereTheyAreDrawnAndScaleZeroHides)
{
    auto& box = Box(Root(), "box", 200, 200);
    box.style.scale = Engine::Platform::Vector2{0.5f, 0.5f};
    document.Update();
    // Scaling works about the centre: half of 200 is 100, centred on (100, 100), so the box spans
    // 50 to 150. That leaves (20, 20) outside although the unscaled layout covers it.
    EXPECT_EQ(box.WorldBound(), (Engine::Platform::Rect{50, 50, 100, 100}));
    EXPECT_EQ(document.Pick({60, 60}), &box);
    EXPECT_EQ(document.Pick({20, 20}), nullptr);
    box.style.scale = Engine::Platform::Vector2{0, 0};
    document.Update();
    EXPECT_EQ(document.Pick({100, 100}), nullptr);
}

TEST_F(InputTest, AnElementMayRemoveItselfFromItsClickHandler)
{
    auto& list = Root().Add<Element>("list");
    auto& item = list.Add<Button>("send", "item");
    item.style.height = Engine::UI::Px(80);
    int listClicks = 0;
    // Takes the button out of the tree while the click is still on its way to the ancestors. list
    // must get its click all the same, and the test doesn't touch item after the tap.
    item.Clicked.SubscribeForever([&item] { item.RemoveFromHierarchy(); });
    list.Clicked.SubscribeForever([&listClicks] { ++listClicks; });
    document.Update();
    Tap(10, 10);
    EXPECT_EQ(list.ChildCount(), 0u);
    EXPECT_EQ(listClicks, 1);
    document.Update();
    EXPECT_FALSE(Tap(10, 10));
}

TEST_F(InputTest, ValueControlsFollowThePointer)
{
    auto& slider = Root().Add<SliderInt>("", 0, 100);
    slider.style.width = Engine::UI::Px(432); // track from 16 to 416
    slider.style.height = Engine::UI::Px(40);
    std::vector<std::pair<int, int>> changes;
    subscriptions += slider.ValueChanged.Subscribe([&](const ChangeEvent<int>& e) { changes.emplace_back(e.previousValue, e.newValue); });
    auto& toggle = Root().Add<Toggle>("Music");
    auto& dropdown = Root().Add<DropdownField>("", "level");
    dropdown.choices = {"one", "two", "three"};
    dropdown.SetValueWithoutNotify("one");
    std::vector<std::string> picked;
    subscriptions += dropdown.ValueChanged.Subscribe([&](const ChangeEvent<std::string>& e) { picked.push_back(e.newValue); });
    document.Update();

    // The track is 400 long, so x 216 gives (216 - 16) / 400 = 0.5 of the range 0 to 100, which is
    // 50. The press alone sets the value, before any move.
    Down(216, 20);
    Move(2000, 20); // dragging far past the end keeps the capture and clamps
    Up(2000, 20);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 50}, {50, 100}}));
    slider.SetValueWithoutNotify(33);
    EXPECT_EQ(slider.value(), 33);
    EXPECT_EQ(changes.size(), 2u);

    const auto toggleBound = toggle.WorldBound();
    Tap(toggleBound.x + 5, toggleBound.y + 5);
    EXPECT_TRUE(toggle.value());
    EXPECT_TRUE(toggle.Checked());

    const auto dropBound = dropdown.WorldBound();
    Tap(dropBound.x + 5, dropBound.y + 5);
    ASSERT_TRUE(document.MenuOpen());
    // The menu has just opened; this lays out its items, so that the tap below can aim at one by
    // its bound.
    document.Update();
    auto* third = &document.MenuRoot()->Q("Menu")->ContentContainer().ChildAt(2);
    const auto itemBound = third->WorldBound();
    Tap(itemBound.x + 5, itemBound.y + 5);
    EXPECT_FALSE(document.MenuOpen());
    EXPECT_EQ(dropdown.value(), "three");
    EXPECT_EQ(dropdown.index(), 2);
    EXPECT_EQ(picked, std::vector<std::string>{"three"});

    Tap(dropBound.x + 5, dropBound.y + 5);
    document.Update();
    Tap(900, 1900); // outside the list: closes without a choice
    document.Update();
    EXPECT_FALSE(document.MenuOpen());
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(InputTest, DraggingInsideAScrollViewScrollsAndCancelsTheClick)
{
    auto& view = Root().Add<ScrollView>();
    view.style.height = Engine::UI::Px(300);
    for (int i = 0; i < 10; ++i)
        Box(view, "item" + std::to_string(i), 100, 100);
    auto& first = *view.Q("item0");
    first.pickingMode = PickingMode::Position;
    Record(first);
    document.Update();
    // Ten items of 100 make 1000 of content in a view of 300, which leaves 700 to scroll.
    EXPECT_EQ(view.MaximumOffset().y, 700);

    Down(50, 250);
    Move(50, 200);
    Move(50, 50);
    Up(50, 50);
    // The pointer went from y 250 to y 50, and the offset is the full 200: no distance is lost at
    // the start of the drag.
    EXPECT_EQ(view.scrollOffset.y, 200);
    EXPECT_EQ(std::count(log.begin(), log.end(), "item0:click"), 0);
    // A negative wheel delta raises the offset. From 200 there are 500 left, and the step is
    // clamped to them.
    document.HandleEvent(Engine::Platform::ScrollEvent{Screen(50, 50), -100});
    document.Update();
    EXPECT_EQ(view.scrollOffset.y, 700) << "wheel scrolling stops at the end";
    // Layout rectangles include the scrolling: item9 lies at 900 in the content, and 900 - 700 =
    // 200.
    EXPECT_EQ(view.Q("item9")->LayoutRect().y, 200);
}

TEST_F(InputTest, TextFieldTakesFocusTypingEditingAndSubmit)
{
    auto& field = Root().Add<TextField>("", "nickname");
    field.maxLength = 6;
    auto& elsewhere = Box(Root(), "elsewhere", 100, 100);
    std::vector<bool> textInput;
    std::vector<std::string> submitted;
    int changes = 0;
    subscriptions += document.TextInputRequested.Subscribe([&](bool on) { textInput.push_back(on); });
    subscriptions += field.Submitted.Subscribe([&](const std::string& text) { submitted.push_back(text); });
    subscriptions += field.ValueChanged.Subscribe([&](const ChangeEvent<std::string>&) { ++changes; });
    document.Update();

    const auto bound = field.WorldBound();
    Tap(bound.x + 20, bound.y + 10);
    EXPECT_EQ(document.FocusedElement(), &field);
    Type("سلام");
    Type("\nab\tcd"); // no line breaks or tabs in a one-line field; cut at six code points
    EXPECT_EQ(field.value(), "سلامab");
    // The outer Key is the fixture's function, the inner one the enum: a name before :: is looked
    // up among types and namespaces, so the function doesn't hide it.
    Key(Key::Backspace);
    Key(Key::Home);
    Key(Key::Delete);
    EXPECT_EQ(field.value(), "لامa");
    Key(Key::End);
    Type("ز");
    EXPECT_EQ(field.value(), "لامaز");
    Key(Key::Return);
    EXPECT_EQ(submitted, std::vector<std::string>{"لامaز"});
    // Two typed texts, Backspace, Delete and the last letter make five. Home, End and Return
    // report no change of value.
    EXPECT_EQ(changes, 5);
    // The cursor counts bytes of the UTF-8 string: four two-byte letters and one "a" give 9, not
    // 5.
    EXPECT_EQ(field.CursorIndex(), field.value().size());

    const auto other = elsewhere.WorldBound();
    Tap(other.x + 5, other.y + 5);
    EXPECT_EQ(document.FocusedElement(), nullptr);
    Type("x");
    EXPECT_EQ(field.value(), "لامaز") << "typing reaches only a focused field";
    Tap(bound.x + 20, bound.y + 10);
    Key(Key::Escape);
    EXPECT_EQ(document.FocusedElement(), nullptr);
    // One request per change of focus: tap on the field, tap elsewhere, tap on the field, Escape.
    EXPECT_EQ(textInput, (std::vector<bool>{true, false, true, false}));

    Tap(bound.x + 20, bound.y + 10);
    field.RemoveFromHierarchy();
    EXPECT_EQ(document.FocusedElement(), nullptr) << "a removed field gives up focus";
    EXPECT_EQ(textInput.back(), false);
}

} // namespace
