/*
 * Checks how the camera manager frames a track, follows targets, shakes, makes its opening move
 * and places the dice walls, on a small rig built in place of the game scene. The manager moves
 * the rig for fitting and following, and the camera inside the rig for shakes, offsets and the
 * opening move, so the tests read world position from the one and local position from the other.
 * FitCameraTo sets the base position and size at once; Focus and UnFocus then ease away from that
 * base and back over the following frames. A test of following therefore fits first and lets
 * frames pass before it measures.
 */
#include "Engine/Core/Layers.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/Screen.h"
#include "Engine/Tween/TweenManager.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/Managers/CameraManager.h"
#include "Match/ShellFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Vector3;
using Engine::Core::World;
using Managers::CameraManager;

// The rig of the game scene: turned to look down on the board, the camera backed off along the
// rig's forward.
class CameraManagerTest : public Testing::ShellFixture {
protected:
    CameraManagerTest()
    {
        Engine::Scene3D::Screen::width = 540;
        Engine::Scene3D::Screen::height = 960;
        // The builder captures the fixture because Build stores the rig, camera and manager in its
        // fields. They are null until the scene has loaded.
        World::Main().RegisterScene("Board", [this](Engine::Core::Scene&) { Build(); });
        World::Main().RegisterScene("Menu", [](Engine::Core::Scene&) {});
        World::Main().LoadScene("Board");
        Frame();
        GameCore::Shared::GameSettings::SetInstance({});
    }
    // The screen size is global and some tests change it, so it is put back for whatever runs
    // next.
    ~CameraManagerTest() override
    {
        Engine::Scene3D::Screen::width = 540;
        Engine::Scene3D::Screen::height = 960;
    }

    void Build()
    {
        rig = &GameObject::Create("Camera Rig");
        rig->transform().localRotation = Quaternion::Euler(52, 45, 0);
        auto& cameraObject = GameObject::Create("Main Camera", rig);
        cameraObject.transform().localPosition = {0, 0, -30};
        camera = &cameraObject.AddComponent<Engine::Scene3D::Camera>();
        camera->orthographicSize = 5;
        auto& managerObject = GameObject::Create("Camera Manager");
        // The object stays inactive while the component is added and wired. Otherwise the manager
        // would wake before its rig and camera are set.
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<CameraManager>();
        manager->cameraHolder = rig;
        manager->thisCamera = camera;
        managerObject.SetActive(true);
    }

    // A track of tiles under one parent, at cells (x, y).
    std::vector<Engine::Core::Transform*> Track(const std::vector<std::pair<int, int>>& cells)
    {
        // A cell's y becomes world z, and all tiles share the height 0.6. The result keeps the
        // order of the cells, so tests can pick a tile by its position in the list.
        auto& parent = GameObject::Create("Tiles");
        std::vector<Engine::Core::Transform*> tiles;
        for (const auto& [x, y] : cells) {
            auto& tile = GameObject::Create("Tile", &parent);
            tile.transform().SetPosition({static_cast<float>(x), 0.6f, static_cast<float>(y)});
            tiles.push_back(&tile.transform());
        }
        return tiles;
    }

    // Where a world point lies across the screen, in the camera's frame.
    [[nodiscard]] float AcrossScreen(Vector3 world) const { return (rig->transform().GetRotation().Inverse() * world).x; }

    // The default is ten seconds. With 0.18 of the distance left after each second, about 4e-8 of
    // it remains, far below the tolerances used.
    void Settle(int frames = 600) { Frames(frames, 1.0 / 60); }

