#pragma once
// The sound tag tables of the two app-wide sound players: each tag names the interchangeable clips
// (ClipLibrary names) one of which is played at random, and the tag's own volume factor.
//
// The match player's table holds every tag the game scene plays, the board effects' tags
// (SceneLayout.h) included; the menu player's the menus' tags. Several tags may share a clip.

#include <span>
#include <string_view>

namespace Content::Sounds {

struct SoundTagRecord {
    std::string_view tag;
    std::span<const std::string_view> clips;
    float volume = 1;
};

// The match player's table ("DiceRollButtonEnabled for Player0" to "...Player3", "DiceRoll",
// "TurnChanged", "TankMove", "TankShoot", the effects' tags and the rest).
[[nodiscard]] std::span<const SoundTagRecord> MatchSoundTags();
// The menu player's table ("Click", "CoinSpend", "LootboxOpen", "LootboxClaim", "CoinClaim").
[[nodiscard]] std::span<const SoundTagRecord> MenuSoundTags();

} // namespace Content::Sounds
