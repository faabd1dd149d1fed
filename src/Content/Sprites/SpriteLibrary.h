#pragma once
// The game's own pictures as UI sprites, found by their manifest name (assets/sprites/manifest.txt)
// and nothing else: a name from the server or a record is compared with the manifest, never joined
// into a path, so "../x" or "/etc/passwd" simply names no picture.
//
// The first lookup of a name decodes its embedded PNG and adds it to the shared texture store; the
// sprite is kept for the run, so later lookups are a map search. Main thread only.
//
// Names used by the game (the manifest lists them all):
//   "Avatars/<name>"                         avatars; "Avatars/Default" is the fallback
//   "Coin Shop/<name>"                       coin-shop pictures; "Coin Shop/Coin Stack" the fallback
//   "Lootboxes/<N>/<N> Opened", "... Closed" lootboxes (Common, Rare, Legendary, Tutorial)
//   "Lootboxes/Rays", "Lootboxes/Glow"      the reveal's rays and back light (white, tinted)
//   "Lootboxes/Pattern"                      the reveal's background tile (repeats)
//   "Cards/Icons/<CardId name>"              card icons (MineDrop, InstantHealth, ...)
//   "Cards/Body <CardType name>"             card bodies (Damage, Health, Utility)
//   "Tank Icons/<PieceType name>"            the seat card's tank icon (RegularTank, FastTank, BigTank)
//   "Icons/Trophy"                           a leaderboard row's score
//   "Features/<name>"                        what a level-up unlocks (Shop, Challenge)
//   "Stickers/<name> <k>"                    chat sticker frames from 1 (star, sad, cry)
//   "No Signal/Noise <k>"                    frames of the no-signal screen from 1
//   "Tank Renders/<PieceType name> <PlayerColor name>"  each tank type in each seat colour (12);
//                                            SVG stand-ins: the shell shows the pictures the build
//                                            draws from the tank models (Shell/ResourceObjects/TankRenders.h)

#include "Engine/UI/Style.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Content::Sprites {

// The sprite of a manifest name; empty for any other name.
[[nodiscard]] std::optional<Engine::UI::Sprite> FindSprite(std::string_view name);

// The frames "<name> 1", "<name> 2", ... up to the first number the manifest lacks (empty when it
// has no "<name> 1").
[[nodiscard]] std::vector<Engine::UI::Sprite> FindFrames(std::string_view name);

// The frame names and speeds of the chat stickers, in the order the chat offers them.
struct StickerLook {
    std::string_view name; // a chat item "s_" + name shows it
    int framesPerSecond;
};
[[nodiscard]] std::span<const StickerLook> StickerLooks();

} // namespace Content::Sprites
