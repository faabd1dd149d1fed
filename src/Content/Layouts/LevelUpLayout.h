#pragma once
// The level-up dialog and its cell of one unlocked item.
//
// BuildLevelUpDialog adds, over a shade that covers the screen: the card "LevelUpDialog" with the
// new level in its badge ("LevelBadge" / "LevelUpLevelText"), the greeting "LevelUpTitle" (rich
// text), the heading of the unlocked list "UnlockedItemsLabel", the list "UnlockedItems" (cells
// side by side, right to left, wrapping) and the close button "LevelUpCloseButton". The shade is
// "LevelUpPanel", hidden until the dialog opens.
//
// BuildUnlockedItem makes one cell "UnlockedItem": the holder "ItemHolder" (where a card widget
// goes), its picture "ItemHolderImage" (hidden until the cell shows a picture) and the item's
// name "ItemName" under it.

#include "Engine/Core/Math.h"

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Content::Layouts {

// A cell's holder in panel units.
inline constexpr float UnlockedHolderWidth = 160;
inline constexpr float UnlockedHolderHeight = 200;
// The card widget in a cell: the hand's card (CardHandLayout.h) drawn at the holder's height.
inline constexpr float UnlockedCardScale = 0.8f;

struct LevelUpElements {
    Engine::UI::Element* shade = nullptr;
    Engine::UI::Element* dialog = nullptr;
    Engine::UI::Label* levelText = nullptr;
    Engine::UI::Label* titleText = nullptr;
    Engine::UI::Element* unlockedItemsLabel = nullptr;
    Engine::UI::Element* unlockedItemsParent = nullptr;
    Engine::UI::Button* closeButton = nullptr;
};

struct UnlockedItemElements {
    Engine::UI::Element* root = nullptr;
    Engine::UI::Element* holder = nullptr;
    Engine::UI::Image* itemHolderImage = nullptr;
    Engine::UI::Label* nameText = nullptr;
};

LevelUpElements BuildLevelUpDialog(Engine::UI::Element& layer);
UnlockedItemElements BuildUnlockedItem(Engine::UI::Element& parent);
// Where a card's root goes in a holder: centred on it, at UnlockedCardScale.
void PlaceUnlockedCard(Engine::UI::Element& cardRoot);

} // namespace Content::Layouts
