#include "Content/Galleries/BoardGallery.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene3D/FullScreenPass.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "GameCore/Shared/LevelManager.h"
#include "Support/EngineFixture.h"
#include "Support/PixelProbes.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine::Core;
using namespace Content::Galleries;
using namespace Content::Models;
using namespace Engine::Scene3D;

namespace {

BoardGalleryOptions FromLevel(std::size_t index)
{
    return BoardGalleryOptionsFor(GameCore::Shared::LevelManager::Levels().at(index));
}

class BoardGalleryTest : public Testing::EngineFixture {
protected:
    // An offscreen OpenGL target of the gallery's size; false (and a reason) without EGL.
    bool OpenOffscreen()
    {
        context = Engine::Render::OffscreenContext::Create(size, error);
        if (!context)
            return false;
        renderer = Engine::Render::CreateGlRenderer(textures, atlas, error);
        return renderer != nullptr;
    }

    void Draw(SceneRenderer& scene)
    {
        renderer->BeginFrame(size, Color::Black());
        scene.Render(*renderer, size);
        renderer->EndFrame();
    }

    const Engine::Platform::Size size{540, 960};
    std::string error;
    std::unique_ptr<Engine::Render::OffscreenContext> context;
    Engine::Render::TextureStore textures;
    Engine::Text::GlyphAtlas atlas;
    std::unique_ptr<Engine::Render::Renderer> renderer;
};

// The thrower's rotations that put each face up (face v by _diceRotations[v - 1]) agree with the
// die model's pips.
TEST(DieFaces, TheThrowersRotationsPutEachValueUp)
{
    const Vector3 rotations[] = {{0, 0, 0}, {0, 0, 90}, {-90, 0, 0}, {90, 0, 0}, {0, 0, -90}, {0, 0, 180}};
    for (int value = 1; value <= 6; ++value)
        EXPECT_EQ(DieFaceUp(Quaternion::Euler(rotations[value - 1])), value);
    // Turning about the vertical keeps the face.
    EXPECT_EQ(DieFaceUp(Quaternion::Euler(0, 70, 0) * Quaternion::Euler(rotations[2])), 3);
}

TEST_F(BoardGalleryTest, BuildsTheLevelsTrackWithTanksAndThrownDiceHeadless)
{
    const auto options = FromLevel(0);
    Engine::Render::TextureStore textures;
    ModelLibrary library(textures);
    const BoardGallery gallery = BuildBoardGallery(library, options);

    ASSERT_EQ(gallery.tiles.size(), options.tiles.size());
    for (std::size_t i = 0; i < options.tiles.size(); ++i) {
        const Vector3 p = gallery.tiles[i]->transform().GetPosition();
        EXPECT_EQ(p.x, static_cast<float>(options.tiles[i].x));
        EXPECT_EQ(p.z, static_cast<float>(options.tiles[i].y));
    }
    // A straight tile shows its edges towards both neighbours and has no pillar; a corner has one.
    const auto isCorner = [&](std::size_t i) {
        const auto n = options.tiles.size();
        const auto a = options.tiles[(i + n - 1) % n], b = options.tiles[i], c = options.tiles[(i + 1) % n];
        return !(b.x - a.x == c.x - b.x && b.y - a.y == c.y - b.y);
    };
    for (std::size_t i = 0; i < gallery.tiles.size(); ++i) {
        int edges = 0;
        for (const char* edge : {"Edge Left", "Edge Right", "Edge Down", "Edge Up"})
            edges += gallery.tiles[i]->FindChild(edge)->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(edges, 2) << "tile " << i;
        EXPECT_EQ(gallery.tiles[i]->FindChild("Pillar") != nullptr, isCorner(i)) << "tile " << i;
    }

    // The dice came to rest under physics and show a face each.
    EXPECT_LT(gallery.physicsSteps, 1000);
    for (const int value : gallery.diceValues) {
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 6);
    }
    for (std::size_t seat = 0; seat < 4; ++seat)
        ASSERT_NE(gallery.tanks[seat], nullptr);

    // A second throw of the same gallery lands the same way.
    World::Main().Reset();
    const BoardGallery again = BuildBoardGallery(library, options);
    EXPECT_EQ(again.diceValues, gallery.diceValues);
    EXPECT_EQ(again.physicsSteps, gallery.physicsSteps);

    Engine::Render::NullRenderer backend;
    SceneRenderer scene;
    Frames(2);
    scene.Render(backend, options.screen);
    EXPECT_GT(backend.SceneMeshesDrawn(), 200u);
    EXPECT_GT(backend.SceneQuadsDrawn(), 40u);
}

bool Dominated(Color32 c, int seat)
{
    switch (seat) {
    case 0: return c.r > c.g + 40 && c.r > c.b + 40;
    case 1: return c.b > c.r + 40 && c.b > c.g + 10;
    case 2: return c.g > c.r + 40 && c.g > c.b + 40;
    default: return c.r > c.b + 60 && c.g > c.b + 30;
    }
}

