#pragma once
// The lootbox reveal over the whole menu, and its five clips.
//
// BuildLootboxReveal lays out "LootboxPanel" (hidden until a box arrives): the scrolling tiled
// background "LootboxBackground", the "Stage" with the two turning ray pictures "BackRays" and
// "BackRays2", the glow "BackLight", the box "LootboxImage" and the spot of the card being
// revealed "CardHolder"; under it the card's texts ("ItemName", "ItemDescription", "ItemCount"),
// the row of revealed cards "AllClaimedItems", the tap target over everything "TapArea", the hint
// "OpenHint" and the close button "LootboxClose".
//
// LootboxClips: "Lootbox Show" (the box comes in; event "OnShowEnd" at its end), "Lootbox Idle"
// (the closed box breathes, looping), "Lootbox Open" (it shakes and bursts; "OnOpenEnd"),
// "Lootbox Claim" (a card rises out of it; "OnClaimEnd") and "Lootbox End" (the box fades, the
// close button comes). The close button shows only in "Lootbox End": each card is seen first.

#include "Engine/UI/UiAnimation.h"

#include <vector>

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Content::Layouts {

struct LootboxRevealElements {
    Engine::UI::Element* panel = nullptr;
    Engine::UI::Image* background = nullptr;
    Engine::UI::Image* backRaysImage = nullptr;
    Engine::UI::Image* backRaysImage2 = nullptr;
    Engine::UI::Image* backLightImage = nullptr;
    Engine::UI::Image* lootboxImage = nullptr;
    Engine::UI::Element* cardHolder = nullptr;
    Engine::UI::Label* itemName = nullptr;
    Engine::UI::Label* itemDescription = nullptr;
    Engine::UI::Label* itemCount = nullptr;
    Engine::UI::Element* allClaimedItemsParent = nullptr;
    Engine::UI::Element* tapArea = nullptr;
    Engine::UI::Button* closeButton = nullptr;
};

// The clips' lengths, seconds.
inline constexpr float LootboxShowSeconds = 0.5f;
inline constexpr float LootboxIdleSeconds = 1.2f;
inline constexpr float LootboxOpenSeconds = 0.7f;
inline constexpr float LootboxClaimSeconds = 0.5f;
inline constexpr float LootboxEndSeconds = 0.5f;

LootboxRevealElements BuildLootboxReveal(Engine::UI::Element& parent);
[[nodiscard]] std::vector<Engine::UI::UiAnimationClip> LootboxClips();

} // namespace Content::Layouts
