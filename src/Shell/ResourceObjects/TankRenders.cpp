/*
 * Looks a name up in the embedded picture table and, on its first request, decodes the PNG into
 * the shared texture store. Later requests return the stored sprite with the same texture.
 */
#include "Shell/ResourceObjects/TankRenders.h"

#include "Engine/Platform/Image.h"
#include "Engine/Render/TextureStore.h"

#include <algorithm>
#include <map>
#include <string>

namespace ResourceObjects {

std::optional<Engine::UI::Sprite> FindRenderedPicture(std::string_view name)
{
    const auto pictures = RenderedPictures();
    const auto it = std::find_if(pictures.begin(), pictures.end(), [name](const RenderedPicture& p) { return p.name == name; });
    if (it == pictures.end())
        return std::nullopt;
    // Keyed by the table's own names only, so the map never grows past it.
    static std::map<std::string_view, std::optional<Engine::UI::Sprite>> decoded;
    if (auto found = decoded.find(it->name); found != decoded.end())
        return found->second;
    std::optional<Engine::UI::Sprite> sprite;
    Engine::Platform::Image image = Engine::Platform::DecodePng({it->png, it->size});
    if (!image.Empty()) {
        Engine::UI::Sprite made;
        // The size must be read before the image is moved into the store.
        made.size = {static_cast<float>(image.Width()), static_cast<float>(image.Height())};
        made.texture = Engine::Render::TextureStore::Shared().Add(std::move(image));
        sprite = made;
    }
    // A failed decode is stored too, as an empty optional, so a bad picture is decoded only once.
    decoded.emplace(it->name, sprite);
    return sprite;
}

} // namespace ResourceObjects