// Somewhere within a few pixels of (x, y) the colour passes.
template <class Test>
bool Near(const Engine::Platform::Image& image, int x, int y, int reach, Test test)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (test(image.At(x + dx, y + dy)))
                return true;
    return false;
}

TEST_F(BoardGalleryTest, RendersTheBoardToAPng)
{
    if (!OpenOffscreen())
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    ModelLibrary library(textures);
    auto options = FromLevel(0);
    options.screen = size;
    const BoardGallery gallery = BuildBoardGallery(library, options);
    Frames(3);

    // The board, and over it the heads-up display's frame showing the portrait camera's picture.
    SceneRenderer scene;
    renderer->BeginFrame(size, Color::Black());
    scene.Render(*renderer, size);
    Engine::Render::DrawList ui;
    Engine::Render::Quad frame;
    frame.rect = {16, 16, 150, 150};
    frame.color = Color(0.1f, 0.12f, 0.16f, 0.75f);
    frame.cornerRadius = 18;
    ui.Add(frame);
    Engine::Render::Quad portrait;
    portrait.rect = {21, 21, 140, 140};
    portrait.texture = gallery.portrait.id;
    portrait.cornerRadius = 14;
    ui.Add(portrait);
    renderer->Draw(ui);
    renderer->EndFrame();
    const auto image = renderer->ReadPixels();
    ASSERT_EQ(image.Width(), size.width);
    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    ASSERT_EQ(Engine::Render::SaveScreenshot(*renderer, folder / "board-gallery.png"), "");

    // Not blank: many colours across the picture.
    EXPECT_GT(Testing::DistinctColours(image), 400u);

    // Each tank shows in its seat's colour where the camera puts it.
    for (int seat = 0; seat < 4; ++seat) {
        const Vector3 body = gallery.tanks[static_cast<std::size_t>(seat)]->transform().TransformPoint({0, 0.2f, 0});
        const Vector3 screen = gallery.camera->WorldToScreenPoint(body);
        const int x = static_cast<int>(screen.x);
        const int y = size.height - 1 - static_cast<int>(screen.y);
        EXPECT_TRUE(Near(image, x, y, 4, [seat](Color32 c) { return Dominated(c, seat); }))
            << "seat " << seat << " at " << x << "," << y;
    }
    // The portrait frame holds the red tank.
    int red = 0;
    for (int y = 21; y < 161; ++y)
        for (int x = 21; x < 161; ++x)
            red += Dominated(image.At(x, y), 0) ? 1 : 0;
    EXPECT_GT(red, 800) << "the portrait camera's picture is shown by the 2D pass";

    // A close look at the shot and its blast.
    auto& rig = *gallery.camera->transform().Parent();
    rig.localPosition = gallery.root->FindChild("Blast Light")->transform().GetPosition() + Vector3{-0.6f, -0.6f, -0.6f};
    gallery.camera->transform().localPosition = {0, 0, -30};
    gallery.camera->orthographicSize = 2.4f;
    Draw(scene);
    ASSERT_EQ(Engine::Render::SaveScreenshot(*renderer, folder / "board-gallery-closeup.png"), "");

    // The black-and-white pass at its start: no colour left anywhere.
    auto* pass = gallery.camera->gameObject().GetComponent<FullScreenPass>();
    ASSERT_NE(pass, nullptr);
    pass->material->SetFloat("_StartTime", static_cast<float>(Time::time) + 1);
    Draw(scene);
    const auto grey = renderer->ReadPixels();
    int coloured = 0;
    for (int y = 0; y < size.height; y += 7)
        for (int x = 0; x < size.width; x += 7) {
            const Color32 c = grey.At(x, y);
            coloured += (std::abs(c.r - c.g) > 3 || std::abs(c.g - c.b) > 3) ? 1 : 0;
        }
    EXPECT_EQ(coloured, 0);
}

// The ice palette, on another level: rendered for a person to look at.
TEST_F(BoardGalleryTest, RendersAnIceBoardToAPng)
{
    if (!OpenOffscreen())
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    ModelLibrary library(textures);
    auto options = FromLevel(1);
    options.environment = Environment::Ice;
    options.screen = size;
    const BoardGallery gallery = BuildBoardGallery(library, options);
    Frames(2);
    SceneRenderer scene;
    Draw(scene);
    const auto image = renderer->ReadPixels();
    // Snow, not sand: the ground at the picture's bottom is bluish white.
    const Color32 ground = image.At(size.width / 2, size.height - 20);
    EXPECT_GT(ground.b, 200);
    EXPECT_GE(ground.b, ground.r);
    ASSERT_EQ(Engine::Render::SaveScreenshot(*renderer, std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR) / "board-gallery-ice.png"), "");
}

} // namespace
