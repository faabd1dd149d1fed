// Dice throw pre-simulation: the dice thrower (DiceRoller) against bare Bullet on the same bodies,
// and the update cost of a four-seat board's moving parts (tweens, particles, trails) per frame.
//
// The engine side is the thrower's own pre-simulation, driven by the frame loop as in a match:
// its fixed steps until both dice rest, a pose and the contact queries of each die per step, in
// a walled arena on the board's obstacle layer. The bare loop launches the same two bodies in a
// Bullet world of its own, steps them as many steps a frame, and records the poses, without
// queries. Both report their steps and end in the same poses: they simulate the same throw.

#include "Content/Effects/EffectPresets.h"
#include "Content/SceneTemplates.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/TrailRenderer.h"
#include "Engine/Tween/TransformTweens.h"
#include "Match/DiceRoller.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

using namespace Engine::Core;
using namespace Engine::Physics;

namespace {

constexpr float Step = 0.02f;
constexpr float DieHalf = Content::SceneTemplates::SimulationDiceSize / 2;
constexpr float DegToRad = std::numbers::pi_v<float> / 180;

// The launch of the measured throw; it comes to rest level, so the thrower never re-rolls it.
constexpr Vector3 SwipePosition{-1, 2.2f, -1};
constexpr float SwipeAngle = 0.8f;
constexpr float SwipeSpeed = 6;

struct StaticBox {
    Vector3 position;
    Vector3 size;
    float bounciness;
};
constexpr std::array<StaticBox, 5> Arena{StaticBox{{0, -0.5f, 0}, {20, 1, 20}, 0.5f}, StaticBox{{-4, 1, 0}, {0.2f, 4, 10}, 0},
                                         StaticBox{{4, 1, 0}, {0.2f, 4, 10}, 0}, StaticBox{{0, 1, 4}, {10, 4, 0.2f}, 0},
                                         StaticBox{{0, 1, -4}, {10, 4, 0.2f}, 0}};

struct Recorded {
    Vector3 position;
    Vector3 angles;
};

// ---------------------------------------------------------------- through the engine

class EngineThrow {
public:
    EngineThrow() : installed(clock)
    {
        Log::SetMinimumLevel(LogLevel::Warning);
        World::Main().Reset();
        Content::SceneTemplates::RegisterSceneTemplates();
        const int obstacle = Layers::Define("Obstacle");
        for (const StaticBox& box : Arena) {
            auto& o = GameObject::Create("wall");
            o.layer = obstacle;
            o.transform().localPosition = box.position;
            auto& c = o.AddComponent<BoxCollider>();
            c.size = box.size;
            c.bounciness = box.bounciness;
        }
        roller = &GameObject::Create("Dice Roller").AddComponent<DiceRoller>();
        Frame();
    }
    ~EngineThrow()
    {
        World::Main().Reset();
        Scheduler::Main().Reset();
    }

    int Run()
    {
        roller->swipePosition = SwipePosition;
        roller->swipeAngle = SwipeAngle;
        roller->swipeSpeed = SwipeSpeed;
        roller->PreSimulate();
        while (roller->Simulating())
            Frame();
        const auto& dice = roller->Dices();
        if (dice.size() != 2 || roller->RerollTries() != 0)
            throw std::logic_error("the measured throw was re-rolled");
        collisions = 0;
        for (const auto& die : dice)
            collisions += static_cast<int>(std::count_if(die.Record.begin(), die.Record.end(), [](const auto& s) { return s.Collision.has_value(); }));
        return static_cast<int>(dice.front().Record.size());
    }

private:
    void Frame()
    {
        clock.Advance(1.0 / 60);
        World::Main().Step();
    }

    ManualClock clock;
    ScopedClock installed;
    DiceRoller* roller = nullptr;

public:
    // Steps of the last throw at which a die recorded a collision.
    int collisions = 0;
};

// ---------------------------------------------------------------- bare Bullet

class BareThrow {
public:
    BareThrow()
    {
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        world.setGravity(btVector3(0, -9.81f, 0));
        for (const StaticBox& box : Arena) {
            auto shape = std::make_unique<btBoxShape>(btVector3(box.size.x / 2, box.size.y / 2, box.size.z / 2));
            shape->setMargin(Margin(box.size / 2));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), {box.position.x, box.position.y, box.position.z}));
            object->setRestitution(box.bounciness);
            object->setFriction(0.5f);
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            object->setActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            shapes.push_back(std::move(shape));
            statics.push_back(std::move(object));
        }
        die.setMargin(Margin({DieHalf, DieHalf, DieHalf}));
    }
    ~BareThrow()
    {
        for (auto& o : statics)
            world.removeCollisionObject(o.get());
    }

    int Run(std::vector<Recorded>& record)
    {
        // The thrower's launch of two dice from this swipe, the second one unit higher and 15°
        // further round; no camera, so the swipe's end is the origin.
        constexpr int Count = 2;
        std::array<std::unique_ptr<btRigidBody>, Count> bodies;
        btVector3 inertia;
        die.calculateLocalInertia(1, inertia);
        for (int i = 0; i < Count; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &die, inertia);
            auto& body = bodies[static_cast<std::size_t>(i)];
            body = std::make_unique<btRigidBody>(info);
            const Vector3 p = SwipePosition + Vector3{0, static_cast<float>(i), 0};
            const float heading = SwipeAngle - ((Count - 1) * 7.5f + 15.0f * static_cast<float>(i)) * DegToRad;
            const btVector3 direction{std::sin(heading), 0, std::cos(heading)};
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
            body->setLinearVelocity(direction * SwipePosition.Length());
            body->setAngularVelocity(direction * SwipeSpeed);
            body->setRestitution(0.4f);
            body->setFriction(0.5f);
            body->setDamping(0, 1 - std::exp(-0.05f));
            world.addRigidBody(body.get());
        }
        auto resting = [](const btRigidBody& b) {
            return b.getLinearVelocity().length() <= 0.001f && b.getAngularVelocity().length() <= 0.001f;
        };
        std::array<bool, Count> ready{};
        int steps = 0;
        while (!(ready[0] && ready[1])) {
            for (int k = 0; k < DiceRoller::SimulationStepsPerFrame; ++k) {
                world.stepSimulation(Step, 0, Step);
                ++steps;
                for (std::size_t i = 0; i < bodies.size(); ++i) {
                    const btRigidBody& b = *bodies[i];
                    ready[i] = ready[i] || resting(b);
                    const btTransform& t = b.getWorldTransform();
                    btScalar z;
                    btScalar y;
                    btScalar x;
                    t.getRotation().getEulerZYX(z, y, x);
                    record.push_back({{t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()}, {x, y, z}});
                }
            }
        }
        for (const auto& b : bodies)
            world.removeRigidBody(b.get());
        return steps;
    }

