#pragma once
// The picture the match window would show now: the board through its camera, every live canvas
// over it in sort order.

#include "Engine/Platform/Image.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Match/ScreenCanvas.h"
#include "Support/ThirdPartyAllocations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Testing {

// An offscreen drawing context, or none (with the reason in `error`) where EGL surfaceless is
// unavailable; the driver's own allocations are not counted against the test.
inline std::unique_ptr<Engine::Render::OffscreenContext> OpenOffscreen(Engine::Platform::Size size, std::string& error)
{
    ThirdPartyAllocations driver;
    return Engine::Render::OffscreenContext::Create(size, error);
}

inline Engine::Platform::Image DrawScene(Engine::Scene3D::SceneRenderer& scene, Engine::Render::Renderer& renderer,
                                         Engine::Text::GlyphAtlas& atlas, Engine::Platform::Size size)
{
    Engine::Render::DrawList list;
    for (auto* canvas : Match::ScreenCanvas::All()) {
        canvas->Document().SetScreen(size);
        canvas->Document().Update();
        canvas->Document().Paint(list, atlas);
    }
    renderer.BeginFrame(size, Engine::Core::Color::Black());
    scene.Render(renderer, size);
    renderer.Draw(list);
    renderer.EndFrame();
    return renderer.ReadPixels();
}

// Saves pictures of the scene under test-output/ where offscreen drawing is available, and does
// nothing where it is not: for tests whose pictures are to be looked at, not compared.
class Photographer {
public:
    explicit Photographer(Engine::Platform::Size size) : size(size)
    {
        std::string error;
        context = OpenOffscreen(size, error);
        if (context)
            renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    }
    void Shoot(const std::string& name)
    {
        if (!renderer)
            return;
        const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
        std::filesystem::create_directories(folder);
        EXPECT_EQ(Engine::Platform::WritePng(DrawScene(scene, *renderer, atlas, size), folder / name), "") << name;
    }

private:
    Engine::Platform::Size size;
    std::unique_ptr<Engine::Render::OffscreenContext> context;
    Engine::Text::GlyphAtlas atlas;
    std::unique_ptr<Engine::Render::Renderer> renderer;
    Engine::Scene3D::SceneRenderer scene;
};

} // namespace Testing
