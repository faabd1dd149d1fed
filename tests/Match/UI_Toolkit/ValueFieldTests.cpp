// The plus/minus field: bounds, steps, wrap-around, the changes it reports and the label it shows.
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Match/UI_Toolkit/CustomElements/ValueField.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::UI::Button;
using Engine::UI::Element;
using Engine::UI::Label;
using UI_Toolkit::CustomElements::ValueField;

// The smallest tree a ValueField binds to: an element named "ValueField" holding the two buttons
// and the label under the names it looks up. The pointers refer to elements inside root, so they
// last only as long as the tree. Each test declares the tree before the field, which makes the
// field go first.
struct FieldTree {
    Element root{"Root"};
    Element* field;
    Button* minus;
    Button* plus;
    Label* label;
    FieldTree()
    {
        field = &root.Add<Element>("ValueField");
        minus = &field->Add<Button>("-", "MinusButton");
        label = &field->Add<Label>("", "Label");
        plus = &field->Add<Button>("+", "PlusButton");
    }
};

enum class Op { Plus, Minus, Set };

struct Case {
    const char* name;
    // An empty bound leaves that side open.
    std::optional<int> min, max;
    int step;
    bool loop;
    int start;
    Op op;
    int argument; // for Set
    int expected;
};

// GoogleTest finds this by its name and prints the case name in failures instead of the raw bytes
// of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ValueFieldSteps : public ::testing::TestWithParam<Case> {};

TEST_P(ValueFieldSteps, ReportsTheChangeAndShowsTheValue)
{
    const Case& c = GetParam();
    FieldTree tree;
    ValueField field(tree.root);
    // The start value goes in before the range, while no bound can alter it. The loop flag comes
    // after the range because SetLoop throws when a bound is missing.
    field.SetValue(c.start);
    field.SetRange(c.min, c.max);
    field.SetStep(c.step);
    field.SetLoop(c.loop);
    // The old value is read and the subscription made only after the set-up, so the list holds
    // nothing but the change made by the operation under test.
    const int before = field.GetValue();
    std::vector<std::pair<int, int>> changes;
    auto subscription = field.OnValueChange.Subscribe([&](int old, int value) { changes.emplace_back(old, value); });

    switch (c.op) {
    case Op::Plus: field.Plus(); break;
    case Op::Minus: field.Minus(); break;
    case Op::Set: field.SetValue(c.argument); break;
    }

    EXPECT_EQ(field.GetValue(), c.expected);
    // Exactly one report is expected even when the value stays put: plus at the maximum of 4
    // without loop reports the pair 4, 4.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{before, c.expected}}));
    EXPECT_EQ(tree.label->text, std::to_string(c.expected));
}

// Past a bound the value is clamped or, with loop on, jumps to the opposite bound without carrying
// the excess over: setting 9 in 0 to 4 gives 0, and setting -1 gives 4. Steps are clamped too: 9
// plus 3 is 12, which ends at 10.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueFieldSteps,
    ::testing::Values(Case{"plus_wraps_to_min", 0, 4, 1, true, 4, Op::Plus, 0, 0},
                      Case{"minus_wraps_to_max", 0, 4, 1, true, 0, Op::Minus, 0, 4},
                      Case{"plus_stops_at_max", 0, 4, 1, false, 4, Op::Plus, 0, 4},
                      Case{"minus_stops_at_min", 0, 4, 1, false, 0, Op::Minus, 0, 0},
                      Case{"set_above_range_clamps", 0, 4, 1, false, 2, Op::Set, 9, 4},
                      Case{"set_above_range_wraps", 0, 4, 1, true, 2, Op::Set, 9, 0},
                      Case{"set_below_range_wraps", 0, 4, 1, true, 2, Op::Set, -1, 4},
                      Case{"step_of_three", 0, 10, 3, false, 9, Op::Plus, 0, 10},
                      Case{"unbounded_below", std::nullopt, 4, 2, false, 0, Op::Minus, 0, -2},
                      Case{"equal_value_still_reports", 0, 4, 1, false, 4, Op::Set, 4, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueField, ButtonsStepTheValue)
{
    FieldTree tree;
    ValueField field(tree.root);
    field.SetValue(2);
    // With no range and the default step of 1, the clicks go 2, 3, 4 and back to 3.
    tree.plus->Clicked.Invoke();
    tree.plus->Clicked.Invoke();
    tree.minus->Clicked.Invoke();
    EXPECT_EQ(field.GetValue(), 3);
    EXPECT_EQ(tree.label->text, "3");
}

TEST(ValueField, ARangeWithOnlyAMaximumClearsTheMinimum)
{
    FieldTree tree;
    ValueField field(tree.root);
    field.SetRange(0, 4);
    // A range replaces the previous one as a whole, so the omitted minimum is removed and 0 no
    // longer holds. That is why -50 is accepted below.
    field.SetRange(std::nullopt, 3);
    EXPECT_EQ(field.RangeMin(), std::nullopt);
    EXPECT_EQ(field.RangeMax(), 3);
    field.SetValue(-50);
    EXPECT_EQ(field.GetValue(), -50);
}

TEST(ValueField, RefusesBadConfigurationAndKeepsItsState)
{
    FieldTree tree;
    ValueField field(tree.root);
    field.SetRange(0, 4);
    field.SetValue(3);
    // The check uses the bound already present where one is not given.
    EXPECT_THROW(field.SetRange(5, std::nullopt), std::invalid_argument);
    // The refused minimum of 5 lies above the present maximum of 4. The call must throw before it
    // stores anything, so both old bounds are still there.
    EXPECT_EQ(field.RangeMin(), 0);
    EXPECT_EQ(field.RangeMax(), 4);
    EXPECT_THROW(field.SetStep(0), std::invalid_argument);
    EXPECT_EQ(field.Step(), 1);
    // Wrapping needs a bound at both ends to jump to. With the minimum removed, SetLoop has to
    // refuse.
    field.SetRange(std::nullopt, 4);
    EXPECT_THROW(field.SetLoop(true), std::logic_error);
    EXPECT_FALSE(field.CanLoop());
    EXPECT_EQ(field.GetValue(), 3);
}

TEST(ValueField, NamesTheFirstMissingElement)
{
    // Each case leaves out one of the three elements, and the message must name that one.
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{"PlusButton", "Label"}, "Could not find 'MinusButton' for this value field"},
        {{"MinusButton", "Label"}, "Could not find 'PlusButton' for this value field"},
        {{"MinusButton", "PlusButton"}, "Could not find 'Label' for this value field"},
    };
    for (const auto& [present, message] : cases) {
        Element root{"Root"};
        auto& field = root.Add<Element>("ValueField");
        for (const char* name : present) {
            if (std::string(name) == "Label")
                field.Add<Label>("", name);
            else
                field.Add<Button>("", name);
        }
        // The constructor does the lookup, so it is the call that must throw. ADD_FAILURE records
        // a missing error without ending the test, which lets the remaining cases run.
        try {
            ValueField bound(root);
            ADD_FAILURE() << "no error for " << message;
        } catch (const std::logic_error& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

} // namespace
