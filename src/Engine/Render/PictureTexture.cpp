/*
 * Decodes PNG bytes and hands the picture to the store, returning early with the reason when
 * decoding fails.
 */
#include "Engine/Render/PictureTexture.h"

namespace Engine::Render {

PictureTexture DecodePngTexture(std::span<const std::uint8_t> bytes, TextureStore& store)
{
    Engine::Platform::PngDecode decoded = Engine::Platform::TryDecodePng(bytes);
    if (!decoded)
        return {NoTexture, {}, std::move(decoded.Failure)};
    // Read before the picture is moved into the store.
    const Engine::Platform::Size size{decoded.Picture.Width(), decoded.Picture.Height()};
    return {store.Add(std::move(decoded.Picture)), size, {}};
}

} // namespace Engine::Render
