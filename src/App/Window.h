#pragma once
// The client's window with its OpenGL renderer, as every windowed mode opens it.

#include "Engine/Platform/Platform.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Text/GlyphAtlas.h"

#include <memory>
#include <optional>

namespace App {

struct Window {
    std::unique_ptr<Engine::Platform::Platform> platform;
    std::unique_ptr<Engine::Render::Renderer> renderer;
};

// Opens the window and its renderer on the shared texture store; says why on stderr and gives
// nothing when either cannot be had.
[[nodiscard]] std::optional<Window> OpenWindow(Engine::Text::GlyphAtlas& atlas);

} // namespace App