private:
    // The physics layer's box margin: at most 0.04, and a fifth of the thinnest half extent.
    static float Margin(Vector3 half) { return std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.2f); }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    btBoxShape die{btVector3(DieHalf, DieHalf, DieHalf)};
};

void BM_DiceThrowEngine(benchmark::State& state)
{
    EngineThrow thrower;
    int steps = 0;
    for (auto _ : state)
        steps = thrower.Run();
    state.counters["steps"] = steps;
    state.counters["collisions"] = thrower.collisions;
}
BENCHMARK(BM_DiceThrowEngine)->Name("DiceThrow/engine")->Unit(benchmark::kMicrosecond);

void BM_DiceThrowBare(benchmark::State& state)
{
    BareThrow thrower;
    std::vector<Recorded> record;
    int steps = 0;
    for (auto _ : state) {
        record.clear();
        steps = thrower.Run(record);
        benchmark::DoNotOptimize(record.data());
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_DiceThrowBare)->Name("DiceThrow/bare_bullet")->Unit(benchmark::kMicrosecond);

// Both throws in turn in each iteration; the ratio is engine time over bare time.
void BM_DiceThrowRatio(benchmark::State& state)
{
    EngineThrow engine;
    BareThrow bare;
    std::vector<Recorded> record;
    double engineSeconds = 0;
    double bareSeconds = 0;
    int engineSteps = 0;
    int bareSteps = 0;
    using Steady = std::chrono::steady_clock;
    for (auto _ : state) {
        record.clear();
        auto t0 = Steady::now();
        engineSteps = engine.Run();
        auto t1 = Steady::now();
        bareSteps = bare.Run(record);
        auto t2 = Steady::now();
        benchmark::DoNotOptimize(record.data());
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["engine_steps"] = engineSteps;
    state.counters["bare_steps"] = bareSteps;
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
}
BENCHMARK(BM_DiceThrowRatio)->Name("DiceThrow/ratio")->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- a board's moving parts

// Four tanks, each with an exhaust, a track trail and the driving wobble (two endless tweens), two
// dice trails, and a few effects in the air: the media layer's share of one frame.
void BM_BoardMediaFrame(benchmark::State& state)
{
    ManualClock clock;
    ScopedClock installed(clock);
    World::Main().Reset();
    CosmeticRandom::Seed(1);
    using namespace Engine::Scene;
    using namespace Content::Effects;
    for (int seat = 0; seat < 4; ++seat) {
        auto& tank = GameObject::Create("Tank");
        tank.transform().localPosition = {static_cast<float>(seat), 0, 0};
        auto& hull = GameObject::Create("Hull", &tank);
        auto& turret = GameObject::Create("Turret", &tank);
        Configure(GameObject::Create("Exhaust", &tank).AddComponent<ParticleSystem>(), EffectLook::Exhaust);
        tank.AddComponent<TrailRenderer>();
        Engine::Tween::RotateLocal(turret.transform(), Vector3{2, 0, 2}, 0.05f).SetLoops(-1, Engine::Tween::LoopType::Yoyo);
        Engine::Tween::RotateLocal(hull.transform(), Vector3{5, 0, 0}, 0.03f).SetLoops(-1, Engine::Tween::LoopType::Yoyo);
        Engine::Tween::Move(tank.transform(), {static_cast<float>(seat), 0, 50}, 1000.0f).SetEase(Engine::Tween::Ease::Linear);
    }
    for (int i = 0; i < 2; ++i)
        GameObject::Create("Dice").AddComponent<TrailRenderer>();
    BuildEffect(EffectLook::Fire, "Wreck fire");
    BuildEffect(EffectLook::Pulse, "Mine radar");
    for (int i = 0; i < 120; ++i) {
        clock.Advance(1.0 / 60);
        World::Main().Step();
    }
    for (auto _ : state) {
        clock.Advance(1.0 / 60);
        World::Main().Step();
    }
    World::Main().Reset();
}
BENCHMARK(BM_BoardMediaFrame)->Name("BoardMediaFrame")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
