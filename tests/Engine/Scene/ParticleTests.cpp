/*
 * Steps particle systems through known amounts of time and counts or inspects the particles left.
 * Emitter gives a system a two-second lifetime and no start speed; each test then sets its own
 * rate, bursts or space before the first frame. Frame(0) starts emission without time passing, and
 * later frames age, move and remove particles.
 */
#include "Engine/Core/Random.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine::Core;
using namespace Engine::Scene;

namespace {

class ParticleTests : public Testing::EngineFixture {
protected:
    ParticleTests() { CosmeticRandom::Seed(3); }

    ParticleSystem& Emitter(const char* name = "emitter", GameObject* parent = nullptr)
    {
        auto& object = GameObject::Create(name, parent);
        auto& system = object.AddComponent<ParticleSystem>();
        system.startLifetime = {2};
        system.startSpeed = {0};
        return system;
    }
};

TEST_F(ParticleTests, RateAndBurstsEmitOnTheClockAndParticlesDieAtTheirLifetime)
{
    ParticleSystem& system = Emitter();
    system.rateOverTime = 10;
    system.bursts = {{0, 5}, {0.5f, 3}};
    system.duration = 1;
    system.looping = true;
    system.startLifetime = {1.5f};
    Frame(0);
    EXPECT_EQ(system.ParticleCount(), 5); // the burst at the start
    Frames(5, 0.1);                       // 0.5 s
    EXPECT_EQ(system.ParticleCount(), 5 + 5 + 3);
    Frames(5, 0.1); // 1 s: the cycle starts again with its burst
    EXPECT_EQ(system.ParticleCount(), 5 + 10 + 3 + 5);
    Frames(5, 0.1); // 1.5 s: the first burst has lived its life; fifteen from the rate remain
    // Fifteen from the rate, 3 from the burst at 0.5 s, 5 from the restart at 1 s and 3 from the
    // second cycle's burst at 1.5 s. A particle goes as soon as its age reaches its lifetime, so
    // the first 5 are not counted.
    EXPECT_EQ(system.ParticleCount(), 15 + 3 + 5 + 3);
    for (const Particle& p : system.Particles())
        EXPECT_LT(p.age, 1.5f);
}

TEST_F(ParticleTests, ColourAndSizeFollowTheParticlesLife)
{
    ParticleSystem& system = Emitter();
    system.rateOverTime = 0;
    system.looping = false;
    system.duration = 3;
    // One burst of one particle and no rate, so Particles()[0] below is the one under test.
    system.bursts = {{0, 1}};
    system.startColor = {Color{1, 0, 0, 1}};
    system.startSize = {2};
    system.colorOverLifetime = Gradient({{Color::White(), 0}, {Color{0, 0, 1}, 1}}, {{1, 0}, {0, 1}});
    system.sizeOverLifetime = Curve::Linear(1.0f, 0.0f);
    system.gravityModifier = 1;
    Frame(0);
    Frames(10, 0.1); // half its life
    ASSERT_EQ(system.ParticleCount(), 1);
    const Particle& p = system.Particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f); // red start x (white..blue) = half red
    // Colours multiply per channel: halfway the gradient is (0.5, 0.5, 1), and the red start (1,
    // 0, 0) leaves (0.5, 0, 0). Size goes the same way, 2 * 0.5 = 1.
    EXPECT_NEAR(p.color.b, 0.0f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 1.0f, 1e-4f);
    EXPECT_LT(p.velocity.y, -9.0f);
    EXPECT_LT(p.position.y, -4.0f);
}

TEST_F(ParticleTests, StopWithChildrenEndsEmissionAndLetsParticlesLiveOut)
{
    ParticleSystem& root = Emitter("fire");
    ParticleSystem& child = Emitter("smoke", &root.gameObject());
    root.rateOverTime = child.rateOverTime = 20;
    Frame(0);
    Frames(5, 0.1);
    ASSERT_GT(child.ParticleCount(), 0);
    root.Stop();
    const int left = child.ParticleCount();
    Frames(5, 0.1);
    EXPECT_FALSE(child.IsEmitting());
    EXPECT_EQ(child.ParticleCount(), left); // nothing new, nothing dead yet
    EXPECT_TRUE(root.IsAlive());
    // The youngest particles date from about 0.5 s and live 2 s, so all are gone by 3 s. Until
    // then the root counts as alive although it has stopped.
    Frames(20, 0.1);
    EXPECT_EQ(child.ParticleCount(), 0);
    EXPECT_FALSE(root.IsAlive());
    EXPECT_FALSE(root.IsPlaying());

    // Play on the root restarts the child too, just as Stop reached it.
    root.Play();
    Frames(2, 0.1);
    EXPECT_GT(child.ParticleCount(), 0);
    root.Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child.ParticleCount(), 0);
}

TEST_F(ParticleTests, WorldSpaceParticlesStayBehindAMovingEmitterLocalOnesGoAlong)
{
    ParticleSystem& world = Emitter("world");
    ParticleSystem& local = Emitter("local");
    local.simulationSpace = SimulationSpace::Local;
    for (ParticleSystem* s : {&world, &local}) {
        s->shape = EmitterShape::Point;
        s->rateOverTime = 0;
        s->bursts = {{0, 1}};
    }
    // The burst fires here, with both emitters at the origin. The move comes after it, so the
    // simulation space alone decides where the particles end up.
    Frame(0);
    world.transform().localPosition = {5, 0, 0};
    local.transform().localPosition = {5, 0, 0};
    Frame(0.1);
    EXPECT_EQ(world.WorldPosition(world.Particles()[0]), (Vector3{0, 0, 0}));
    EXPECT_EQ(local.WorldPosition(local.Particles()[0]), (Vector3{5, 0, 0}));
}

TEST_F(ParticleTests, DelayAndCapHoldEmissionBack)
{
    ParticleSystem& system = Emitter();
    system.startDelay = 0.5f;
    system.rateOverTime = 100;
    system.maxParticles = 12;
    system.bursts = {{0, 4}};
    Frame(0);
    Frames(4, 0.1);
    // At 0.4 s even the burst at time 0 is held back: burst times count from the end of the delay.
    EXPECT_EQ(system.ParticleCount(), 0);
    Frames(3, 0.1);
    // At 0.7 s emission has run for 0.2 s: 100 * 0.2 = 20 plus the burst of 4 would be 24, and the
    // cap leaves 12.
    EXPECT_EQ(system.ParticleCount(), 12);
}

} // namespace
