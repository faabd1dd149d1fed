/*
 * Defines the shared look of the panels and the small helpers that put it on elements. The
 * colours, sizes and spacing of named classes are gathered into one style sheet, which is handed
 * out by pointer and made at its first use. The helpers work the other way and write styles
 * straight onto the element they add. A dialog joins both: its elements carry class names, so its
 * document also needs the sheet added, while its hidden state is set on the shade itself.
 */
#include "Content/Layouts/PanelStyle.h"

#include "Engine/UI/Label.h"

#include <memory>
#include <utility>

namespace Content::Layouts {

using namespace Engine::UI;

namespace {

constexpr Color Paper{0.98f, 0.95f, 0.88f, 1};
constexpr Color Line{0.55f, 0.42f, 0.28f, 1};

// Fills one Style per class and adds it under its selector. The selectors must match, letter for
// letter, the names given to AddToClassList without the dot, as nothing here ties the two
// together.
StyleSheetPtr Make()
{
    auto sheet = std::make_shared<StyleSheet>();
    Style shade;
    shade.position = Position::Absolute;
    shade.left = Px(0);
    shade.top = Px(0);
    shade.right = Px(0);
    shade.bottom = Px(0);
    shade.backgroundColor = Color{0.05f, 0.06f, 0.1f, 0.55f};
    shade.justifyContent = Justify::Center;
    shade.alignItems = Align::Center;
    sheet->Add(".screen-shade", shade);

    Style dialog;
    dialog.width = Px(820);
    dialog.backgroundColor = Paper;
    dialog.borderColor = Line;
    dialog.borderWidth = 6;
    dialog.cornerRadius = 36;
    dialog.Padding(Px(48));
    dialog.gap = 36;
    dialog.alignItems = Align::Stretch;
    dialog.direction = Direction::RightToLeft;
    sheet->Add(".dialog", dialog);

    Style heading;
    heading.fontSize = 64;
    heading.fontWeight = FontWeight::Bold;
    heading.color = Ink;
    heading.textAlign = TextAlign::Center;
    sheet->Add(".dialog-heading", heading);

    Style row;
    row.flexDirection = FlexDirection::Row;
    row.alignItems = Align::Center;
    row.justifyContent = Justify::SpaceBetween;
    row.gap = 24;
    sheet->Add(".start-row", row);

    Style caption;
    caption.fontSize = 48;
    caption.color = Ink;
    sheet->Add(".start-caption", caption);

    Style field;
    field.flexDirection = FlexDirection::Row;
    field.alignItems = Align::Center;
    field.gap = 20;
    sheet->Add(".value-field", field);

    Style stepper;
    stepper.width = Px(110);
    stepper.height = Px(110);
    stepper.fontSize = 64;
    stepper.fontWeight = FontWeight::Bold;
    stepper.textAlign = TextAlign::Center;
    stepper.verticalAlign = VerticalAlign::Middle;
    stepper.color = Color::White();
    stepper.backgroundColor = Accent;
    // Half of the 110 width and height, which makes the button a circle; change the three
    // together.
    stepper.cornerRadius = 55;
    sheet->Add(".stepper", stepper);

    Style value;
    value.width = Px(110);
    value.fontSize = 64;
    value.fontWeight = FontWeight::Bold;
    value.textAlign = TextAlign::Center;
    value.color = Ink;
    sheet->Add(".value-label", value);

    Style dropdown;
    dropdown.width = Px(420);
    dropdown.height = Px(100);
    dropdown.fontSize = 40;
    sheet->Add(".level-dropdown", dropdown);

    Style primary;
    primary.height = Px(130);
    primary.fontSize = 56;
    primary.fontWeight = FontWeight::Bold;
    primary.textAlign = TextAlign::Center;
    primary.verticalAlign = VerticalAlign::Middle;
    primary.color = Color::White();
    primary.backgroundColor = Color{0.2f, 0.62f, 0.3f, 1};
    primary.cornerRadius = 30;
    sheet->Add(".primary-button", primary);

    // Starts as a copy of the finished primary style, so this must stay below the last line that
    // sets primary. Later changes to its size or font then reach both buttons, and only the
    // background differs.
    Style secondary = primary;
    secondary.backgroundColor = Color{0.55f, 0.55f, 0.6f, 1};
    sheet->Add(".secondary-button", secondary);
    return sheet;
}

} // namespace

Label& AddText(Element& parent, const std::string& text, const char* name, float size, Color color)
{
    auto& label = parent.Add<Label>(text, name);
    label.style.fontSize = size;
    label.style.color = color;
    label.pickingMode = PickingMode::Ignore;
    return label;
}

// The mark is placed absolutely so that it takes no room from the button's own content, and it
// ignores picking so that a tap on it still reaches the button. A radius of 15 on a 30 pixel
// square makes it round.
Element& AddTabMark(Element& tabButton, const char* name)
{
    auto& mark = tabButton.Add<Element>(name);
    mark.style.position = Position::Absolute;
    mark.style.top = Px(22);
    mark.style.right = Px(26);
    mark.style.width = mark.style.height = Px(30);
    mark.style.cornerRadius = 15;
    mark.style.backgroundColor = Color{0.9f, 0.2f, 0.2f, 1};
    mark.style.borderColor = Color::White();
    mark.style.borderWidth = 3;
    mark.style.display = Display::None;
    mark.pickingMode = PickingMode::Ignore;
    return mark;
}

// Sizes by width and height, not by the right and bottom edges. A caller who later changes left or
// top therefore moves the whole box and keeps its size.
void FillParent(Element& element)
{
    element.style.position = Position::Absolute;
    element.style.left = Px(0);
    element.style.top = Px(0);
    element.style.width = Percent(100);
    element.style.height = Percent(100);
}

// The dialog is a child of the shade, so switching the shade's display shows or hides both. The
// references returned point into the parent's tree and are not copies.
ShadedDialog AddShadedDialog(Element& parent, std::string shadeName, std::string dialogName, std::string_view heading)
{
    auto& shade = parent.Add<Element>(std::move(shadeName));
    shade.AddToClassList("screen-shade");
    shade.style.display = Display::None;
    auto& dialog = shade.Add<Element>(std::move(dialogName));
    dialog.AddToClassList("dialog");
    // With no heading the dialog starts empty, and the caller may add a label of its own in that
    // place.
    if (!heading.empty())
        dialog.Add<Label>(std::string(heading), "Heading").AddToClassList("dialog-heading");
    return {shade, dialog};
}

StyleSheetPtr PanelStyleSheet()
{
    // A function-local static is made once, at the first call, even when threads race for it.
    // Callers share the same sheet, so a change made through one pointer would show wherever it is
    // used.
    static const StyleSheetPtr sheet = Make();
    return sheet;
}

} // namespace Content::Layouts
