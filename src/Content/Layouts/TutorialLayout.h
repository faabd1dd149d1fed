#pragma once
// The tutorial's nine instruction panels ("TutorialPanel0" to "TutorialPanel8"), each a card
// with its Persian lesson ("Text") and, on the panels a tap hides, the hint "TapHint". All are
// hidden; the overlay shows one at a time. The cards stand in the upper half of the screen, clear
// of the roll panel at the bottom, and let every pointer event through to the board and the dice.

#include <array>
#include <string_view>

namespace Engine::UI {
class Element;
class Label;
} // namespace Engine::UI

namespace Content::Layouts {

inline constexpr int TutorialPanelCount = 9;

struct TutorialPanelSpec {
    std::string_view text;
    // The panel follows the one before it by itself; a tap hides it.
    bool showAfterPrevious = false;
    bool tapToSkip = false;
};

// The lessons in the order the overlay shows them.
[[nodiscard]] const std::array<TutorialPanelSpec, TutorialPanelCount>& TutorialPanels();

struct TutorialPanelElements {
    Engine::UI::Element* root = nullptr;
    Engine::UI::Label* text = nullptr;
};

[[nodiscard]] std::array<TutorialPanelElements, TutorialPanelCount> BuildTutorialPanels(Engine::UI::Element& root);

} // namespace Content::Layouts