    GameObject* rig = nullptr;
    Engine::Scene3D::Camera* camera = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, AtTheReferenceRatioTheSizeIsTheTrackWidthPlusTheMargins)
{
    Engine::Scene3D::Screen::width = 500;
    Engine::Scene3D::Screen::height = 920; // 1.84
    const auto tiles = Track({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    float left = 1e9f, right = -1e9f;
    // The width is measured along the screen's horizontal axis, not in cells. At a yaw of 45
    // degrees the corners (4, 0) and (0, 3) lie furthest apart, 7 / sqrt(2) or about 4.95. Only
    // the rig's rotation enters, so moving the rig does not change it.
    for (auto* tile : tiles) {
        left = std::min(left, AcrossScreen(tile->GetPosition()));
        right = std::max(right, AcrossScreen(tile->GetPosition()));
    }

    manager->FitCameraTo(tiles, 0);
    EXPECT_NEAR(camera->orthographicSize, (right - left) + 0.4f + manager->sizeOffset, 1e-4f);
    EXPECT_FLOAT_EQ(manager->BaseSize(), camera->orthographicSize);
    EXPECT_EQ(manager->BasePosition(), rig->transform().GetPosition());

    // 0.6 of the width more per unit of ratio above the reference, and the level's zoom on top.
    Engine::Scene3D::Screen::height = 1420; // 2.84
    // The ratio is now 1.0 above the reference, so the factor is 1 + 0.6 = 1.6 and the width's
    // share grows from about 4.95 to 7.92. The margins are added afterwards and do not scale.
    manager->FitCameraTo(tiles, 0.5f);
    EXPECT_NEAR(camera->orthographicSize, 1.6f * (right - left) + 0.4f + manager->sizeOffset + 0.5f, 1e-4f);
}

TEST_F(CameraManagerTest, TheFitCentresTheRigBetweenTheLeftmostAndTheRightmostTile)
{
    const auto tiles = Track({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}});
    manager->FitCameraTo(tiles, 0);
    // Seen from the rig's yaw of 45 degrees, cell (2, 0) is the leftmost and (0, 2) the rightmost.
    const Vector3 expected = (tiles[2]->GetPosition() + tiles[6]->GetPosition()) * 0.5f;
    // The two corners are (2, 0) and (0, 2), so the rig should stand over (1, 1).
    EXPECT_NEAR(rig->transform().GetPosition().x, expected.x, 1e-4f);
    EXPECT_NEAR(rig->transform().GetPosition().z, expected.z, 1e-4f);
}

TEST_F(CameraManagerTest, TilesSharingTheirScreenPositionSortWithoutFault)
{
    // A comparator that is not a strict weak order makes std::sort read past the range when many
    // elements compare equal; a full grid has many tiles on each screen column.
    std::vector<std::pair<int, int>> grid;
    // The 64 tiles fall on just 15 screen columns, one for each value of x - y, and the middle
    // column holds 8 of them.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            grid.emplace_back(x, y);
    const auto tiles = Track(grid);
    manager->FitCameraTo(tiles, 0);

    // Tiles are stored as x * 8 + y, so 7 is cell (0, 7) and 56 is cell (7, 0), the outermost
    // pair, about 9.90 apart. The screen's ratio of 1.78 is below the reference, so the factor
    // drops to about 0.963 and the expected size is about 10.33.
    const float width = std::abs(AcrossScreen(tiles[7]->GetPosition()) - AcrossScreen(tiles[56]->GetPosition()));
    EXPECT_NEAR(camera->orthographicSize, ((960.0f / 540.0f - 1.84f) * 0.6f + 1) * width + 0.8f, 1e-3f);
}

TEST_F(CameraManagerTest, FocusOnASingleTargetCentresItZoomedIn)
{
    ClientSettings::SetDynamicCamera(true);
    manager->FitCameraTo(Track({{0, 0}, {6, 0}, {6, 6}, {0, 6}}), 0);
    auto& tank = GameObject::Create("Tank");
    tank.transform().SetPosition({5, 0.7f, 1});

    CameraManager::Focus(&tank.transform());
    Settle();
    const Vector3 at = rig->transform().GetPosition();
    EXPECT_NEAR(at.x, 5, 1e-3f);
    EXPECT_NEAR(at.z, 1, 1e-3f);
    EXPECT_NEAR(camera->orthographicSize, manager->BaseSize() * 0.85f, 1e-3f);

    // Between two targets, the camera follows their midpoint as they move.
    auto& other = GameObject::Create("Other Tank");
    other.transform().SetPosition({1, 0.7f, 5});
    // A new focus replaces the running one without an UnFocus between them. The midpoint of (5, 1)
    // and (1, 5) is (3, 3).
    CameraManager::Focus(&tank.transform(), &other.transform());
    Settle();
    EXPECT_NEAR(rig->transform().GetPosition().x, 3, 1e-3f);
    EXPECT_NEAR(rig->transform().GetPosition().z, 3, 1e-3f);
}

TEST_F(CameraManagerTest, TheEasingLeavesTheSameShareOfTheGapAfterOneSecondAtAnyFrameRate)
{
    ClientSettings::SetDynamicCamera(true);
    manager->FitCameraTo(Track({{0, 0}, {6, 0}, {6, 6}, {0, 6}}), 0);
    const Vector3 base = manager->BasePosition();
    auto& tank = GameObject::Create("Tank");
    tank.transform().SetPosition(base + Vector3{10, 0, 0});

    // Each rate runs for exactly one second from the same start. At 30 frames a step keeps about
    // 0.944 of the distance, at 144 about 0.988; both multiply up to 0.18, so the rig has covered
    // 8.2 of the 10 units. A fixed share per frame would fail at one of the rates.
    for (const int frameRate : {30, 144}) {
        rig->transform().SetPosition(base);
        camera->orthographicSize = manager->BaseSize();
        CameraManager::Focus(&tank.transform());
        Frames(frameRate, 1.0 / frameRate);
        EXPECT_NEAR((rig->transform().GetPosition() - base).x, 10 * (1 - 0.18f), 0.05f) << frameRate;
        const float sizeGap = manager->BaseSize() * 0.15f;
        EXPECT_NEAR(manager->BaseSize() - camera->orthographicSize, sizeGap * (1 - 0.23f), 0.01f) << frameRate;
        // Ends the following, so the next rate starts from a fresh focus.
        CameraManager::UnFocus();
    }
}

TEST_F(CameraManagerTest, WithTheDynamicCameraOffFocusKeepsTheBoardView)
{
    ClientSettings::SetDynamicCamera(false);
    manager->FitCameraTo(Track({{0, 0}, {6, 0}, {6, 6}, {0, 6}}), 0);
    const Vector3 base = manager->BasePosition();
    auto& tank = GameObject::Create("Tank");
    tank.transform().SetPosition({5, 0.7f, 1});

    CameraManager::Focus(&tank.transform());
    // Ten seconds pass so that even a slow drift towards the tank would show.
    Settle();
    EXPECT_FALSE(manager->IsFollowing());
    EXPECT_NEAR((rig->transform().GetPosition() - base).x, 0, 1e-4f);
    EXPECT_NEAR(camera->orthographicSize, manager->BaseSize(), 1e-4f);
}

TEST_F(CameraManagerTest, TurningTheDynamicCameraOffDuringAFocusThenUnFocusReturnsToTheBoardView)
{
    ClientSettings::SetDynamicCamera(true);
    manager->FitCameraTo(Track({{0, 0}, {6, 0}, {6, 6}, {0, 6}}), 0);
    const Vector3 base = manager->BasePosition();
    auto& tank = GameObject::Create("Tank");
    tank.transform().SetPosition({5, 0.7f, 1});
    CameraManager::Focus(&tank.transform());
    // After one second the camera is well away from the board view and still moving, so the
    // setting changes in the middle of a follow.
    Settle(60);

    ClientSettings::SetDynamicCamera(false);
    // The way back must work although following is now switched off; if the setting stopped all
    // easing, the camera would stay near the tank.
    CameraManager::UnFocus();
    Settle();
    EXPECT_NEAR((rig->transform().GetPosition() - base).x, 0, 1e-3f);
    EXPECT_NEAR((rig->transform().GetPosition() - base).z, 0, 1e-3f);
    EXPECT_NEAR(camera->orthographicSize, manager->BaseSize(), 1e-3f);
}

TEST_F(CameraManagerTest, UnderTheMenuTheCameraNeverFollows)
{
    ClientSettings::SetDynamicCamera(true);
    // Additive loading keeps the board scene and its manager alive beneath the menu. The dynamic
    // camera is on, so the refusal to follow comes from the second scene.
    World::Main().LoadScene("Menu", Engine::Core::LoadSceneMode::Additive);
    Frame();
    ASSERT_EQ(World::Main().SceneCount(), 2);
    auto& tank = GameObject::Create("Tank");

    CameraManager::Focus(&tank.transform());
    EXPECT_FALSE(manager->IsFollowing());
}

TEST_F(CameraManagerTest, ASecondShakeCompletesTheFirstAtOnce)
{
    const Vector3 rest = camera->transform().localPosition;
    CameraManager::CameraShake(1, 0.5f, 10);
    Frames(10);
    // The camera must be displaced here, or finding it at rest after the second call would prove
    // nothing.
    ASSERT_NE(camera->transform().localPosition, rest);

    CameraManager::CameraShake(1, 0.5f, 10);
    // No frame has passed since the call, so the first shake was completed inside it. Starting
    // from the displaced position instead would make that the new resting place, and the camera
    // would creep away shake by shake.
    EXPECT_EQ(camera->transform().localPosition, rest) << "the first shake was sent to its end";
    Frames(10);
    EXPECT_NE(camera->transform().localPosition, rest);
    Frames(60);
    EXPECT_EQ(camera->transform().localPosition, rest);
    EXPECT_FALSE(Engine::Tween::IsTweening(camera->transform()));
}

TEST_F(CameraManagerTest, TheOpeningMoveDropsTheCameraBackToItsPlace)
{
    const float restY = camera->transform().localPosition.y;
    CameraManager::Initialize();
    // The jump up by 3 happens within the call; the frames that follow play the drop.
    EXPECT_FLOAT_EQ(camera->transform().localPosition.y, restY + 3);
    Frames(150);
    EXPECT_FLOAT_EQ(camera->transform().localPosition.y, restY);

    // The offset is added to the camera's resting place in the rig's own space, giving the local
    // point (1, 0, -30).
    CameraManager::SetCameraOffset({1, 0, 0});
    EXPECT_NEAR((camera->transform().GetPosition() - rig->transform().TransformPoint({1, 0, -30})).x, 0, 1e-4f);
}

TEST_F(CameraManagerTest, WallsGoWhereRaysThroughTheScreenEdgesHitTheBoardPushedOutwards)
{
    auto& ground = GameObject::Create("Ground");
    // The box is 0.1 high and centred at -0.05, which puts its top face at y = 0, the height
    // expected of the walls.
    ground.transform().SetPosition({0, -0.05f, 0});
    ground.AddComponent<Engine::Physics::BoxCollider>().size = {100, 0.1f, 100};
    const int borders = Engine::Core::Layers::Define("DiceBorders");
    std::array<GameObject*, 4> walls{};
    for (std::size_t i = 0; i < walls.size(); ++i) {
        walls[i] = &GameObject::Create("Wall " + std::to_string(i));
        walls[i]->layer = borders;
        walls[i]->AddComponent<Engine::Physics::BoxCollider>().size = {0.2f, 3, 0.2f};
        // The walls start far from the board, so the checks below hold only if they were really
        // moved.
        walls[i]->transform().SetPosition({50, 50, 50});
    }
    const float yaw = rig->transform().GetEulerAngles().y;
    // Wall 2 faces the opposite way to the other three, all measured from the rig's yaw.
    walls[2]->transform().SetEulerAngles({0, yaw + 180, 0});
    for (const std::size_t i : {0u, 1u, 3u})
        walls[i]->transform().SetEulerAngles({0, yaw, 0});
    manager->diceWalls = walls;

    manager->SetDiceWalls();
    // Each wall lies on the ground, outside the point its screen edge sees.
    for (std::size_t i = 0; i < walls.size(); ++i)
        EXPECT_NEAR(walls[i]->transform().GetPosition().y, 0, 1e-3f) << i;
    // Projecting the walls back to pixels allows a comparison with the screen's edges. Screen y
    // grows upwards, so wall 2 must lie above 780 and wall 3 in the lower half, while walls 0 and
    // 1 lie beyond the left and right edges.
    const auto screen = [&](std::size_t i) { return camera->WorldToScreenPoint(walls[i]->transform().GetPosition()); };
    EXPECT_LT(screen(0).x, 0);
    EXPECT_GT(screen(1).x, 540);
    EXPECT_GT(screen(2).y, 960 - 180);
    EXPECT_LT(screen(3).y, 480);

    manager->SetDiceWallsActive(false);
    for (auto* wall : walls)
        EXPECT_FALSE(wall->ActiveSelf());
}

} // namespace
