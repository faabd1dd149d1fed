#pragma once
// The Deck tab's page and the two clips of its slots.
//
// BuildDeckPage fills the page with "DeckBuilder", a zoomed panel (the card template is sized for
// the match's hand, so the whole page is drawn larger rather than each card): the deck's three
// slots on top ("DeckSlotsPanel", "DeckSlot0".."DeckSlot2", each with its "Glow" for the clips),
// the grid of every card in a vertical scroll view below ("DeckCardsScroll" / "DeckCardsGrid"),
// the loading cover over the grid ("DeckLoadingPanel") and the detail area that also covers the
// grid while a card is open ("DeckCardDetail": the spot and scale the open card takes,
// "DeckCardDetailPosition"; the description, the cost rule, the lock band and the unequip and
// close buttons). The slots stay uncovered so that a tap on one can take the open card. The Deck
// tab's button gets its warning mark ("DeckButtonWarning").

#include "Engine/UI/UiAnimation.h"

#include <array>
#include <vector>

namespace Engine::UI {
class Button;
class Element;
class Label;
} // namespace Engine::UI

namespace Content::Layouts {

struct DeckElements {
    Engine::UI::Element* root = nullptr; // the deck builder's own place: cards in slots sit here
    std::array<Engine::UI::Button*, 3> slots{};
    Engine::UI::Element* scroll = nullptr;
    Engine::UI::Element* grid = nullptr;
    Engine::UI::Element* loadingPanel = nullptr;
    Engine::UI::Element* cardDetailRoot = nullptr;
    Engine::UI::Element* cardDetailPosition = nullptr;
    Engine::UI::Label* descriptionText = nullptr;
    Engine::UI::Label* fullCostText = nullptr;
    Engine::UI::Element* lockedOverlay = nullptr;
    Engine::UI::Label* lockedText = nullptr;
    Engine::UI::Label* hintText = nullptr;
    Engine::UI::Button* unEquipButton = nullptr;
    Engine::UI::Button* closeButton = nullptr;
    Engine::UI::Element* tabWarning = nullptr;
};

// The page's drawing scale over the panel units of the menu.
inline constexpr float DeckPageZoom = 1.5f;

DeckElements BuildDeckPage(Engine::UI::Element& page, Engine::UI::Element& deckTabButton);

// "DeckBuilder Selection Flash": the slots' glow pulses while an owned card is open, to say where
// it can go. "DeckBuilder Selection Hide": the glow fades out. Both animate the slot's "Glow".
inline constexpr const char* SelectionFlashClip = "DeckBuilder Selection Flash";
inline constexpr const char* SelectionHideClip = "DeckBuilder Selection Hide";
[[nodiscard]] std::vector<Engine::UI::UiAnimationClipPtr> DeckSlotClips();

} // namespace Content::Layouts
