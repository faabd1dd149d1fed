// A contact sheet of one board's motion at fixed clock times, drawn offscreen for a person to look
// at: a tank under its parachute, a bullet in flight, the red flash of a hit, the parts flying
// off; a drone lifting a tank, a burst pile's gem ring, a mine swelling, the explosive tank on its
// run, the dice mid-replay. Each moment is brought about by the round's actions on the same board
// (the views' own entry points), and each cell is the part of the board picture round the
// moment's point (WorldToScreen).

#include "Content/SceneLayout.h"
#include "Engine/Core/Templates.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/Light.h"
#include "Engine/Scene3D/RenderSettings.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Scene3D/Screen.h"
#include "Engine/Scene3D/WorldToScreen.h"
#include "Engine/Text/GlyphAtlas.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/DiceRoller.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Views/Cards/ExplosiveTank.h"
#include "Match/Views/ClaimableView.h"
#include "Match/Views/DroneView.h"
#include "Match/Views/TileView.h"
#include "Match/Views/Traps/LandMineView.h"
#include "Match/Views/SceneFixture.h"
#include "Match/Views/Weapon.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Vector3;

class MotionSheetTest : public Testing::SceneFixture {};

TEST_F(MotionSheetTest, EveryMovingViewAtItsMoment)
{
    const Engine::Platform::Size size{540, 960};
    std::string error;
    auto context = Engine::Render::OffscreenContext::Create(size, error);
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    ASSERT_NE(renderer, nullptr) << error;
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
    holder.SetActive(false);
    auto& manager = holder.AddComponent<Managers::CameraManager>();
    manager.cameraHolder = &rig;
    manager.thisCamera = camera;
    holder.SetActive(true);
    Managers::CameraManager::FitCameraToTiles();
    Frames(static_cast<int>(popIn * 20) + 10, 0.05);

    const auto times = TimedPiece();
    constexpr int cell = 270;
    constexpr int columns = 3;
    Engine::Platform::Image sheet(cell * columns, cell * 3, {0, 0, 0, 255});
    int shot = 0;
    const auto capture = [&](Vector3 at) {
        Engine::Scene3D::SceneRenderer scene;
        renderer->BeginFrame(size, Color::Black());
        scene.Render(*renderer, size);
        renderer->EndFrame();
        const auto image = renderer->ReadPixels();
        const auto spot = Engine::Scene3D::WorldToScreen(*camera, at).FromTop();
        const int x0 = std::clamp(static_cast<int>(spot.x) - cell / 2, 0, size.width - cell);
        const int y0 = std::clamp(static_cast<int>(spot.y) - cell / 2, 0, size.height - cell);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                sheet.Set((shot % columns) * cell + x, (shot / columns) * cell + y, image.At(x0 + x, y0 + y));
        ++shot;
    };

    auto& tank = DropTank(0, 2, GameCore::Shared::PieceType::RegularTank, times);
    auto& target = SpawnTank(1, 5, GameCore::Shared::PieceType::BigTank, times);
    // SpawnTank played the first drop's frames too; drop the first again to catch it falling.
    tank.Tasks().Spawn(tank.Spawn(&Tile(2)));
    Frames(static_cast<int>(GameCore::Shared::GameSettings::Instance().TankSpawnDelay / 0.05f) + 9, 0.05);
    capture(tank.transform().GetPosition() + Vector3{0, -0.6f, 0});
    Land(times.SpawnDuration);

    auto firing = tank.Shoot(&target.gameObject(), 1, false);
    Frames(20, 0.05);
    ASSERT_NE(tank.weapon->Bullet(), nullptr);
    capture(tank.weapon->Bullet()->transform().GetPosition());
    Frames(14, 0.05);

    target.OnDamage(1);
    Frames(2, 0.05);
    capture(target.transform().GetPosition());
    bool red = false;
    for (int y = 0; y < cell && !red; ++y)
        for (int x = 2 * cell; x < 3 * cell && !red; ++x) {
            const auto c = sheet.At(x, y);
            red = c.r > 200 && c.g < 60 && c.b < 60;
        }
    EXPECT_TRUE(red) << "the hit tank shows red";
    Frames(10, 0.05);

    const Vector3 wreck = target.transform().GetPosition();
    target.OnDestruct();
    Frames(26, 0.05);
    capture(wreck + Vector3{0, 0.8f, 0});
    Frames(40, 0.05);

    // A drone lifts the shooter: caught with the tank halfway up on its magnet, the drone over it.
    const auto& drones = GameCore::Shared::GameSettings::Instance().Drones.Drone1;
    Views::DroneView& drone = *seats[0]->DroneView;
    drone.Lift(tank);
    Frames(static_cast<int>((drones.MoveDuration + 0.85f * drones.LiftDuration) / 0.05f), 0.05);
    capture((tank.transform().GetPosition() + drone.transform().GetPosition()) * 0.5f);
    Frames(static_cast<int>(0.15f * drones.LiftDuration / 0.05f) + 4, 0.05);
    drone.Drop();
    Frames(static_cast<int>(drones.DropDuration / 0.05f) + 4, 0.05);

    // A pile of twelve gems claimed by a tank bursts into a ring over it.
    auto& claimer = SpawnTank(2, 9, GameCore::Shared::PieceType::RegularTank, times);
    std::vector<GameCore::Shared::DTO::ClaimableData> pile;
    for (int k = 0; k < 12; ++k)
        pile.push_back({1000 + k, 11, GameCore::Shared::ClaimableType::Gem, 1});
    Tile(11).LoadClaimables(pile);
    Frames(20, 0.05);
    Tile(11).Claimables.front()->OnClaimed(&claimer.gameObject());
    Frames(24, 0.05); // rise 0.4 s, hold 0.4 s, the ring forms over 0.3 s
    capture(claimer.transform().GetPosition() + Vector3{0, 0.8f, 0});
    Frames(60, 0.05);

    // A mine halfway through its swell.
    auto& mine = Tile(12).LoadLandMine({2, 12, GameCore::Shared::TrapType::LandMine, 1});
    Frames(10, 0.05);
    const Vector3 mineAt = mine.transform().GetPosition();
    mine.Tasks().Spawn(mine.Activate());
    Frames(static_cast<int>(GameCore::Shared::GameSettings::Instance().LandMineActivationTime * 0.6f / 0.05f), 0.05);
    capture(mineAt);
    Frames(60, 0.05);

    // The explosive tank two tiles into its run.
    auto& runner = registry->CreateExplosiveTank(15, 21);
    const Engine::Core::Ref<GameObject> running = &runner.gameObject();
    Frames(static_cast<int>(2.5f * GameCore::Shared::GameSettings::Instance().Tanks.FastTank.MovementDuration / 0.05f), 0.05);
    ASSERT_TRUE(running) << "still on its run";
    capture(running->transform().GetPosition());
    Frames(200, 0.05);

    // The dice halfway through the replay of a throw onto 3 and 5.
    GameObject& thrower = GameObject::Create("Dice Roller");
    auto& roller = thrower.AddComponent<DiceRoller>();
    Frames(2, 0.05);
    roller.RollDices({3, 5});
    for (int i = 0; i < 400 && !roller.Replaying(); ++i)
        Frames(1, 0.05);
    ASSERT_TRUE(roller.Replaying());
    std::size_t longest = 0;
    for (const auto& die : roller.Dices())
        longest = std::max(longest, die.Record.size());
    Frames(static_cast<int>(static_cast<double>(longest) * Engine::Physics::Physics::fixedDeltaTime / 2 / 0.05), 0.05);
    ASSERT_FALSE(roller.Dices().empty());
    capture(roller.Dices().front().gameObject->transform().GetPosition());

    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(folder);
    ASSERT_EQ(Engine::Platform::WritePng(sheet, folder / "motion-sheet.png"), "");
}

} // namespace
