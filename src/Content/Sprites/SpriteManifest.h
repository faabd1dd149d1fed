#pragma once
// Sprites drawn as SVG files in assets/sprites/ and rasterised at build time (rsvg-convert), listed
// by name in assets/sprites/manifest.txt. The build embeds the rasterised PNGs, so a sprite is
// found by its manifest name alone: no name, least of all one from the server, is ever joined into
// a file path.

#include "Engine/Platform/Image.h"

#include <optional>
#include <span>
#include <string_view>

namespace Content::Sprites {

// The manifest's names, in its order ("Die 1" to "Die 7", ...).
[[nodiscard]] std::span<const std::string_view> SpriteNames();
// The decoded picture of a manifest name; empty for any other name.
[[nodiscard]] std::optional<Engine::Platform::Image> LoadSprite(std::string_view name);

} // namespace Content::Sprites
