/*
 * Checks five small scene components by stepping the clock and reading the transform, the particle
 * system or the world's object list. Components whose timing or start values matter are added to
 * an inactive object, configured, and only then activated, so they begin with the test's values.
 * Frame counts stand for time at sixty frames a second.
 */
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/World.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Match/Misc/LockRotation.h"
#include "Match/Misc/ParticleDestroyer.h"
#include "Match/Misc/ParticleDisabler.h"
#include "Match/Misc/PassingAirplane1.h"
#include "Match/Misc/RotateOverTime.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Vector3;
using Engine::Core::World;

class SmallComponentsTest : public Testing::EngineFixture {};

// Compares what the rotations do to a vector instead of their components, because a quaternion and
// its negative describe the same rotation.
void ExpectSameRotation(Quaternion a, Quaternion b)
{
    const Vector3 probe{0.3f, 0.5f, 0.8f};
    const Vector3 d = a * probe - b * probe;
    EXPECT_LT(d.Length(), 1e-3f);
}

TEST_F(SmallComponentsTest, RotateOverTimeTurnsByItsSpeedTimesTheFrameTime)
{
    auto& spinner = GameObject::Create("Propeller");
    auto& rotation = spinner.AddComponent<Misc::RotateOverTime>();
    // A frame passes before the speed is set, so only the thirty frames below turn the object:
    // 30/60 s at 90 degrees a second gives 45.
    Frame();
    rotation.rotatingSpeed = {0, 90, 0};
    Frames(30, 1.0 / 60);
    ExpectSameRotation(spinner.transform().GetRotation(), Quaternion::Euler(0, 45, 0));
}

TEST_F(SmallComponentsTest, LockRotationHoldsTheWorldRotationWhileItsParentTurns)
{
    auto& tank = GameObject::Create("Tank");
    auto& label = GameObject::Create("Label", &tank);
    label.AddComponent<Misc::LockRotation>().eulerAngles = {52, 45, 0};
    tank.AddComponent<Misc::RotateOverTime>().rotatingSpeed = {0, 120, 0};
    for (int i = 0; i < 20; ++i) {
        Frame();
        // Checked in every frame, so a label that lags behind its turning parent by one frame
        // fails too.
        ExpectSameRotation(label.transform().GetRotation(), Quaternion::Euler(52, 45, 0));
    }
}

TEST_F(SmallComponentsTest, ParticleDestroyerRemovesItsObjectAfterItsTimePlusTheParticleDuration)
{
    struct Case {
        bool useDuration;
        double expectedGone;
    };
    // Without the duration the object goes after 0.5 s, with it after 0.5 + 1.5 = 2 s. Both cases
    // reuse the name Blast, which works because the first object is gone before the second is
    // made.
    for (const Case c : {Case{false, 0.5}, Case{true, 2.0}}) {
        auto& effect = GameObject::Create("Blast");
        effect.SetActive(false);
        effect.AddComponent<Engine::Scene::ParticleSystem>().duration = 1.5f;
        auto& destroyer = effect.AddComponent<Misc::ParticleDestroyer>();
        destroyer.after = 0.5f;
        destroyer.useParticleSystemDuration = c.useDuration;
        effect.SetActive(true);

        // Looks three frames either side of the due moment: for 0.5 s that is frame 27, still
        // there, and frame 33, gone.
        Frames(static_cast<int>(c.expectedGone * 60) - 3);
        EXPECT_NE(World::Main().Find("Blast"), nullptr) << c.useDuration;
        Frames(6);
        EXPECT_EQ(World::Main().Find("Blast"), nullptr) << c.useDuration;
    }
}

TEST_F(SmallComponentsTest, ParticleDisablerStopsEmittingAndLetsTheParticlesPlayOut)
{
    auto& effect = GameObject::Create("Exhaust");
    effect.SetActive(false);
    auto& particles = effect.AddComponent<Engine::Scene::ParticleSystem>();
    // Emission should stop at 0.5 s, frame 30, between the checks at frames 20 and 40. Particles
    // live for 2 s, so those already emitted are still alive at frame 40.
    particles.rateOverTime = 60;
    particles.startLifetime = {2};
    auto& disabler = effect.AddComponent<Misc::ParticleDisabler>();
    disabler.particleSystem = &particles;
    disabler.after = 0.5f;
    effect.SetActive(true);

    Frames(20);
    EXPECT_TRUE(particles.IsEmitting());
    Frames(20);
    EXPECT_FALSE(particles.IsEmitting());
    EXPECT_GT(particles.ParticleCount(), 0) << "what was emitted plays out";
    EXPECT_NE(World::Main().Find("Exhaust"), nullptr);
}

TEST_F(SmallComponentsTest, ThePassingAirplaneFliesAlongItsRightAxisFromAStartPointAndLeavesAfterItsLifetime)
{
    Engine::Core::CosmeticRandom::Seed(5);
    auto& airplane = GameObject::Create("Passing Airplane");
    auto& propeller = GameObject::Create("Propeller", &airplane);
    airplane.SetActive(false);
    auto& flight = airplane.AddComponent<Misc::PassingAirplane1>();
    // With a single start point the place is certain, and only speed and scale are drawn from
    // their ranges.
    flight.startPoints = {{{-8, 4, 11}, {0, 45, 0}}};
    flight.minSpeed = 2;
    flight.maxSpeed = 3;
    flight.lifeTime = 5;
    flight.minScale = 0.7f;
    flight.maxScale = 1.1f;
    flight.propeller = &propeller.transform();
    airplane.SetActive(true);

    Frame();
    // Read after the first frame, once the airplane has been placed, so the distance below counts
    // only the next sixty frames.
    const Vector3 start = airplane.transform().GetPosition();
    const Vector3 right = airplane.transform().Right();
    EXPECT_GE(flight.Speed(), 2);
    EXPECT_LE(flight.Speed(), 3);
    EXPECT_GE(airplane.transform().localScale.x, 0.7f);
    EXPECT_LE(airplane.transform().localScale.x, 1.1f);
    Frames(60);
    const Vector3 travelled = airplane.transform().GetPosition() - start;
    // Sixty frames are one second, so the distance along the right axis equals the speed. The next
    // check takes that part away, and what is left, any sideways drift, must be nearly zero.
    EXPECT_NEAR(Vector3::Dot(travelled, right), flight.Speed(), 0.01f);
    EXPECT_NEAR((travelled - right * Vector3::Dot(travelled, right)).Length(), 0, 1e-3f);

    // Together with the 61 frames before, this makes 303, just past the 300 frames of the
    // five-second lifetime.
    Frames(4 * 60 + 2);
    EXPECT_EQ(World::Main().Find("Passing Airplane"), nullptr);
}

} // namespace
