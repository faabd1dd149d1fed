/*
 * Runs the physics world on small scenes of boxes and checks where bodies end up and what queries
 * find. The fixture's helpers build the scenes; a test then either switches autoSimulation off and
 * calls Simulate itself, or leaves it on and lets frames drive the fixed steps. Expected values
 * follow from box geometry and elapsed time, so changing a size, position or step count means
 * working out the numbers beside it again.
 */
#include "Engine/Core/Layers.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Support/EngineFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <vector>

using namespace Engine::Core;
using namespace Engine::Physics;

namespace {

// Seconds per step, so 50 steps make one simulated second.
constexpr float Step = 0.02f;

class PhysicsTests : public Testing::EngineFixture {
protected:
    // The size is the full edge length, not half of it: the ground, 1 high and centred at y =
    // -0.5, has its top at y = 0.
    static GameObject& Box(const char* name, Vector3 position, Vector3 size, int layer = 0)
    {
        auto& object = GameObject::Create(name);
        object.layer = layer;
        object.transform().localPosition = position;
        object.AddComponent<BoxCollider>().size = size;
        return object;
    }

    // A floor and four walls around the origin, like the board under a throw.
    static void Arena()
    {
        // The walls are 0.2 thick, so their inner faces stand 3.9 from the origin. They are 10
        // long to overlap at the corners and leave no gap for a die.
        Box("ground", {0, -0.5f, 0}, {20, 1, 20}).GetComponent<BoxCollider>()->bounciness = 0.5f;
        Box("wall left", {-4, 1, 0}, {0.2f, 4, 10});
        Box("wall right", {4, 1, 0}, {0.2f, 4, 10});
        Box("wall top", {0, 1, 4}, {10, 4, 0.2f});
        Box("wall bottom", {0, 1, -4}, {10, 4, 0.2f});
    }

    // A die is 0.3 along each edge, so one lying flat on the ground has its centre at y = 0.15,
    // the height several tests expect.
    static Rigidbody& Die(const char* name, Vector3 position, Vector3 velocity, Vector3 spin)
    {
        auto& die = Box(name, position, {0.3f, 0.3f, 0.3f});
        die.GetComponent<BoxCollider>()->bounciness = 0.4f;
        auto& body = die.AddComponent<Rigidbody>();
        body.SetVelocity(velocity);
        body.SetAngularVelocity(spin);
        return body;
    }

    // Both speeds have to be small: a die at the top of a bounce may hardly move yet still spin.
    static bool AtRest(const Rigidbody& body)
    {
        return body.GetVelocity().Length() <= 0.001f && body.GetAngularVelocity().Length() <= 0.001f;
    }

    // What two throws are compared by. The positions hold two entries per step, die 1 and then die
    // 2, so the last entry is die 2's final place; the rotation is die 2's as well.
    struct Throw {
        std::vector<Vector3> positions;
        Quaternion rotation;
        int steps = 0;
    };

