#pragma once
// Pictures by id, kept on the CPU side so that any backend can draw them: the OpenGL renderer
// uploads a picture the first time it is drawn (and again after Update); the headless renderer only
// needs the sizes. Sprites, icons and downloaded pictures are registered here once.

#include "Engine/Platform/Geometry.h"
#include "Engine/Platform/Image.h"

#include <cstdint>
#include <unordered_map>

namespace Engine::Render {

using TextureId = std::uint32_t;
// Draws as plain white: solid colour quads use it.
inline constexpr TextureId NoTexture = 0;
// The glyph atlas of the text layer, synced by the renderer each frame.
inline constexpr TextureId GlyphAtlasTexture = 0xFFFFFFFFu;

class TextureStore {
public:
    TextureId Add(Engine::Platform::Image image);
    // A picture drawn by a camera (Engine/Scene3D's Camera::targetTexture) rather than loaded: it
    // has a size but no pixels on this side; the OpenGL renderer draws into it and shows it
    // wherever the id is used, UI images included.
    TextureId AddRenderTexture(Engine::Platform::Size size);
    [[nodiscard]] bool IsRenderTexture(TextureId id) const;
    // Gives false for an unknown id or a render texture.
    bool Update(TextureId id, Engine::Platform::Image image);
    void Remove(TextureId id);

    // Once a picture is on the graphics card its pixels matter only for uploading it anew. A store
    // that feeds one window renderer lets that renderer drop them after each upload (ReleasePixels);
    // sizes and revisions stay, so layout and re-uploads after Update work as before. Stores that
    // several renderers read, or whose pixels are read back, keep them (the default).
    void SetReleasePixelsOnUpload(bool release) { releasePixelsOnUpload = release; }
    [[nodiscard]] bool ReleasesPixelsOnUpload() const { return releasePixelsOnUpload; }
    void ReleasePixels(TextureId id);

    // An empty picture once its pixels were released.
    [[nodiscard]] const Engine::Platform::Image* Find(TextureId id) const;
    [[nodiscard]] Engine::Platform::Size SizeOf(TextureId id) const;
    // Changes with every Update, so backends know when to upload again.
    [[nodiscard]] std::uint64_t Revision(TextureId id) const;
    [[nodiscard]] std::size_t Count() const { return entries.size(); }

    [[nodiscard]] static TextureStore& Shared();

private:
    struct Entry {
        Engine::Platform::Image image;
        std::uint64_t revision = 0;
        Engine::Platform::Size size; // a render texture's, or a picture's once its pixels are released
        bool renderTexture = false;
    };
    std::unordered_map<TextureId, Entry> entries;
    bool releasePixelsOnUpload = false;
    TextureId nextId = 1;
    std::uint64_t nextRevision = 1;
};

} // namespace Engine::Render
