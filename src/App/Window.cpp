#include "App/Window.h"

#include "Engine/Render/TextureStore.h"

#include <cstdio>
#include <string>

namespace App {

std::optional<Window> OpenWindow(Engine::Text::GlyphAtlas& atlas)
{
    std::string error;
    Window window;
    window.platform = Engine::Platform::CreateSdlPlatform(Engine::Platform::WindowOptions{}, error);
    if (!window.platform) {
        std::fprintf(stderr, "tankdice: no window: %s\n", error.c_str());
        return std::nullopt;
    }
    // The window's renderer is the one reader of the shared pictures' pixels: once a picture is
    // on the card, a second copy in memory only costs.
    Engine::Render::TextureStore::Shared().SetReleasePixelsOnUpload(true);
    window.renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    if (!window.renderer) {
        std::fprintf(stderr, "tankdice: no renderer: %s\n", error.c_str());
        return std::nullopt;
    }
    return window;
}

} // namespace App