    // Two dice thrown from fixed launch values, stepped until both rest.
    static Throw ThrowDice()
    {
        // Stays off after the return, so the frames a test runs between throws add no steps of
        // their own.
        Physics::autoSimulation = false;
        Rigidbody& a = Die("die 1", {-1, 2.2f, -1}, {5, 0, 4}, {5, 0, 4});
        Rigidbody& b = Die("die 2", {-1, 3.2f, -1}, {4, 0, 5}, {4, 0, 5});
        Throw result;
        // The cap of 4000 steps, 80 simulated seconds, ends the loop if the dice never settle; the
        // caller must check that it was not reached.
        while (result.steps < 4000 && !(AtRest(a) && AtRest(b))) {
            Physics::Simulate(Step);
            ++result.steps;
            result.positions.push_back(a.transform().GetPosition());
            result.positions.push_back(b.transform().GetPosition());
        }
        result.rotation = b.transform().GetRotation();
        // The dice are removed here so that a second throw starts without them; callers run a
        // frame afterwards before they go on.
        GameObject::Destroy(a.gameObject());
        GameObject::Destroy(b.gameObject());
        return result;
    }
};

TEST_F(PhysicsTests, IdenticalThrowsEndInIdenticalPoses)
{
    Arena();
    const Throw first = ThrowDice();
    Frame();
    // Other bodies come and go between the throws, as the board's wreckage would, leaving the
    // world's internal lists in another order.
    Rigidbody& wreck = Die("wreck", {2, 1, 2}, {0, 3, 0}, {1, 2, 3});
    Die("part", {-2, 1, 2}, {1, 3, 0}, {3, 2, 1});
    for (int i = 0; i < 30; ++i)
        Physics::Simulate(Step);
    GameObject::Destroy(wreck.gameObject());
    Frame();
    // Switched off, not destroyed: the part still exists during the second throw but must not
    // touch the dice.
    World::Main().Find("part")->SetActive(false);
    const Throw second = ThrowDice();
    Frame();

    // Without this, two throws that both ran into the cap would have equal step counts and prove
    // nothing about coming to rest.
    ASSERT_LT(first.steps, 4000) << "the dice never came to rest";
    EXPECT_EQ(first.steps, second.steps);
    EXPECT_EQ(first.positions, second.positions); // bit for bit, every step
    EXPECT_EQ(first.rotation, second.rotation);
    // They went somewhere and stayed on the floor inside the walls.
    const Vector3 end = first.positions.back();
    // Measured from die 2's launch point, since the last position is die 2's.
    EXPECT_GT((end - Vector3{-1, 3.2f, -1}).Length(), 1.0f);
    EXPECT_NEAR(end.y, 0.15f, 0.02f);
    EXPECT_LT(std::abs(end.x), 4.0f);
    EXPECT_LT(std::abs(end.z), 4.0f);
}

TEST_F(PhysicsTests, RaycastsReportTheNearestHitOnTheMaskedLayers)
{
    const int tiles = Layers::Define("Tiles");
    const int borders = Layers::Define("DiceBorders");
    Box("border", {0, 0, 2}, {4, 4, 0.2f}, borders);
    Box("Tile (3)", {0, 0, 6}, {1, 1, 1}, tiles);

    // The direction has length 2, yet the distance expected is 1.9: it is measured in world units,
    // not in multiples of the direction. The border's near face is at 2 - 0.1 = 1.9, and its
    // normal points back at the ray's start.
    const auto nearest = Physics::Raycast({0, 0, 0}, {0, 0, 2});
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(nearest->name(), "border");
    EXPECT_NEAR(nearest->point.z, 1.9f, 1e-3f);
    EXPECT_NEAR(nearest->distance, 1.9f, 1e-3f);
    EXPECT_NEAR(nearest->normal.z, -1.0f, 1e-3f);

    // With the border's layer taken out of the mask the ray goes on to the tile, whose near face
    // is at 6 - 0.5 = 5.5. The 5 unit ray below stops short of it.
    const auto past = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, AllLayers & ~Layers::Mask(borders));
    ASSERT_TRUE(past.has_value());
    EXPECT_EQ(past->name(), "Tile (3)");
    EXPECT_EQ(&past->gameObject(), World::Main().Find("Tile (3)"));
    EXPECT_NEAR(past->point.z, 5.5f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 5.0f, Layers::Mask(tiles)).has_value()); // too short
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}).has_value());

    // Objects moved or switched off by code are seen as they are now.
    World::Main().Find("Tile (3)")->transform().localPosition = {0, 0, 3};
    // No step or frame runs between these changes and the next ray, so the query itself must pick
    // them up. A stale border would answer at 1.9 instead of the tile at 3 - 0.5 = 2.5.
    World::Main().Find("border")->SetActive(false);
    const auto moved = Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->name(), "Tile (3)");
    EXPECT_NEAR(moved->point.z, 2.5f, 1e-3f);
}

