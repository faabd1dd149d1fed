#pragma once
// The rasterised sprites compiled into the build (internal to Content/Sprites): written by
// cmake/EmbedSprites.cmake from assets/sprites/manifest.txt.

#include <cstddef>
#include <span>
#include <string_view>

namespace Content::Sprites {

struct EmbeddedSprite {
    std::string_view name;
    const unsigned char* png;
    std::size_t size;
};

// In the manifest's order.
[[nodiscard]] std::span<const EmbeddedSprite> EmbeddedSprites();

} // namespace Content::Sprites
