/*
 * Opens a real window, renders one frame of a small 3D scene with a UI rectangle over it, and
 * reads the pixels back. The camera, light and box are game objects that the scene renderer finds
 * by itself; the test hands it only the renderer and the drawable size. Both passes share one
 * frame, and the order of the calls decides which one ends up on top.
 */
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/Light.h"
#include "Engine/Scene3D/MeshBuilder.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine::Core;
using namespace Engine::Scene3D;

namespace {

class WindowScene : public Testing::EngineFixture {};

// The 3D pass in the window backend: into the window's own framebuffer, under a UI quad.
TEST_F(WindowScene, DrawsTheBoardIntoTheWindowUnderTheUi)
{
    // SDL reads the variable when video starts, so it is set before the platform exists. The last
    // argument 0 keeps a driver the caller has already chosen.
    if (const char* headless = std::getenv("TANKDICE_HEADLESS"); headless != nullptr && *headless == '1')
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    Engine::Platform::WindowOptions options;
    options.Width = 160;
    options.Height = 240;
    auto platform = Engine::Platform::CreateSdlPlatform(options, error);
    if (!platform)
        GTEST_SKIP() << "no window backend here: " << error;
    // Locals are destroyed in reverse order: the renderer goes before the store and atlas it was
    // made with, and the platform last.
    Engine::Render::TextureStore textures;
    Engine::Text::GlyphAtlas atlas(256);
    auto renderer = Engine::Render::CreateGlRenderer(textures, atlas, error);
    ASSERT_TRUE(renderer) << error;

    auto& eye = GameObject::Create("Camera");
    eye.transform().localPosition = {0, 10, 0};
    eye.transform().localRotation = Quaternion::Euler(90, 0, 0);
    auto& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 2;
    camera.backgroundColor = {0, 0, 1, 1};
    GameObject::Create("Sun").AddComponent<Light>().transform().localRotation = Quaternion::Euler(90, 0, 0);
    GameObject::Create("Box").AddComponent<MeshRenderer>(Primitives::Box({1, 1, 1}),
                                                         std::vector<MaterialPtr>{Material::Create("Red", Engine::Render::Shader::Unlit, Color(1, 0, 0))});
    std::vector<Engine::Platform::InputEvent> events;
    platform->PollEvents(events);
    // The samples below follow this size, which may differ from the 160 by 240 asked for on a
    // scaled display.
    const auto size = platform->DrawableSize();

    SceneRenderer scene;
    renderer->BeginFrame(size, Color::Black());
    scene.Render(*renderer, size);
    Engine::Render::DrawList ui;
    ui.AddRect({0, 0, 10, 10}, Color(0, 1, 0));
    renderer->Draw(ui);
    renderer->EndFrame();
    // Read before Present, because the contents of the back buffer are undefined after a swap.
    const auto image = renderer->ReadPixels();
    platform->Present();
    ASSERT_EQ(image.Width(), size.width);
    const Color32 middle = image.At(size.width / 2, size.height / 2);
    EXPECT_GT(middle.r, 240);
    EXPECT_LT(middle.b, 20);
    const Color32 corner = image.At(size.width - 3, size.height - 3);
    EXPECT_GT(corner.b, 240) << "the camera's background";
    // (4, 4) lies inside the 10 by 10 rectangle only if the image and the UI count from the same
    // corner.
    const Color32 overlay = image.At(4, 4);
    EXPECT_GT(overlay.g, 240) << "the UI over the board";
}

} // namespace
