// A contact sheet of a tank's motion at fixed clock times, drawn offscreen for a person to look
// at: under the parachute, a bullet in flight, the red flash of a hit, the parts flying off. Each
// cell is the part of the board picture round the moment's point (WorldToScreen).

#include "Content/SceneLayout.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/Light.h"
#include "Engine/Scene3D/RenderSettings.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Scene3D/Screen.h"
#include "Engine/Scene3D/WorldToScreen.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Views/SceneFixture.h"
#include "Match/Views/Weapon.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Vector3;

class TankMotionSheetTest : public Testing::SceneFixture {};

// The four cells are filled in the order of the capture calls: parachute top left, bullet top
// right, flash bottom left, flying parts bottom right. Only the flash cell has its pixels checked;
// the others are for the eye, so a change in timing can spoil them without a failure.
TEST_F(TankMotionSheetTest, ParachuteBulletFlashAndFlyingParts)
{
    const Engine::Platform::Size size{540, 960};
    std::string error;
    auto context = Engine::Render::OffscreenContext::Create(size, error);
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    ASSERT_NE(renderer, nullptr) << error;
    // The static screen gets the same size as the offscreen picture, so that a point from
    // WorldToScreen can be used as a pixel position in the image read back.
    Engine::Scene3D::Screen::width = size.width;
    Engine::Scene3D::Screen::height = size.height;

    const float popIn = StartMatch(StartData("Heavenly Fish"));
    Engine::Scene3D::RenderSettings::ambientSkyColor = Color(0.62f, 0.64f, 0.74f);
    Engine::Scene3D::RenderSettings::ambientGroundColor = Color(0.56f, 0.46f, 0.36f);
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(Quaternion::Euler(52, -28, 0));
    sun.AddComponent<Engine::Scene3D::Light>().intensity = 1.05f;
    GameObject& rig = Engine::Core::Templates::Instantiate(Content::SceneLayout::CameraRig);
    auto* camera = rig.FindChild(Content::SceneLayout::MainCamera)->GetComponent<Engine::Scene3D::Camera>();
    GameObject& holder = GameObject::Create("Camera Manager");
    // The holder stays inactive while the manager's two camera fields are filled, so it first
    // becomes active with both set.
    holder.SetActive(false);
    auto& manager = holder.AddComponent<Managers::CameraManager>();
    manager.cameraHolder = &rig;
    manager.thisCamera = camera;
    holder.SetActive(true);
    Managers::CameraManager::FitCameraToTiles();
    // At 0.05 s a frame this plays the whole pop-in and about half a second more: a popIn of 1.5
    // gives 30 + 10 frames, or 2 s.
    Frames(static_cast<int>(popIn * 20) + 10, 0.05);

    const auto times = TimedPiece();
    constexpr int cell = 270;
    Engine::Platform::Image sheet(cell * 2, cell * 2, {0, 0, 0, 255});
    int shot = 0;
    const auto capture = [&](Vector3 at) {
        Engine::Scene3D::SceneRenderer scene;
        renderer->BeginFrame(size, Color::Black());
        scene.Render(*renderer, size);
        renderer->EndFrame();
        const auto image = renderer->ReadPixels();
        const auto spot = Engine::Scene3D::WorldToScreen(*camera, at).FromTop();
        // The clamp slides the window back inside the picture when the point is near an edge: a
        // spot.x of 100 would start at -35 and starts at 0, one of 500 would start at 365 and
        // starts at 270.
        const int x0 = std::clamp(static_cast<int>(spot.x) - cell / 2, 0, size.width - cell);
        const int y0 = std::clamp(static_cast<int>(spot.y) - cell / 2, 0, size.height - cell);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                sheet.Set((shot % 2) * cell + x, (shot / 2) * cell + y, image.At(x0 + x, y0 + y));
        ++shot;
    };

    auto& tank = DropTank(0, 2, GameCore::Shared::PieceType::RegularTank, times);
    auto& target = SpawnTank(1, 5, GameCore::Shared::PieceType::BigTank, times);
    // SpawnTank played the first drop's frames too; drop the first again to catch it falling.
    tank.Tasks().Spawn(tank.Spawn(&Tile(2)));
    // Runs out the spawn delay and then nine more frames, 0.45 s, to catch the tank in its fall.
    Frames(static_cast<int>(GameCore::Shared::GameSettings::Instance().TankSpawnDelay / 0.05f) + 9, 0.05);
    capture(tank.transform().GetPosition() + Vector3{0, -0.6f, 0});
    Land(times.SpawnDuration);

    auto firing = tank.Shoot(&target.gameObject(), 1, false);
    // Twenty frames are one second after the call; the bullet must exist by then, or there is no
    // point to centre the cell on.
    Frames(20, 0.05);
    ASSERT_NE(tank.weapon->Bullet(), nullptr);
    capture(tank.weapon->Bullet()->transform().GetPosition());
    Frames(14, 0.05);

    target.OnDamage(1);
    Frames(2, 0.05);
    capture(target.transform().GetPosition());
    bool red = false;
    // The third capture has shot 2, so its cell is column 0, row 1: x from 0 to 269, y from 270 to
    // 539. One strongly red pixel is enough and ends both loops.
    for (int y = cell; y < cell * 2 && !red; ++y)
        for (int x = 0; x < cell && !red; ++x) {
            const auto c = sheet.At(x, y);
            red = c.r > 200 && c.g < 60 && c.b < 60;
        }
    EXPECT_TRUE(red) << "the hit tank shows red";
    Frames(10, 0.05);

    // The position is taken before OnDestruct, so the capture 1.3 s later does not need the target
    // to be there still.
    const Vector3 wreck = target.transform().GetPosition();
    target.OnDestruct();
    Frames(26, 0.05);
    capture(wreck + Vector3{0, 0.8f, 0});

    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(folder);
    ASSERT_EQ(Engine::Platform::WritePng(sheet, folder / "tank-motion-sheet.png"), "");
}

} // namespace
