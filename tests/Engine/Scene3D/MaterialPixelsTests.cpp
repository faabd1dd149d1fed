// The named material properties the views set, drawn by the OpenGL 3D pass offscreen: each one
// changes the pixels as the views expect.

#include "Engine/Core/Time.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/MeshBuilder.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Engine::Core;
using namespace Engine::Scene3D;
using Engine::Render::Shader;

namespace {

constexpr Engine::Platform::Size Size{64, 64};

std::string Describe(Color32 c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

bool Near(Color32 c, int r, int g, int b, int tolerance = 24)
{
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// A camera at z = -10 looking along +z at the origin, 4 units tall over 64 pixels (16 a unit),
// over black. Skips where the machine has no EGL surfaceless platform.
class MaterialPixels : public Testing::EngineFixture {
protected:
    void SetUp() override
    {
        std::string error;
        context = Engine::Render::OffscreenContext::Create(Size, error);
        if (!context)
            GTEST_SKIP() << "offscreen drawing unavailable: " << error;
        renderer = Engine::Render::CreateGlRenderer(textures, atlas, error);
        ASSERT_TRUE(renderer) << error;
        auto& eye = GameObject::Create("Camera");
        eye.transform().localPosition = {0, 0, -10};
        auto& camera = eye.AddComponent<Camera>();
        camera.orthographicSize = 2;
        camera.backgroundColor = Color::Black();
    }

    MaterialPtr Box(const char* name, Vector3 position, Vector3 size, Color color)
    {
        auto material = Material::Create(name, Shader::Unlit, color);
        auto& object = GameObject::Create(name);
        object.transform().localPosition = position;
        object.AddComponent<MeshRenderer>(Primitives::Box(size), std::vector<MaterialPtr>{material});
        return material;
    }

    Engine::Platform::Image Draw()
    {
        renderer->BeginFrame(Size, Color::Black());
        scene.Render(*renderer, Size);
        renderer->EndFrame();
        return renderer->ReadPixels();
    }

    Engine::Render::TextureStore textures;
    Engine::Text::GlyphAtlas atlas{256};
    std::unique_ptr<Engine::Render::OffscreenContext> context;
    std::unique_ptr<Engine::Render::Renderer> renderer;
    SceneRenderer scene;
};

// A highlighted tile: the overlay colour covers the material's own by its alpha.
TEST_F(MaterialPixels, OverlayColourCoversTheSurfaceByItsAlpha)
{
    auto tile = Box("Tile", {}, {2, 2, 2}, Color::White());
    EXPECT_TRUE(Near(Draw().At(32, 32), 255, 255, 255)) << Describe(Draw().At(32, 32));
    tile->SetColor("_OverlayColor", {1, 0, 0, 1});
    const Color32 covered = Draw().At(32, 32);
    EXPECT_TRUE(Near(covered, 255, 0, 0)) << Describe(covered);
    tile->SetColor("_OverlayColor", {0, 0, 1, 0.5f});
    const Color32 half = Draw().At(32, 32);
    EXPECT_GT(half.b, 200) << Describe(half);
    EXPECT_GT(half.r, 100) << "half of the white stays: " << Describe(half);
}

// The crystal dissolving in: only the part below the cut-off fraction of its height shows.
TEST_F(MaterialPixels, CutOffHeightShowsOnlyTheLowerPart)
{
    auto crystal = Box("Crystal", {}, {2, 2, 2}, Color(0, 1, 0));
    // Rows 16 to 48 hold the box; row 20 near its top, row 44 near its bottom.
    crystal->SetFloat("_CutoffHeight", 0.5f);
    auto image = Draw();
    EXPECT_TRUE(Near(image.At(32, 20), 0, 0, 0)) << "upper half dissolved: " << Describe(image.At(32, 20));
    EXPECT_TRUE(Near(image.At(32, 44), 0, 255, 0)) << Describe(image.At(32, 44));
    crystal->SetFloat("_CutoffHeight", 0.0f);
    EXPECT_TRUE(Near(Draw().At(32, 44), 0, 0, 0)) << "nothing at 0";
    crystal->SetFloat("_CutoffHeight", 1.0f);
    image = Draw();
    EXPECT_TRUE(Near(image.At(32, 20), 0, 255, 0)) << "all of it at 1";
}

// A tank hidden behind a prize box shows as its x-ray colour where it is covered.
TEST_F(MaterialPixels, XRayShowsTheCoveredPartInItsColour)
{
    Box("Box", {0, 0, -2}, {1, 1, 1}, Color::White()); // nearer the camera
    auto tank = Box("Tank", {0, 0, 0}, {3, 1, 1}, Color(1, 0, 0));
    EXPECT_TRUE(Near(Draw().At(32, 32), 255, 255, 255)) << "the box in front hides the tank";
    tank->SetFloat("_XRay", 1);
    tank->SetColor("_XRayColor", {0, 0, 1, 1});
    const auto image = Draw();
    EXPECT_TRUE(Near(image.At(32, 32), 0, 0, 255)) << "the covered part in x-ray colour: " << Describe(image.At(32, 32));
    EXPECT_TRUE(Near(image.At(52, 32), 255, 0, 0)) << "the uncovered part as it is: " << Describe(image.At(52, 32));
}

// The crack decal and the full-screen pass fade in from "_StartTime" over "_Duration".
TEST_F(MaterialPixels, StartTimeFadesTheMaterialInOverItsDuration)
{
    auto crack = Box("Crack", {}, {2, 2, 2}, Color::White());
    crack->blend = Engine::Render::BlendMode::AlphaBlend;
    crack->SetFloat("_Duration", 1);
    Time::time = 10;
    crack->SetFloat("_StartTime", 10.5f); // not begun yet
    EXPECT_TRUE(Near(Draw().At(32, 32), 0, 0, 0)) << Describe(Draw().At(32, 32));
    crack->SetFloat("_StartTime", 9.5f); // half way
    const Color32 half = Draw().At(32, 32);
    EXPECT_GT(half.r, 60);
    EXPECT_LT(half.r, 220) << Describe(half);
    crack->SetFloat("_StartTime", 5); // long done
    EXPECT_TRUE(Near(Draw().At(32, 32), 255, 255, 255)) << Describe(Draw().At(32, 32));
}

// Tracks and shields scroll their texture through the "_MainTex_ST" offset.
TEST_F(MaterialPixels, TextureOffsetScrollsThePicture)
{
    Engine::Platform::Image stripes(2, 1, {255, 0, 0, 255});
    stripes.Set(1, 0, {0, 255, 0, 255});
    auto tracks = Material::Create("Tank Tracks", Shader::Unlit, Color::White());
    tracks->SetMainTexture(textures.Add(stripes));
    GameObject::Create("Tracks").AddComponent<MeshRenderer>(Primitives::Quad({2, 2}), std::vector<MaterialPtr>{tracks});
    // The quad spans columns 16 to 48; column 24 samples u = 0.25 (red), 40 u = 0.75 (green).
    auto image = Draw();
    EXPECT_TRUE(Near(image.At(24, 32), 255, 0, 0)) << Describe(image.At(24, 32));
    EXPECT_TRUE(Near(image.At(40, 32), 0, 255, 0)) << Describe(image.At(40, 32));
    tracks->SetTextureOffset("_MainTex", {0.5f, 0});
    image = Draw();
    EXPECT_TRUE(Near(image.At(24, 32), 0, 255, 0)) << "scrolled by half: " << Describe(image.At(24, 32));
}

// A die to tap glows round its silhouette in its outline colour, pulsing when flashing.
TEST_F(MaterialPixels, OutlineColourGlowsAtTheSilhouetteAndFlashes)
{
    auto die = Material::Create("Dice", Shader::Unlit, Color(0.2f, 0.2f, 0.2f));
    GameObject::Create("Die").AddComponent<MeshRenderer>(Primitives::Sphere(1.5f, 16, 32), std::vector<MaterialPtr>{die});
    // 1.5 units is 24 pixels: column 55 lies just inside the rim, the centre faces the camera.
    const Color32 plainRim = Draw().At(55, 32);
    die->SetColor("_OutlineColor", {1, 1, 0, 1});
    auto image = Draw();
    EXPECT_GT(image.At(55, 32).r, plainRim.r + 60) << Describe(image.At(55, 32));
    EXPECT_TRUE(Near(image.At(32, 32), 51, 51, 51)) << "the middle keeps its colour: " << Describe(image.At(32, 32));

    die->SetFloat("_OutlineFlashing", 1);
    int dimmest = 255;
    int brightest = 0;
    for (const double t : {0.0, 0.22, 0.45, 0.67}) {
        Time::time = t;
        const int r = Draw().At(55, 32).r;
        dimmest = std::min(dimmest, r);
        brightest = std::max(brightest, r);
    }
    EXPECT_GT(brightest - dimmest, 30) << "the glow pulses with time";
}

} // namespace