TEST_F(PhysicsTests, OverlapBoxFillsAFixedBufferByLayer)
{
    const int obstacle = Layers::Define("Obstacle");
    Box("rock 1", {0, 0, 0}, {1, 1, 1}, obstacle);
    Box("rock 2", {0.8f, 0, 0}, {1, 1, 1}, obstacle);
    Box("floor", {0, -0.6f, 0}, {4, 0.2f, 4});
    Box("far rock", {5, 0, 0}, {1, 1, 1}, obstacle);
    Die("tank", {-0.6f, 0, 0}, {}, {}).SetKinematic(true);

    std::array<Collider*, 10> buffer{};
    // The box is given by half extents, so it spans x from -0.75 to 0.75. Rock 2 starts at 0.3,
    // the tank spans -0.75 to -0.45, and the floor's top only touches the underside at -0.5, which
    // counts. Hits come in the order the objects were created.
    const int all = Physics::OverlapBox({0, 0, 0}, {0.75f, 0.5f, 0.5f}, buffer);
    ASSERT_EQ(all, 4);
    EXPECT_EQ(buffer[0]->gameObject().Name(), "rock 1");
    EXPECT_EQ(buffer[1]->gameObject().Name(), "rock 2");
    EXPECT_EQ(buffer[2]->gameObject().Name(), "floor");
    EXPECT_EQ(buffer[3]->gameObject().Name(), "tank");
    EXPECT_NE(buffer[3]->attachedRigidbody(), nullptr);

    // A full buffer ends the search: the result is the number written, not the four that overlap.
    std::array<Collider*, 1> small{};
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {0.75f, 0.5f, 0.5f}, small), 1);
    EXPECT_EQ(small[0]->gameObject().Name(), "rock 1");

    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {0.75f, 0.5f, 0.5f}, buffer, Quaternion::Identity(), Layers::Mask(obstacle)), 2);
    // A thin box between the rocks reaches them only when turned along x.
    EXPECT_EQ(Physics::OverlapBox({3, 0, 0}, {0.1f, 0.1f, 2.0f}, buffer, Quaternion::Identity(), Layers::Mask(obstacle)), 0);
    // Turned by 90 degrees, the half length of 2 lies along x and covers 1 to 5, reaching rock 2,
    // which ends at 1.3, and the far rock, which starts at 4.5.
    EXPECT_EQ(Physics::OverlapBox({3, 0, 0}, {0.1f, 0.1f, 2.0f}, buffer, Quaternion::Euler(0, 90, 0), Layers::Mask(obstacle)), 2);
}

TEST_F(PhysicsTests, ClosestPointLiesOnTheTurnedBoxOrIsThePointInside)
{
    auto& box = Box("box", {1, 0, 0}, {2, 2, 2});
    box.transform().localRotation = Quaternion::Euler(0, 45, 0);
    // The scale stretches only the box's own z axis, giving half extents of 1, 1 and 2 about the
    // centre at (1, 0, 0).
    box.transform().localScale = {1, 1, 2};
    const auto& collider = *box.GetComponent<BoxCollider>();
    const Vector3 inside{1.2f, 0.5f, 0.3f};
    EXPECT_NEAR((collider.ClosestPoint(inside) - inside).Length(), 0.0f, 1e-5f);
    // Straight above the centre, only the height is clamped: 5 becomes 1.
    const Vector3 above = collider.ClosestPoint({1, 5, 0});
    EXPECT_NEAR(above.x, 1.0f, 1e-4f);
    EXPECT_NEAR(above.y, 1.0f, 1e-4f);
    // Along the box's own x axis, one unit out from the centre.
    const Vector3 side = collider.ClosestPoint(Vector3{1, 0, 0} + box.transform().Right() * 3);
    EXPECT_NEAR((side - Vector3{1, 0, 0}).Length(), 1.0f, 1e-4f);
}

