/*
 * Checks what a tank shows and reports through its life on the board, from its tint and first
 * health to its removal, along with the shots it fires and the drones that lift or follow it. The
 * fixture's constructor starts a match; the tests then put tanks on tiles with SpawnTank and read
 * the outcome from the view objects or from the display calls kept as text in the recording
 * targets. After a spawn, time moves only where a test asks for frames, so a check with no frame
 * before it shows that the effect came within the call itself.
 */
#include "Match/Views/TankView.h"

#include "Engine/Scene3D/Renderer.h"
#include "Match/Support/RecordingTargets.h"
#include "Match/Views/DroneView.h"
#include "Match/Views/Prizes/PrizeView.h"
#include "Match/Views/SceneFixture.h"
#include "Match/Views/Weapon.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::Core::GameObject;
using Engine::Core::Vector3;
using Managers::ObjectManager;

class TankViewTest : public Testing::SceneFixture {
protected:
    TankViewTest() { StartMatch(StartData("Heavenly Fish")); }

    [[nodiscard]] bool Called(const std::string& call) const
    {
        // The whole text must match, arguments included. Neither the order of the calls nor how
        // often one was made is looked at.
        return std::find(targets.calls.begin(), targets.calls.end(), call) != targets.calls.end();
    }

    // As a member it is built before the constructor's body runs, so it is already there when
    // StartMatch is called.
    Testing::RecordingTargets targets;
};

TEST_F(TankViewTest, SetUpTintsTheTankAndTellsTheDisplay)
{
    auto& tank = SpawnTank(1, 0);
    EXPECT_TRUE(Called("Hud.SetMaxHealth(1, 4)"));
    EXPECT_TRUE(Called("Hud.UpdateGemsMultiplier(1, 1)"));
    EXPECT_TRUE(Called("Hud.UpdateGems(1, 0)"));
    EXPECT_TRUE(Called("Hud.UpdateHealth(1, 3)")) << "when it lands";
    const auto seat = seats[1]->ColorRGB;
    // Counts the body materials found, since the loop below would also pass if no material had a
    // matching name.
    int bodies = 0;
    for (auto* renderer : tank.gameObject().GetComponentsInChildren<Engine::Scene3D::Renderer>(true))
        for (const auto& material : renderer->sharedMaterials) {
            if (material->name.find("Tank Body") != std::string::npos) {
                EXPECT_EQ(material->GetColor(), seat);
                ++bodies;
            }
            if (material->name.find("XRay") != std::string::npos) {
                // The see-through colour is the seat's colour doubled, with an alpha of 2: a red
                // of 0.4 becomes 0.8.
                EXPECT_EQ(material->GetColor("_XRayColor"), (Engine::Core::Color{seat.r * 2, seat.g * 2, seat.b * 2, 2}));
            }
        }
    EXPECT_GT(bodies, 0);
    EXPECT_FALSE(tank.Renderers().empty());
}

TEST_F(TankViewTest, AStepEndsOnTheTargetTileAtOnce)
{
    auto& tank = SpawnTank(0, 3);
    // No frame runs between this call and the checks, so the tile, the index and the position must
    // all have changed by the time it returns.
    tank.MoveTo(Tile(3), Tile(4));
    EXPECT_FALSE(tank.IsMoving);
    EXPECT_EQ(tank.CurrentTile.Get(), &Tile(4));
    EXPECT_EQ(tank.Index(), 4);
    EXPECT_EQ(tank.transform().GetPosition(), tank.StandPoint(Tile(4)));

    tank.RotateTowards(Tile(5));
    const Vector3 ahead = (tank.StandPoint(Tile(5)) - tank.StandPoint(Tile(4))).Normalized();
    // For two unit vectors a dot product above 0.999 means they are less than about 2.6 degrees
    // apart.
    EXPECT_GT(Vector3::Dot(tank.transform().Forward(), ahead), 0.999f);
}

TEST_F(TankViewTest, HealthGemsAndDamageReachTheDisplay)
{
    auto& tank = SpawnTank(2, 1);
    tank.AddHealth(10);
    EXPECT_EQ(tank.Health, 4) << "clamped to the maximum";
    // From 4 this would give -6, so the lower clamp at 0 shows. OnDamage below takes 3 from 2 and
    // keeps the -1.
    tank.AddHealth(-10);
    EXPECT_EQ(tank.Health, 0);
    tank.AddGems(5);
    tank.AddGems(2);
    EXPECT_EQ(tank.Gems, 7);
    tank.Health = 2;
    tank.OnDamage(3);
    EXPECT_EQ(tank.Health, -1) << "a hit does not clamp";
    EXPECT_TRUE(Called("Hud.UpdateHealth(2, 4)"));
    EXPECT_TRUE(Called("Hud.UpdateGems(2, 7)"));
    EXPECT_TRUE(Called("Hud.UpdateHealth(2, -1)"));
}

TEST_F(TankViewTest, ADestroyedTankLeavesTheRegistryAndItsSeat)
{
    auto& tank = SpawnTank(3, 2);
    // The shield's crown takes the bubble's material in place of the one tinted at set-up.
    tank.ActivateShield();
    for (const auto& record : tank.Renderers())
        EXPECT_NE(record.material, nullptr);
    tank.OnDestruct();
    // The registry must be empty as soon as OnDestruct returns, while the seat's link to its piece
    // is only checked after a frame.
    EXPECT_TRUE(ObjectManager::Pieces().Empty());
    Frame();
    EXPECT_FALSE(seats[3]->Piece);
}

