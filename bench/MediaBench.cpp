// Dice throw pre-simulation: the physics layer against bare Bullet on the same bodies, and the
// update cost of a four-seat board's moving parts (tweens, particles, trails) per frame.
//
// The throw is the dice thrower's loop: fixed steps until both dice rest, each step recording the
// pose of each die and, while a die moves fast, querying a box of its size for obstacles (a buffer
// of ten) and the closest point of what it touches. The bare loop steps the same bodies in a
// Bullet world of its own and records the poses, without queries.

#include "Content/Effects/EffectPresets.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/TrailRenderer.h"
#include "Engine/Tween/TransformTweens.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace Engine::Core;
using namespace Engine::Physics;

namespace {

constexpr float Step = 0.02f;
constexpr int Budget = 4000;
constexpr float DieHalf = 0.15f;

struct Launch {
    Vector3 position;
    Vector3 velocity;
    Vector3 spin;
};
constexpr std::array<Launch, 2> Dice{Launch{{-1, 2.2f, -1}, {5, 0, 4}, {5, 0, 4}},
                                     Launch{{-1, 3.2f, -1}, {4, 0, 5}, {4, 0, 5}}};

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
    bool collision = false;
};

// ---------------------------------------------------------------- through the engine

class EngineThrow {
public:
    EngineThrow() : installed(clock)
    {
        World::Main().Reset();
        obstacle = Layers::Define("Obstacle");
        for (const StaticBox& box : Arena) {
            auto& o = GameObject::Create("wall");
            o.layer = obstacle;
            o.transform().localPosition = box.position;
            auto& c = o.AddComponent<BoxCollider>();
            c.size = box.size;
            c.bounciness = box.bounciness;
        }
        Physics::autoSimulation = false;
    }
    ~EngineThrow() { World::Main().Reset(); }

    int Run(std::vector<Recorded>& record)
    {
        std::array<Rigidbody*, 2> bodies{};
        std::array<GameObject*, 2> last{};
        for (std::size_t i = 0; i < Dice.size(); ++i) {
            auto& die = GameObject::Create("SimulationDice");
            die.transform().localPosition = Dice[i].position;
            auto& c = die.AddComponent<BoxCollider>();
            c.size = {2 * DieHalf, 2 * DieHalf, 2 * DieHalf};
            c.bounciness = 0.4f;
            bodies[i] = &die.AddComponent<Rigidbody>();
            bodies[i]->SetVelocity(Dice[i].velocity);
            bodies[i]->SetAngularVelocity(Dice[i].spin);
        }
        std::array<Collider*, 10> overlaps{};
        int steps = 0;
        auto resting = [](const Rigidbody* b) {
            return b->GetVelocity().Length() <= 0.001f && b->GetAngularVelocity().Length() <= 0.001f;
        };
        while (steps < Budget && !(resting(bodies[0]) && resting(bodies[1]))) {
            Physics::Simulate(Step);
            ++steps;
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                Rigidbody& b = *bodies[i];
                Transform& t = b.transform();
                Recorded r{t.GetPosition(), t.GetEulerAngles()};
                if (b.GetAngularVelocity().Length() > 1.6f || b.GetVelocity().Length() > 1) {
                    const int n = Physics::OverlapBox(r.position, {DieHalf, DieHalf, DieHalf}, overlaps,
                                                      t.GetRotation(), Layers::Mask(obstacle));
                    for (int k = 0; k < n; ++k)
                        if (&overlaps[static_cast<std::size_t>(k)]->gameObject() != last[i]) {
                            last[i] = &overlaps[static_cast<std::size_t>(k)]->gameObject();
                            benchmark::DoNotOptimize(overlaps[static_cast<std::size_t>(k)]->ClosestPoint(r.position));
                            r.collision = true;
                        }
                }
                record.push_back(r);
            }
        }
        for (Rigidbody* b : bodies)
            GameObject::Destroy(b->gameObject());
        World::Main().Step();
        return steps;
    }

private:
    ManualClock clock;
    ScopedClock installed;
    int obstacle = 0;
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
            // The layer's margin: at most 0.04, and a fifth of the thinnest half extent.
            shape->setMargin(std::min(0.04f, std::min({box.size.x, box.size.y, box.size.z}) / 2 * 0.2f));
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
        die.setMargin(0.03f);
    }
    ~BareThrow()
    {
        for (auto& o : statics)
            world.removeCollisionObject(o.get());
    }

    int Run(std::vector<Recorded>& record)
    {
        std::array<std::unique_ptr<btRigidBody>, 2> bodies;
        btVector3 inertia;
        die.calculateLocalInertia(1, inertia);
        for (std::size_t i = 0; i < Dice.size(); ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &die, inertia);
            bodies[i] = std::make_unique<btRigidBody>(info);
            const Launch& l = Dice[i];
            bodies[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), {l.position.x, l.position.y, l.position.z}));
            bodies[i]->setLinearVelocity({l.velocity.x, l.velocity.y, l.velocity.z});
            bodies[i]->setAngularVelocity({l.spin.x, l.spin.y, l.spin.z});
            bodies[i]->setRestitution(0.4f);
            bodies[i]->setFriction(0.5f);
            bodies[i]->setDamping(0, 1 - std::exp(-0.05f));
            world.addRigidBody(bodies[i].get());
        }
        auto resting = [](const btRigidBody& b) {
            return b.getLinearVelocity().length() <= 0.001f && b.getAngularVelocity().length() <= 0.001f;
        };
        int steps = 0;
        while (steps < Budget && !(resting(*bodies[0]) && resting(*bodies[1]))) {
            world.stepSimulation(Step, 0, Step);
            ++steps;
            for (const auto& b : bodies) {
                const btTransform& t = b->getWorldTransform();
                btScalar z;
                btScalar y;
                btScalar x;
                t.getRotation().getEulerZYX(z, y, x);
                record.push_back({{t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()}, {x, y, z}});
            }
        }
        for (const auto& b : bodies)
            world.removeRigidBody(b.get());
        return steps;
    }

private:
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    btBoxShape die{btVector3(DieHalf, DieHalf, DieHalf)};
};

template <class Throw>
void BM_DiceThrow(benchmark::State& state)
{
    Throw thrower;
    std::vector<Recorded> record;
    record.reserve(2 * Budget);
    int steps = 0;
    for (auto _ : state) {
        record.clear();
        steps = thrower.Run(record);
        benchmark::DoNotOptimize(record.data());
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_DiceThrow<EngineThrow>)->Name("DiceThrow/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiceThrow<BareThrow>)->Name("DiceThrow/bare_bullet")->Unit(benchmark::kMicrosecond);

// Both loops in turn in each iteration; the ratio is engine time over bare time.
void BM_DiceThrowRatio(benchmark::State& state)
{
    EngineThrow engine;
    BareThrow bare;
    std::vector<Recorded> record;
    record.reserve(2 * Budget);
    double engineSeconds = 0;
    double bareSeconds = 0;
    using Steady = std::chrono::steady_clock;
    for (auto _ : state) {
        record.clear();
        auto t0 = Steady::now();
        engine.Run(record);
        auto t1 = Steady::now();
        record.clear();
        bare.Run(record);
        auto t2 = Steady::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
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
