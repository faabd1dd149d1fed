/*
 * Exercises the element tree and the style sheets through the fixture's document, under whose
 * Root() the tests build their elements. The tree tests change the hierarchy and read it back at
 * once, with no update in between. The style tests add rules, classes or inline values and then
 * call document.Update() before they read Computed(). The press test also needs that update for
 * the layout, because it aims Down and Up at the button's bounds.
 */
#include "UiFixture.h"

namespace {

using namespace Engine::UI;
using Testing::UiFixture;

using TreeTest = UiFixture;

TEST_F(TreeTest, FindsElementsByNameAtAnyDepthAndChecksTheirKind)
{
    auto& header = Root().Add<Element>("Header");
    auto& bar = header.Add<Element>("ProgressBar");
    // Two labels share the name "Count": "0" lies deep in the header and "1" directly in the
    // footer, so the text tells which one a query reached.
    bar.Add<Element>("Bars").Add<Label>("0", "Count");
    auto& footer = Root().Add<Element>("Footer");
    footer.Add<Button>("Skip", "SkipButton");
    footer.Add<Label>("1", "Count");

    EXPECT_EQ(Root().Q("ProgressBar"), &bar);
    EXPECT_EQ(header.Q("Header"), &header) << "the element itself counts";
    EXPECT_EQ(footer.Q<Label>("Count")->text, "1") << "found inside the element asked, not elsewhere";
    EXPECT_EQ(Root().Q<Label>("Count")->text, "0") << "depth first, in child order";
    EXPECT_NE(Root().Q<Button>("SkipButton"), nullptr);
    EXPECT_NE(Root().Q<Label>("SkipButton"), nullptr) << "a button is a label";
    EXPECT_EQ(Root().Q<Button>("Count"), nullptr) << "a label is not a button";
    EXPECT_EQ(Root().Q("Missing"), nullptr);
}

TEST_F(TreeTest, ChildrenComeAndGoAtRunTime)
{
    auto& list = Root().Add<Element>("List");
    auto& a = list.Add<Element>("A");
    list.Add<Element>("C");
    // The index is the place the new child takes: 1 puts B between A and C.
    list.Insert(1, std::make_unique<Element>("B"));
    ASSERT_EQ(list.ChildCount(), 3u);
    EXPECT_EQ(list.ChildAt(1).name, "B");
    EXPECT_EQ(a.Document(), &document);

    // Remove hands ownership to the caller, so the reference a stays valid while taken, and later
    // other, holds the element.
    auto taken = list.Remove(a);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Parent(), nullptr);
    EXPECT_EQ(taken->Document(), nullptr);
    EXPECT_EQ(list.ChildAt(0).name, "B");

    auto& other = Root().Add<Element>("Other");
    other.Add(std::move(taken));
    EXPECT_EQ(other.Q("A")->Parent(), &other);
    // The list holds B and C by now. B goes straight from one owner to the next and lands behind A
    // at index 1, which leaves only C.
    other.Add(list.Remove(list.ChildAt(0)));
    EXPECT_EQ(list.ChildCount(), 1u);
    EXPECT_EQ(other.ChildAt(1).name, "B");

    auto outer = std::make_unique<Element>("Outer");
    auto& inner = outer->Add<Element>("Inner");
    // outer owns inner, so this would close a ring of owners with nothing outside holding it. Add
    // has to refuse an ancestor of the element it is called on.
    EXPECT_THROW(inner.Add(std::move(outer)), std::invalid_argument);
}

TEST_F(TreeTest, ScrollViewChildrenGoIntoItsContent)
{
    auto& view = Root().Add<ScrollView>();
    auto& item = view.Add<Label>("x");
    EXPECT_EQ(item.Parent(), &view.ContentContainer());
    view.Clear();
    EXPECT_EQ(view.ContentContainer().ChildCount(), 0u);
    // Clear empties the content container, not the view itself: the one child left is the
    // container, which later additions still go into.
    EXPECT_EQ(view.ChildCount(), 1u);
}

