#include "Content/Sprites/SpriteManifest.h"

namespace Content::Sprites {

std::span<const std::string_view> SpriteNames() { return {}; }

std::optional<Engine::Platform::Image> LoadSprite(std::string_view) { return std::nullopt; }

} // namespace Content::Sprites
