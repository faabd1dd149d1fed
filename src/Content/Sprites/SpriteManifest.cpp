/*
 * Answers name queries from the embedded sprite table: one function lists the names, the other
 * searches the same table and decodes the matching PNG on every call, keeping no cache.
 */
#include "Content/Sprites/SpriteManifest.h"

#include "Content/Sprites/EmbeddedSprites.h"

#include <algorithm>
#include <vector>

namespace Content::Sprites {

std::span<const std::string_view> SpriteNames()
{
    // Built on the first call and then kept, so the returned span stays valid.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const EmbeddedSprite& sprite : EmbeddedSprites())
            list.push_back(sprite.name);
        return list;
    }();
    return names;
}

std::optional<Engine::Platform::Image> LoadSprite(std::string_view name)
{
    const auto sprites = EmbeddedSprites();
    const auto it = std::find_if(sprites.begin(), sprites.end(), [name](const EmbeddedSprite& s) { return s.name == name; });
    if (it == sprites.end())
        return std::nullopt;
    Engine::Platform::Image image = Engine::Platform::DecodePng({it->png, it->size});
    // A failed decode gives the same empty result as an unknown name.
    if (image.Empty())
        return std::nullopt;
    return image;
}

} // namespace Content::Sprites
