#pragma once
// A picture file's bytes made into a texture of the store in one step, for pictures that arrive at
// run time (downloads, cached files). A failed decode is a failure with its reason, and adds
// nothing to the store.

#include "Engine/Render/TextureStore.h"

#include <cstdint>
#include <span>
#include <string>

namespace Engine::Render {

struct PictureTexture {
    TextureId Texture = NoTexture;
    Engine::Platform::Size Size;
    std::string Failure; // empty on success
    explicit operator bool() const { return Failure.empty(); }
};

[[nodiscard]] PictureTexture DecodePngTexture(std::span<const std::uint8_t> bytes, TextureStore& store = TextureStore::Shared());

} // namespace Engine::Render
