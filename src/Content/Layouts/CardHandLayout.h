#pragma once
// The card hand's document and the card template.
//
// BuildCardHand lays out, over the whole screen: the hand's row at the bottom ("CardsParent",
// placed by its `bottom`), the spot where a used card is first shown ("UsedCardPosition"), the
// pile of used cards ("UsedCardsParent", top left), and the detail view ("CardDetail": a shade,
// the spot and scale an opened card takes ("CardDetailPosition"), the description, the cost, the
// full-cost rule, and the Use and cancel buttons). BuildCard makes one card: "CardButton" (the
// card's root and tap target) with "Body" holding "CardImage", "Icon", "Name", "Cost",
// "CountField" / "Count" and "DisabledOverlay".

#include "Content/Layouts/HudLayout.h"

namespace Engine::UI {
class Button;
class Element;
class Label;
} // namespace Engine::UI

namespace Content::Layouts {

struct CardHandElements {
    Engine::UI::Element* gameUi = nullptr;
    Engine::UI::Element* cardsParent = nullptr;
    Engine::UI::Element* cardDetailRoot = nullptr;
    Engine::UI::Element* cardDetailPosition = nullptr;
    Engine::UI::Label* descriptionText = nullptr;
    Engine::UI::Label* costText = nullptr;
    Engine::UI::Label* fullCostText = nullptr;
    Engine::UI::Button* useButton = nullptr;
    Engine::UI::Button* cancelButton = nullptr;
    Engine::UI::Element* usedCardPosition = nullptr;
    Engine::UI::Element* usedCardsParent = nullptr;
};

// Card size in panel units.
inline constexpr float CardWidth = 170;
inline constexpr float CardHeight = 240;
// The hand's distance from the bottom of the screen while raised: just above the display's footer,
// so no card hides the footer's gems, health or multiplier.
inline constexpr float HandBottom = HudFooterHeight + 20;

CardHandElements BuildCardHand(Engine::UI::Element& root);
// One card inside `parent`; gives the card's root.
Engine::UI::Element& BuildCard(Engine::UI::Element& parent);

} // namespace Content::Layouts
