#pragma once
// The look shared by the match's own panels (the start panel, the card hand and its detail view,
// the end screen, the popups): one style sheet of classes, made once.

#include "Engine/UI/Element.h"
#include "Engine/UI/StyleSheet.h"

#include <string>
#include <string_view>

namespace Content::Layouts {

[[nodiscard]] Engine::UI::StyleSheetPtr PanelStyleSheet();

// Places `element` over the whole of its parent.
void FillParent(Engine::UI::Element& element);

// A panel's card over a shade that covers the screen, hidden until the panel opens; the card
// starts with `heading` when one is given.
struct ShadedDialog {
    Engine::UI::Element& shade;
    Engine::UI::Element& dialog;
};
ShadedDialog AddShadedDialog(Engine::UI::Element& parent, std::string shadeName, std::string dialogName,
                             std::string_view heading = {});

} // namespace Content::Layouts
