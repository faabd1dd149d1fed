#pragma once
// The look shared by the match's own panels (the start panel, the card hand and its detail view,
// the end screen, the popups): one style sheet of classes, made once.

#include "Engine/UI/Element.h"
#include "Engine/UI/StyleSheet.h"

namespace Content::Layouts {

[[nodiscard]] Engine::UI::StyleSheetPtr PanelStyleSheet();

// Places `element` over the whole of its parent.
void FillParent(Engine::UI::Element& element);

} // namespace Content::Layouts