TEST_F(PhysicsTests, KinematicBodiesHoldUntilReleasedAndPendingImpulsesApply)
{
    Physics::autoSimulation = false;
    Rigidbody& held = Die("held", {0, 5, 0}, {}, {});
    held.SetKinematic(true);
    Rigidbody& pushed = Die("pushed", {3, 5, 0}, {}, {});
    pushed.SetUseGravity(false);
    // The impulse has to be kept until the first step creates the body in the world. Over 50
    // steps, one second, a speed of 2 carries it from x = 3 to 5.
    pushed.AddForce({2, 0, 0}, ForceMode::Impulse); // before the body reaches the world
    for (int i = 0; i < 50; ++i)
        Physics::Simulate(Step);
    EXPECT_EQ(held.transform().GetPosition(), (Vector3{0, 5, 0}));
    EXPECT_NEAR(pushed.GetVelocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(pushed.transform().GetPosition().x, 3.0f + 2.0f * 50 * Step, 1e-2f);

    // Moved by code while kinematic, then let go: it falls from where it was put.
    held.transform().localPosition = {0, 8, 0};
    // One step while still kinematic, so the world has the new pose before the body is released.
    Physics::Simulate(Step);
    held.SetKinematic(false);
    held.SetCollisionDetection(CollisionDetection::Continuous);
    // Half a second of falling at earth's gravity gives about 4.9 of speed and 1.2 of drop, enough
    // to pass both limits below.
    for (int i = 0; i < 25; ++i)
        Physics::Simulate(Step);
    EXPECT_LT(held.transform().GetPosition().y, 7.0f);
    EXPECT_LT(held.GetVelocity().y, -4.0f);
}

TEST_F(PhysicsTests, FrameLoopStepsInFixedStepsUnlessScriptDriven)
{
    Rigidbody& falling = Die("falling", {0, 10, 0}, {}, {});
    int raised = 0;
    auto subscription = Physics::OnFixedStep().Subscribe([&] { ++raised; });
    Frame(0);
    // Each frame holds two and a half steps, so the remainder has to carry over: dropping it would
    // give 12 steps instead of 15.
    Frames(6, 0.05); // 0.3 s: fifteen fixed steps
    EXPECT_EQ(Physics::FixedStepCount(), 15);
    EXPECT_EQ(raised, 15);
    const float y = falling.transform().GetPosition().y;
    EXPECT_LT(y, 10.0f);

    Physics::autoSimulation = false;
    bool stepped = false;
    TaskScope scope("replay");
    // The flag is passed as a parameter, not captured: the lambda is a temporary, and its captures
    // would be gone when the coroutine resumes. The flag is also declared before the scope, so it
    // outlives the task.
    scope.Spawn([](bool& done) -> Task<void> {
        co_await Physics::NextFixedStep();
        done = true;
    }(stepped));
    Frames(10, 0.05);
    EXPECT_EQ(falling.transform().GetPosition().y, y);
    EXPECT_EQ(Physics::FixedStepCount(), 15);
    EXPECT_FALSE(stepped);
    Physics::autoSimulation = true;
    // The half second spent with autoSimulation off must not be saved up, or this frame would step
    // at once. Only the two frames of 0.01 together make the 0.02 that one step needs.
    Frame(0.01); // half a step: not yet
    EXPECT_FALSE(stepped);
    Frame(0.01);
    EXPECT_TRUE(stepped);
}

TEST_F(PhysicsTests, IgnoredLayerPairsPassThroughEachOther)
{
    const int parts = Layers::Define("TanksParts");
    Physics::autoSimulation = false;
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& part = Die("part", {0, 1, 0}, {}, {});
    // The layer is changed after the collider was added but before the first step, and must still
    // decide what it collides with.
    part.gameObject().layer = parts;
    Rigidbody& die = Die("die", {2, 1, 0}, {}, {});
    Physics::IgnoreLayerCollision(0, parts);
    // Asked with the layers swapped, because the pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(parts, 0));
    for (int i = 0; i < 100; ++i)
        Physics::Simulate(Step);
    // Two seconds of free fall take the part far below the ground's underside at y = -1, while the
    // die on the default layer stays on top.
    EXPECT_LT(part.transform().GetPosition().y, -5.0f);
    EXPECT_NEAR(die.transform().GetPosition().y, 0.15f, 0.02f);
}

TEST_F(PhysicsTests, ChildCollidersMoveWithTheirParentBody)
{
    Physics::autoSimulation = false;
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& tank = GameObject::Create("tank");
    tank.transform().localPosition = {0, 2, 0};
    auto& body = tank.AddComponent<Rigidbody>();
    auto& turret = GameObject::Create("turret", &tank);
    turret.transform().localPosition = {0, 0.5f, 0};
    turret.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    tank.AddComponent<BoxCollider>().size = {1, 0.5f, 1};
    // The turret has no body of its own; its collider belongs to the nearest one above it, the
    // tank's.
    EXPECT_EQ(turret.GetComponent<BoxCollider>()->attachedRigidbody(), &body);
    for (int i = 0; i < 200; ++i)
        Physics::Simulate(Step);
    // The hull rests on the ground; the turret rides on it and is hit where it now stands.
    EXPECT_NEAR(tank.transform().GetPosition().y, 0.25f, 0.03f);
    // With the hull's centre at 0.25, the turret's centre rides at 0.75 and its top at 1.0, which
    // is what the ray meets.
    const auto hit = Physics::Raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->name(), "turret");
    EXPECT_EQ(hit->rigidbody(), &body);
    EXPECT_NEAR(hit->point.y, 1.0f, 0.03f);
}

