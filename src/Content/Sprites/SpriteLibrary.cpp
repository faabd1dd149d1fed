#include "Content/Sprites/SpriteLibrary.h"

#include "Content/Sprites/SpriteManifest.h"
#include "Engine/Render/TextureStore.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace Content::Sprites {

namespace {

// Manifest names already decoded, with their sprite; a name that failed to decode is kept as
// empty so it is not decoded again.
std::map<std::string, std::optional<Engine::UI::Sprite>, std::less<>>& Found()
{
    static std::map<std::string, std::optional<Engine::UI::Sprite>, std::less<>> found;
    return found;
}

} // namespace

std::optional<Engine::UI::Sprite> FindSprite(std::string_view name)
{
    auto& found = Found();
    if (auto it = found.find(name); it != found.end())
        return it->second;
    std::optional<Engine::UI::Sprite> sprite;
    if (auto image = LoadSprite(name)) {
        Engine::UI::Sprite made;
        made.size = {static_cast<float>(image->Width()), static_cast<float>(image->Height())};
        made.texture = Engine::Render::TextureStore::Shared().Add(std::move(*image));
        sprite = made;
    }
    // Only manifest names are remembered: a stranger name must not grow the map.
    const auto names = SpriteNames();
    if (std::find(names.begin(), names.end(), name) != names.end())
        found.emplace(std::string(name), sprite);
    return sprite;
}

std::vector<Engine::UI::Sprite> FindFrames(std::string_view name)
{
    std::vector<Engine::UI::Sprite> frames;
    for (int k = 1;; ++k) {
        auto frame = FindSprite(std::string(name) + " " + std::to_string(k));
        if (!frame)
            return frames;
        frames.push_back(*frame);
    }
}

std::span<const StickerLook> StickerLooks()
{
    static constexpr std::array<StickerLook, 3> looks{{{"star", 8}, {"sad", 6}, {"cry", 8}}};
    return looks;
}

} // namespace Content::Sprites
