// The board of a real level as the match start puts it up, drawn offscreen for a person to look
// at: tiles with edges, pillars and corner marks, decoratives, prize boxes, the crystal, a mine,
// four tanks in their seats' colours and a highlighted tile.

#include "Content/SceneLayout.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/Light.h"
#include "Engine/Scene3D/RenderSettings.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Scene3D/Screen.h"
#include "Engine/Text/GlyphAtlas.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Views/SceneFixture.h"
#include "Support/PixelProbes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Vector3;
using GameCore::Shared::PieceType;
using namespace GameCore::Shared::DTO;

class BoardScreenshotTest : public Testing::SceneFixture {
protected:
    // The level's prizes and mines on their tiles, as the match start places them (tile 0 none).
    void PlacePrizesAndTraps(const LevelData& level)
    {
        // A tile's position in the list and its Index are separate values: prizes and traps are
        // matched by Index, while Tile() is asked by position. Each inner loop stops at its first
        // match, so a tile gets at most one prize and at most one mine, though it may get one of
        // each.
        for (std::size_t t = 1; t < level.Tiles.size(); ++t) {
            const int index = level.Tiles[t].Index;
            for (const PrizeData& prize : level.Prizes)
                if (prize.Index == index) {
                    if (prize.Type == GameCore::Shared::PrizeType::Crystal)
                        Tile(static_cast<int>(t)).LoadCrystal(prize.Id, GameCore::Shared::GameSettings::Instance().CrystalStartingCharge);
                    else
                        Tile(static_cast<int>(t)).LoadPrizeBox(prize.Id);
                    break;
                }
            for (const TrapData& trap : level.Traps)
                if (trap.Index == index) {
                    Tile(static_cast<int>(t)).LoadLandMine(trap);
                    break;
                }
        }
    }

    // Builds the camera rig from its template, hands it to a camera manager and frames the board.
    // The tiles must already be up, so call it after StartMatch.
    Engine::Scene3D::Camera& MountCamera()
    {
        GameObject& rig = Engine::Core::Templates::Instantiate(Content::SceneLayout::CameraRig);
        auto* camera = rig.FindChild(Content::SceneLayout::MainCamera)->GetComponent<Engine::Scene3D::Camera>();
        GameObject& holder = GameObject::Create("Camera Manager");
        // The holder stays inactive until both references are set, so that nothing run on
        // activation finds them null.
        holder.SetActive(false);
        auto& manager = holder.AddComponent<Managers::CameraManager>();
        manager.cameraHolder = &rig;
        manager.thisCamera = camera;
        holder.SetActive(true);
        Managers::CameraManager::FitCameraToTiles();
        return *camera;
    }

    static void Light()
    {
        // The ambient colours are static settings rather than part of a scene object; the sun
        // below is an object in the world.
        Engine::Scene3D::RenderSettings::ambientSkyColor = Color(0.62f, 0.64f, 0.74f);
        Engine::Scene3D::RenderSettings::ambientGroundColor = Color(0.56f, 0.46f, 0.36f);
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetRotation(Quaternion::Euler(52, -28, 0));
        auto& light = sun.AddComponent<Engine::Scene3D::Light>();
        light.color = Color(1.0f, 0.95f, 0.86f);
        light.intensity = 1.05f;
        light.shadowStrength = 0.5f;
    }
};

TEST_F(BoardScreenshotTest, HeavenlyFishAfterThePopIn)
{
    const Engine::Platform::Size size{540, 960};
    std::string error;
    auto context = Engine::Render::OffscreenContext::Create(size, error);
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    Engine::Render::TextureStore& textures = Engine::Render::TextureStore::Shared();
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(textures, atlas, error);
    ASSERT_NE(renderer, nullptr) << error;
    // The screen gets the same size as the picture before the camera is mounted, so that the
    // points from WorldToScreenPoint can be used as pixel positions further down.
    Engine::Scene3D::Screen::width = size.width;
    Engine::Scene3D::Screen::height = size.height;

    const GameData data = StartData("Heavenly Fish");
    const float popIn = StartMatch(data);
    PlacePrizesAndTraps(data.Level);
    const int n = Managers::ObjectManager::Tiles().Count();
    const int start = data.Level.StartingTile;
    const std::array<PieceType, 4> types{PieceType::RegularTank, PieceType::BigTank, PieceType::FastTank, PieceType::RegularTank};
    std::array<Views::TankView*, 4> tanks{};
    for (int seat = 0; seat < 4; ++seat)
        tanks[static_cast<std::size_t>(seat)] = &SpawnTank(seat, (start + seat * (n / 4) + (seat == 0 ? 0 : 1)) % n, types[static_cast<std::size_t>(seat)]);
    // The lit tile is four ahead of the first tank, wrapping round the end of the track in the
    // same way.
    Tile((tanks[0]->Index() + 4) % n).Highlight(true, *seats[0], 4);
    Light();
    Engine::Scene3D::Camera& camera = MountCamera();
    Frame();
    // The pop-in time is turned into frames at 60 a second, with 40 more to spare: 1.5 s would
    // give 90 + 40 = 130 frames. Drawn earlier, the board could still be growing.
    Frames(static_cast<int>(popIn * 60) + 40);

    Engine::Scene3D::SceneRenderer scene;
    renderer->BeginFrame(size, Color::Black());
    scene.Render(*renderer, size);
    renderer->EndFrame();
    const auto image = renderer->ReadPixels();
    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(folder);
    ASSERT_EQ(Engine::Render::SaveScreenshot(*renderer, folder / "board-views-heavenly-fish.png"), "");
    // A blank or nearly empty picture has only a handful of colours, so a high count shows that a
    // shaded scene was really drawn.
    EXPECT_GT(Testing::DistinctColours(image), 400u);

    // Each tank shows in its seat's colour where the camera puts it.
    for (int seat = 0; seat < 4; ++seat) {
        // The point lies 0.2 above the tank's origin in its own space, to aim at the tank rather
        // than at the tile under it.
        const Vector3 body = tanks[static_cast<std::size_t>(seat)]->transform().TransformPoint({0, 0.2f, 0});
        const Vector3 point = camera.WorldToScreenPoint(body);
        const Color seatColour = seats[static_cast<std::size_t>(seat)]->ColorRGB;
        // One matching pixel in the 11 by 11 square around the projected point is enough, and both
        // loops stop at the first one. This allows for parts of the tank in other colours and for
        // small offsets.
        bool found = false;
        for (int dy = -5; dy <= 5 && !found; ++dy)
            for (int dx = -5; dx <= 5 && !found; ++dx) {
                // Screen points count y from the bottom and image rows count from the top, hence
                // the flip: y 100 in a picture 960 high is row 859.
                const auto c = image.At(static_cast<int>(point.x) + dx, size.height - 1 - static_cast<int>(point.y) + dy);
                const float dr = static_cast<float>(c.r) / 255.0f - seatColour.r;
                const float dg = static_cast<float>(c.g) / 255.0f - seatColour.g;
                const float db = static_cast<float>(c.b) / 255.0f - seatColour.b;
                // The limit is a squared distance, so 0.09 means 0.3 in colour space with channels
                // from 0 to 1. It leaves room for lighting: 0.17 off in every channel gives 0.087
                // and passes, 0.18 gives 0.097 and does not.
                found = dr * dr + dg * dg + db * db < 0.09f;
            }
        EXPECT_TRUE(found) << "seat " << seat;
    }
}

} // namespace