TEST_F(TankViewTest, ASnapToTileZeroKeepsTheHeading)
{
    auto& tank = SpawnTank(0, 5);
    // The heading is compared exactly later on, so even a tiny turn during the snap fails the
    // test.
    const auto heading = tank.transform().GetRotation();
    tank.ForceUpdateIndex(0);
    Frames(3);
    EXPECT_EQ(tank.transform().GetPosition(), tank.StandPoint(Tile(0)));
    EXPECT_EQ(tank.transform().GetRotation(), heading);
}

TEST_F(TankViewTest, TheShieldShowsUntilItIsDestroyed)
{
    auto& tank = SpawnTank(0, 1);
    ASSERT_TRUE(tank.shield);
    tank.ActivateShield();
    EXPECT_TRUE(tank.HasShield());
    EXPECT_TRUE(tank.shield->gameObject().ActiveSelf());
    EXPECT_EQ(tank.shieldHead->GetSharedMaterial(), tank.shield->GetSharedMaterial());
    // Damage alone leaves the shield up; only DestroyShield hides both the bubble and the crown.
    tank.DamageShield();
    EXPECT_TRUE(tank.HasShield());
    tank.DestroyShield();
    EXPECT_FALSE(tank.HasShield());
    EXPECT_FALSE(tank.shield->gameObject().ActiveSelf());
    EXPECT_FALSE(tank.shieldHead->gameObject().ActiveSelf());
}

TEST_F(TankViewTest, AShotExplodesAtTheTankAnchorOfADestructiblesTileElseAtTheTarget)
{
    auto& shooter = SpawnTank(0, 1);
    auto& box = Tile(3).LoadPrizeBox(30);
    // The box stands on a tile, so the hit point is that tile's tank position. The rock belongs to
    // no tile and gives its own position.
    EXPECT_EQ(Views::Weapon::HitPoint(box.gameObject()), Tile(3).GetTankPosition());
    GameObject& rock = GameObject::Create("Rock");
    rock.transform().SetPosition({7, 0, 7});
    EXPECT_EQ(Views::Weapon::HitPoint(rock), (Vector3{7, 0, 7}));

    auto shot = shooter.Shoot(&box.gameObject(), 1, false);
    // A tank spawned without the timed piece of the motion sheet finishes its shot within the
    // call, with no frame played.
    EXPECT_TRUE(shot.Done());
    // The height is left out of the direction below, so a box lower or higher than the turret does
    // not count as a wrong aim.
    const Vector3 toBox = box.transform().GetPosition() - shooter.weapon->transform().GetPosition();
    EXPECT_GT(Vector3::Dot(shooter.weapon->transform().Forward(), Vector3{toBox.x, 0, toBox.z}.Normalized()), 0.9f)
        << "the turret faces what it shot";
    EXPECT_FALSE(shooter.weapon->IsShooting());
    EXPECT_FALSE(shooter.weapon->IsRandomRotationActive()) << "it idles again 2 s after the shot";
    Frame();
    // Seven frames of a third of a second are 2.33 s, just past the 2 s wait.
    Frames(7, 1.0 / 3.0);
    EXPECT_TRUE(shooter.weapon->IsRandomRotationActive());
}

TEST_F(TankViewTest, ADroneHoldsATankUpUntilItSetsItDownOnItsTile)
{
    auto& lifted = SpawnTank(1, 4);
    Views::DroneView& drone = *seats[0]->DroneView;
    const Vector3 stand = lifted.transform().GetPosition();
    drone.Lift(lifted);
    EXPECT_FALSE(drone.randomMovement);
    // The lift is complete when the call returns: the tank is straight above its stand point, and
    // the drone's own wandering is off until Drop.
    EXPECT_EQ(lifted.transform().GetPosition(), (stand + Vector3{0, Views::DroneView::LiftHeight, 0}));
    drone.Drop();
    EXPECT_EQ(lifted.transform().GetPosition(), lifted.StandPoint(Tile(4)));
    EXPECT_TRUE(drone.randomMovement);
}

TEST_F(TankViewTest, ADroneWaitsForItsTankThenWandersNearTheBoardCorner)
{
    Views::DroneView& drone = *seats[2]->DroneView;
    const Vector3 parked = drone.transform().GetPosition();
    // More than 13 s pass without a tank, long enough for a drone that did not wait to have moved.
    Frames(40, 1.0 / 3.0);
    EXPECT_EQ(drone.transform().GetPosition(), parked) << "no tank has landed";
    SpawnTank(2, 0);
    for (int k = 0; k < 5; ++k) {
        // Each round plays 7 s, so the five looks catch the drone at different points of its
        // wandering.
        Frames(21, 1.0 / 3.0);
        // Without its ground offset the drone must be within 2 of the point (5, 0, -5) on both
        // axes: x from 3 to 7 and z from -7 to -3. The 1e-4 allows for float rounding.
        const Vector3 p = drone.transform().GetPosition() - drone.groundOffset;
        EXPECT_LE(std::abs(p.x - 5), 2.0f + 1e-4f);
        EXPECT_LE(std::abs(p.z + 5), 2.0f + 1e-4f);
        EXPECT_NEAR(p.y, 0, 1e-4f);
    }
}

} // namespace
