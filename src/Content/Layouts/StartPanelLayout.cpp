/*
 * Builds the offline start panel inside a document's root: two counters, a level choice and a
 * start button in a shaded dialog. The look comes from the shared style sheet's classes and the
 * wording from the Persian text table. Only structure is made here: the buttons do nothing and the
 * drop-down is empty until other code finds them by name and connects them.
 */
#include "Content/Layouts/StartPanelLayout.h"

#include "Content/Layouts/PanelStyle.h"
#include "Content/Strings/PersianText.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"

#include <string>
#include <string_view>

namespace Content::Layouts {

using namespace Engine::UI;
using Content::Strings::Text;
using Content::Strings::TextId;

namespace {

// Both counters use the same names inside, such as "MinusButton" and "Label", so look these up
// from the counter's own field and not from the panel. The "0" is only a starting text.
Element& Counter(Element& panel, const char* name, std::string_view title)
{
    auto& field = panel.Add<Element>(name);
    field.AddToClassList("start-row");
    auto& caption = field.Add<Label>(std::string(title), "Title");
    caption.AddToClassList("start-caption");
    auto& value = field.Add<Element>("ValueField");
    value.AddToClassList("value-field");
    // Minus on the left, plus on the right, as on a number line, whatever the text direction.
    value.style.direction = Direction::LeftToRight;
    auto& minus = value.Add<Button>("−", "MinusButton");
    minus.AddToClassList("stepper");
    auto& label = value.Add<Label>("0", "Label");
    label.AddToClassList("value-label");
    auto& plus = value.Add<Button>("+", "PlusButton");
    plus.AddToClassList("stepper");
    return field;
}

} // namespace

Element& BuildStartPanel(Element& root)
{
    root.AddStyleSheet(PanelStyleSheet());
    // The two names stand for the reference members of ShadedDialog, so they are the elements in
    // the tree, and giving back panel below is valid after this function ends.
    auto [shade, panel] = AddShadedDialog(root, "StartPanelShade", "Panel", Text(TextId::OfflineMatch));
    shade.style.display = Display::Flex; // the start panel is the scene's first sight
    Counter(panel, "PlayersField", Text(TextId::People));
    Counter(panel, "BotsField", Text(TextId::Computers));
    auto& level = panel.Add<Element>("LevelField");
    level.AddToClassList("start-row");
    auto& caption = level.Add<Label>(std::string(Text(TextId::Level)), "Title");
    caption.AddToClassList("start-caption");
    auto& dropdown = level.Add<DropdownField>("", "DropdownField");
    dropdown.AddToClassList("level-dropdown");
    auto& start = panel.Add<Button>(std::string(Text(TextId::Start)), "StartButton");
    start.AddToClassList("primary-button");
    return panel;
}

} // namespace Content::Layouts
