#pragma once
// The game's sounds, made from oscillators, noise and plucked strings instead of recordings, so
// nothing is downloaded and every build sounds the same (the noise is seeded).
//
// Names: "Shot", "Hit", "Explosion", "EngineLoop" (seamless), "DiceOnRock1" to "DiceOnRock3",
// "Coin", "Click", "TimerWarning", "Whoosh", "Horn", "Chime", "Thud", "MusicLoop" (seamless), "Pop",
// "Rattle", "Fanfare", "Lose", "Sparkle", "Beep", "Zap", "Propeller", "Radio".

#include "Engine/Audio/AudioClip.h"

#include <optional>
#include <span>
#include <string_view>

namespace Content::Sounds {

using Engine::Audio::AudioClip;

[[nodiscard]] std::span<const std::string_view> ClipNames();
// Empty for a name that is not in ClipNames.
[[nodiscard]] std::optional<AudioClip> SynthesizeClip(std::string_view name);

} // namespace Content::Sounds
