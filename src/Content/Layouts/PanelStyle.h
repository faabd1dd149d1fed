#pragma once
// The look shared by the match's own panels (the start panel, the card hand and its detail view,
// the end screen, the popups): one style sheet of classes, made once.

#include "Engine/Core/Math.h"
#include "Engine/UI/Element.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/StyleSheet.h"

#include <string>
#include <string_view>

namespace Content::Layouts {

// The colours the menu's and the match's panels share.
inline constexpr Engine::Core::Color Ink{0.12f, 0.14f, 0.2f, 1};       // text on light paper
inline constexpr Engine::Core::Color Night{0.09f, 0.13f, 0.24f, 0.92f}; // the bars and dark cards
inline constexpr Engine::Core::Color Sand{0.96f, 0.78f, 0.42f, 1};     // captions on the dark
inline constexpr Engine::Core::Color Accent{0.93f, 0.55f, 0.18f, 1};   // buttons that act
inline constexpr Engine::Core::Color Coin{0.98f, 0.8f, 0.2f, 1};       // coins and their amounts

[[nodiscard]] Engine::UI::StyleSheetPtr PanelStyleSheet();

// A label that lets taps through to what lies under it.
Engine::UI::Label& AddText(Engine::UI::Element& parent, const std::string& text, const char* name, float size,
                           Engine::Core::Color color);

// A tab button's round red mark (something waits on that tab), hidden until shown.
Engine::UI::Element& AddTabMark(Engine::UI::Element& tabButton, const char* name);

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
