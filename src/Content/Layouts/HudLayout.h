#pragma once
// The heads-up display's document: the element names and kinds the display looks up, its sizes
// (race-bar segments of 160 units, the timer fill of 359 units) and its style sheet, over a 1080 ×
// 1920 reference panel.
//
// The tree, by name (kinds in brackets where not a plain element):
//   GameUI
//     ProfilesArea / Profiles / Profile 1..4: Outline, Avatar, NameBackground / Name [label],
//         HealthBar (TankIcon, then six bars), Gems (Icon, Count [label], Multiplier [label]),
//         ChatBox (Text [label], Image)
//     Header: ProgressBar (Bars / Segment 1..5 / Mask / Fill, then Pointer 1..4 / Color),
//         SettingsButton [button]
//     SettingsMenu: SfxSlider [slider], MusicSlider [slider], CMButtons (Off, On [buttons]),
//         SkipTutorialButton [button]
//     TankSelection / Panel (Title [label], Cards / Card 1..3 [buttons] / Preview / Background / Image)
//     Footer: SkipButton [button], BottomPanel (PatternMask / Pattern, SelfProfile (Gems / Count,
//         Multiplier, Health / HealthBar, ChatBox / Text), Timer (Bar / Fill / FillImage, Text),
//         TankPreviewFrame / Noise, ChatButton [button], ChatMenu)
//
// Six health bars per seat: a tank can hold one more than its base health of four.

#include "Engine/Render/TextureStore.h"
#include "Engine/UI/Element.h"

#include <array>
#include <string>
#include <vector>

namespace Content::Layouts {

inline constexpr int HudHealthBarCount = 6;
// The footer's height in panel units: the card hand stands on it.
inline constexpr float HudFooterHeight = 400;

struct HudSticker {
    std::string name;
    std::vector<Engine::UI::Sprite> frames;
    int framesPerSecond = 8;
};

// The display's pictures, registered in a texture store.
struct HudArt {
    Engine::UI::Sprite solid;   // white, for tinted fills
    Engine::UI::Sprite frame;   // the seat card's outline
    Engine::UI::Sprite pattern; // the footer's drifting pattern (tiled)
    Engine::UI::Sprite gem;
    std::vector<Engine::UI::Sprite> avatars;
    std::vector<Engine::UI::Sprite> noiseFrames;
    // Index 0 regular tank, 1 fast tank, 2 big tank.
    std::array<Engine::UI::Sprite, 3> tankIcons;
    // [type][colour]: type in piece order (regular, big, fast), colour red, blue, green, yellow.
    std::array<std::array<Engine::UI::Sprite, 4>, 3> tankRenders;
    std::vector<HudSticker> stickers; // "star", "sad", "cry"
};

[[nodiscard]] HudArt MakeHudArt(Engine::Render::TextureStore& textures);

// Builds the display under `root` and gives its top element ("GameUI").
Engine::UI::Element& BuildHud(Engine::UI::Element& root, const HudArt& art);

} // namespace Content::Layouts
