// A seat's drone lifting a tank out of the way and setting it down, on the manual clock.

#include "Match/Views/DroneView.h"

#include "Engine/Core/World.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/Views/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Engine::Core::GameObject;
using Engine::Core::Ref;
using Engine::Core::Vector3;

class DroneViewTest : public Testing::SceneFixture {
protected:
    DroneViewTest()
    {
        StartMatch(StartData("Heavenly Fish"));
        // Long enough a set-down to see where it stops when its tank goes (a patch may set any).
        auto& times = GameCore::Shared::GameSettings::Instance().Drones.Drone1;
        // The settings object is shared and outlives the fixture, so this write would reach later
        // tests if the destructor did not put the old value back.
        times.DropDuration = 0.6f;
        move = times.MoveDuration;
        lift = times.LiftDuration;
        drop = times.DropDuration;
    }


    // Height is left out because the drone flies above the tank; only the distance over the ground
    // tells whether it has arrived.
    [[nodiscard]] static float Horizontal(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }


    ~DroneViewTest() override { GameCore::Shared::GameSettings::Instance().Drones.Drone1.DropDuration = defaultDrop; }

    // The initializer runs before the constructor body, so this holds the duration from before the
    // 0.6 override.
    const float defaultDrop = GameCore::Shared::Drones().Drone1.DropDuration;
    float move = 0, lift = 0, drop = 0;
};

TEST_F(DroneViewTest, ALiftFliesOverTheTankLowersTheMagnetAndRaisesTheTankThenTheSetDownLandsIt)
{
    auto& tank = SpawnTank(1, 4);
    Views::DroneView& drone = *seats[0]->DroneView;
    GameObject& magnet = *drone.magnet;
    const Vector3 stand = tank.transform().GetPosition();
    // The tank's own height is dropped here, so the hover point is measured from the ground under
    // it.
    const Vector3 hover = Vector3{stand.x, 0, stand.z} + drone.groundOffset;
    const float away = Horizontal(drone.transform().GetPosition(), stand);
    ASSERT_EQ(magnet.transform().localScale, Vector3::Zero()) << "folded away until a lift";
    Play(2); // the tank's own landing dust is gone

    drone.Lift(tank);
    Play(move / 2);
    const float halfway = Horizontal(drone.transform().GetPosition(), stand);
    EXPECT_LT(halfway, away);
    EXPECT_GT(halfway, 0.01f);
    EXPECT_EQ(tank.transform().GetPosition(), stand) << "the tank waits for the drone";

    // The two halves make up the whole flight, and the extra 0.01 s carries the clock past its
    // end.
    Play(move / 2 + 0.01);
    EXPECT_LT(Horizontal(drone.transform().GetPosition(), hover), 1e-3f) << "over the tank";
    Play(0.25 * lift);
    EXPECT_GT(magnet.transform().localScale.x, 0.5f) << "the magnet has grown";

    // With the quarter already played this completes the lift, plus a small margin so the final
    // pose is set.
    Play(0.75 * lift + 0.05);
    EXPECT_EQ(tank.transform().GetPosition(), (stand + Vector3{0, Views::DroneView::LiftHeight, 0}));
    // The magnet ends one LiftHeight above the tank, which itself hangs one LiftHeight above its
    // stand.
    EXPECT_NEAR(magnet.transform().GetPosition().y, stand.y + 2 * Views::DroneView::LiftHeight, 1e-3f) << "holding it";
    EXPECT_NEAR(drone.transform().GetPosition().y, hover.y - 0.3f, 1e-3f) << "dipped under the weight";
    EXPECT_FALSE(drone.randomMovement);

    // Counted before the set-down so that the check below sees only the one effect the landing
    // adds.
    const int landings = Live(registry->tankLandingEffect.prefab);
    drone.Drop();
    Play(drop / 2);
    EXPECT_GT(tank.transform().GetPosition().y, tank.StandPoint(Tile(4)).y);
    EXPECT_FALSE(drone.randomMovement);
    Play(drop / 2 + 0.02);
    EXPECT_EQ(tank.transform().GetPosition(), tank.StandPoint(Tile(4)));
    EXPECT_EQ(magnet.transform().localScale, Vector3::Zero());
    EXPECT_EQ(Live(registry->tankLandingEffect.prefab), landings + 1);
    EXPECT_TRUE(drone.randomMovement) << "it wanders again";
}

// When (in seconds after the lift) the tank goes, and whether the drone has begun setting it down.
struct GoneCase {
    // Used as a fraction of a phase, not as seconds: it is multiplied by move + lift, or by drop
    // when duringDrop is set. So 1.1 falls after the lift has ended, with the tank still held, and
    // 0.5 during the drop is 0.3 s into its 0.6 s.
    float at;
    bool duringDrop;
};

TEST_F(DroneViewTest, ATankDestroyedDuringALiftOrASetDownEndsItWhereTheDroneIs)
{
    int seat = 0;
    for (const GoneCase c : {GoneCase{0.5f, false}, GoneCase{1.1f, false}, GoneCase{0.5f, true}}) {
        SCOPED_TRACE(c.at);
        // Raised before use, so the cases take seats 1 to 3 and tiles 4 to 6, while seat 0's drone
        // serves them all and must accept a new lift after an interrupted one.
        ++seat;
        auto& tank = SpawnTank(seat, 3 + seat);
        Views::DroneView& drone = *seats[0]->DroneView;
        drone.Lift(tank);
        if (c.duringDrop) {
            Play(move + lift + 0.05);
            drone.Drop();
        }
        Play(c.at * (c.duringDrop ? drop : move + lift));
        GameObject::Destroy(tank.gameObject());
        // Gives the destruction time to take effect and the drone time to notice before its
        // resting place is recorded.
        Frames(2);
        const Vector3 left = drone.transform().GetPosition();
        Play(8, 1.0 / 30.0);
        EXPECT_EQ(drone.transform().GetPosition(), left) << "it stays and does not wander";
        EXPECT_FALSE(drone.randomMovement);
    }
}

TEST_F(DroneViewTest, ADroneDestroyedDuringALiftEndsItSilently)
{
    auto& tank = SpawnTank(1, 4);
    // A Ref tests false once its object is destroyed, which the check below relies on; a plain
    // reference would dangle.
    const Ref<Views::DroneView> drone = seats[0]->DroneView.Get();
    drone->Lift(tank);
    Play(move + 0.3 * lift);
    GameObject::Destroy(drone->gameObject());
    // Longer than what was left of the lift, so a step that outlived the drone would have run by
    // now and could still move the tank in the second that follows.
    Play(lift + drop);
    EXPECT_FALSE(drone);
    const Vector3 at = tank.transform().GetPosition();
    Play(1);
    EXPECT_EQ(tank.transform().GetPosition(), at);
}

} // namespace