TEST_F(TreeTest, ClassListAddsOnceRemovesAndToggles)
{
    auto& bar = Root().Add<Element>();
    bar.AddToClassList("bar-filled");
    bar.AddToClassList("bar-filled");
    EXPECT_EQ(bar.ClassList().size(), 1u);
    bar.ToggleInClassList("settings-hidden");
    EXPECT_TRUE(bar.ClassListContains("settings-hidden"));
    bar.EnableInClassList("settings-hidden", false);
    EXPECT_FALSE(bar.ClassListContains("settings-hidden"));
    bar.RemoveFromClassList("bar-filled");
    EXPECT_TRUE(bar.ClassList().empty());
    Root().Add<Element>().AddToClassList("chat-item");
    EXPECT_EQ(Root().QueryAllClass("chat-item").size(), 1u);
}

using StyleTest = UiFixture;

TEST_F(StyleTest, RulesApplyByClassSpecificityAndOrderUnderTheInlineStyle)
{
    auto sheet = std::make_shared<StyleSheet>();
    Style plain;
    plain.backgroundColor = Color(0.1f, 0.1f, 0.1f);
    plain.width = Px(10);
    sheet->Add(".bar", plain);
    Style filled;
    filled.backgroundColor = Color(0, 1, 0);
    sheet->Add(".bar.bar-filled", filled);
    Style later;
    // Only the width is set here. Rules merge property by property, so the bar takes 30 from this
    // rule and keeps the background of the first one.
    later.width = Px(30);
    sheet->Add(".bar", later);
    Style hidden;
    hidden.display = Display::None;
    sheet->Add(".settings-hidden .bar", hidden);
    // A selector that cannot be parsed is reported by the return value, not by an exception.
    ASSERT_FALSE(sheet->Add("..broken", plain));
    Root().AddStyleSheet(sheet);

    auto& panel = Root().Add<Element>();
    auto& bar = panel.Add<Element>();
    bar.AddToClassList("bar");
    document.Update();
    EXPECT_EQ(bar.Computed().backgroundColor, Color(0.1f, 0.1f, 0.1f));
    EXPECT_EQ(bar.Computed().width, Px(30)) << "equal specificity: the later rule wins";

    bar.AddToClassList("bar-filled");
    document.Update();
    EXPECT_EQ(bar.Computed().backgroundColor, Color(0, 1, 0));
    bar.style.backgroundColor = Color(1, 0, 0);
    document.Update();
    EXPECT_EQ(bar.Computed().backgroundColor, Color(1, 0, 0)) << "inline style over every rule";

    // The class goes on the parent, so the bar is hidden through the descendant selector while its
    // own classes stay the same. Once the class is gone no rule sets display and Flex returns.
    panel.AddToClassList("settings-hidden");
    document.Update();
    EXPECT_EQ(bar.Computed().display, Display::None);
    panel.RemoveFromClassList("settings-hidden");
    document.Update();
    EXPECT_EQ(bar.Computed().display, Display::Flex);
}

TEST_F(StyleTest, TextPropertiesInheritAndStatesSelect)
{
    auto& panel = Root().Add<Element>();
    panel.style.color = Color(1, 0, 0);
    panel.style.fontSize = 40;
    panel.style.backgroundColor = Color(0, 0, 1);
    auto& label = panel.Add<Label>("x");
    auto& button = panel.Add<Button>("ok");
    button.style.width = Px(100);
    button.style.height = Px(50);
    document.Update();
    EXPECT_EQ(label.Computed().color, Color(1, 0, 0));
    EXPECT_EQ(label.Computed().fontSize, 40);
    EXPECT_EQ(label.Computed().backgroundColor, Color::Clear()) << "backgrounds are not inherited";
    EXPECT_EQ(button.Computed().color, Color::White()) << "the control's own rule over inheritance";

    const Color idle = button.Computed().backgroundColor;
    // Valid only after the update above has laid the button out; the press 5 units inside the
    // corner then falls within its 100 x 50.
    const Engine::Platform::Rect bound = button.WorldBound();
    Down(bound.x + 5, bound.y + 5);
    document.Update();
    EXPECT_NE(button.Computed().backgroundColor, idle) << ":active while pressed";
    Up(bound.x + 5, bound.y + 5);
    document.Update();
    EXPECT_EQ(button.Computed().backgroundColor, idle);
    button.SetEnabled(false);
    document.Update();
    EXPECT_FLOAT_EQ(button.Computed().opacity, 0.5f);
}

} // namespace