// A wreck: parts detached from a standing object get bodies and colliders in flight, on a layer of
// their own; destroyed before they land, they leave the world at once. Nothing of them is hit,
// stood on or stepped any more.
TEST_F(PhysicsTests, PartsThatFlyOffLeaveTheWorldWhenDestroyed)
{
    Arena();
    const int parts = Layers::Define("Flying Parts");
    auto& tank = Box("tank", {0, 0.25f, 0}, {1, 0.5f, 1});
    auto& hull = GameObject::Create("hull", &tank);
    auto& turret = GameObject::Create("turret", &hull);
    turret.transform().localPosition = {0, 0.4f, 0};
    Frame();

    std::vector<Rigidbody*> bodies;
    // The turret goes first because it hangs under the hull; each part is then on its own when it
    // gets its collider and body.
    for (GameObject* part : {&turret, &hull}) {
        part->SetParent(nullptr);
        part->layer = parts;
        part->AddComponent<BoxCollider>().size = {0.3f, 0.3f, 0.3f};
        auto& body = part->AddComponent<Rigidbody>();
        body.AddForce({0, 4, 0}, ForceMode::Impulse);
        bodies.push_back(&body);
    }
    // Only after both parts have left the hierarchy, so that the tank does not take them with it.
    GameObject::Destroy(tank);
    Frames(10, Step);
    const Vector3 flying = hull.transform().GetPosition();
    ASSERT_GT(flying.y, 0.6f) << "the parts are in the air";
    // Proves that this ray does find a part while they fly. Otherwise the same ray finding nothing
    // later would say little.
    const auto before = Physics::Raycast({flying.x, 10, flying.z}, {0, -1, 0}, 100, Layers::Mask(parts));
    ASSERT_TRUE(before.has_value());

    GameObject::Destroy(hull);
    GameObject::Destroy(turret);
    Frame(Step);
    EXPECT_FALSE(Physics::Raycast({flying.x, 10, flying.z}, {0, -1, 0}, 100, Layers::Mask(parts)).has_value());
    // A die dropped through where they flew lands on the ground, not on them.
    Rigidbody& die = Die("die", {flying.x, flying.y + 0.5f, flying.z}, {0, 0, 0}, {0, 0, 0});
    // Three seconds, enough for the die to fall and settle at half its edge, 0.15.
    Frames(150, Step);
    EXPECT_NEAR(die.transform().GetPosition().y, 0.15f, 0.02f);
}

} // namespace
