/*
 * Plays each one-shot effect look through its whole lifetime in steps of 0.05 seconds, checking
 * that the root particle system is alive early on and has died by the end. The looping fire look
 * is held to the opposite rule.
 */
#include "Content/Effects/EffectPresets.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Content::Effects;
using namespace Engine::Core;
using Engine::Scene::ParticleSystem;

namespace {

class EffectPresetsTests : public Testing::EngineFixture {
protected:
    // A fixed seed gives the particles the same random spread on every run.
    EffectPresetsTests() { CosmeticRandom::Seed(3); }
};

TEST_F(EffectPresetsTests, BuiltEffectsShowAndAreGoneWithinTheirLifetime)
{
    for (const EffectLook look : {EffectLook::Explosion, EffectLook::Smoke, EffectLook::Sparks, EffectLook::Dust,
                                  EffectLook::Confetti, EffectLook::Stars, EffectLook::Shatter, EffectLook::Flash}) {
        GameObject& effect = BuildEffect(look, "effect", Color{0.2f, 0.6f, 1.0f});
        Frame(0);
        Frame(0.05);
        auto* root = effect.GetComponent<ParticleSystem>();
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->IsAlive()) << static_cast<int>(look);
        const float lifetime = EffectLifetime(effect);
        // The cast rounds down, hence the two extra frames: a lifetime of 0.52 gives 10 + 2
        // frames, or 0.6 seconds.
        Frames(static_cast<int>(lifetime / 0.05f) + 2, 0.05);
        EXPECT_FALSE(root->IsAlive()) << static_cast<int>(look);
        GameObject::Destroy(effect);
        Frame(0);
    }
    // A looping look keeps going until stopped.
    GameObject& fire = BuildEffect(EffectLook::Fire, "fire");
    // Forty frames make two seconds, after which both the root and its first child must still hold
    // particles.
    Frames(40, 0.05);
    EXPECT_GT(fire.GetComponent<ParticleSystem>()->ParticleCount(), 0);
    EXPECT_GT(fire.Children().front()->GetComponent<ParticleSystem>()->ParticleCount(), 0);
}

} // namespace
