/*
 * Attaches renderers to particle systems and a trail, runs the simulation for a few frames, then
 * reads the quads the scene renderer collects for the single camera. Quads are told apart by
 * texture id alone: the lookup gives one id for "spark" and a second id for every other name, and
 * it records each name it is asked for. Attaching has to come before the frames run and collecting
 * after them.
 */
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/TrailRenderer.h"
#include "Engine/Scene3D/BillboardRenderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/EffectRenderers.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine::Core;
using namespace Engine::Scene3D;

namespace {

class EffectRenderersTest : public Testing::EngineFixture {
protected:
    EffectRenderersTest()
    {
        auto& eye = GameObject::Create("Camera");
        eye.transform().localPosition = {0, 10, 0};
        // Pitched by 90 degrees, the camera looks straight down from y = 10. A size of 5 shows 5
        // units either side of the origin in a square view, so the trail's path from x = 0 to 1
        // stays in sight.
        eye.transform().localRotation = Quaternion::Euler(90, 0, 0);
        eye.AddComponent<Camera>().orthographicSize = 5;
    }

    // Two pictures of their own: "spark" for the sparks, the other for anything else.
    Engine::Render::TextureStore textures;
    const Engine::Render::TextureId spark = textures.Add(Engine::Platform::Image(4, 4, {255, 255, 255, 255}));
    const Engine::Render::TextureId other = textures.Add(Engine::Platform::Image(4, 4, {255, 255, 255, 128}));
    std::vector<std::string> asked;
    const EffectTextureLookup lookup = [this](const std::string& name) {
        asked.push_back(name);
        return name == "spark" ? spark : other;
    };
    SceneRenderer scene;
};

// The particle systems' live particles become camera-facing quads with their colour, the
// system's blend and the picture its sprite names; trails become ribbons.
TEST_F(EffectRenderersTest, ParticlesAndTrailsAreDrawnFromTheirSimulations)
{
    auto& effect = GameObject::Create("Blast");
    auto& system = effect.AddComponent<Engine::Scene::ParticleSystem>();
    // With no start of its own, the system's particles come from the explicit Emit below.
    system.playOnAwake = false;
    system.sprite = "spark";
    system.blend = Engine::Scene::ParticleBlend::Additive;
    system.startColor = {Color(1, 0.5f, 0), Color(1, 0.5f, 0)};
    // A child of the blast, so attaching to the parent must reach down the hierarchy to find it.
    auto& smoke = GameObject::Create("Smoke", &effect).AddComponent<Engine::Scene::ParticleSystem>();
    smoke.playOnAwake = false;
    auto& mover = GameObject::Create("Shell");
    mover.AddComponent<Engine::Scene::TrailRenderer>().minVertexDistance = 0.01f;

    AttachEffectRenderers(effect, lookup);
    AttachEffectRenderers(effect, lookup); // once is enough
    AttachEffectRenderers(mover, lookup);
    EXPECT_EQ(effect.GetComponents<ParticleSystemRenderer>().size(), 1u);
    ASSERT_NE(smoke.gameObject().GetComponent<ParticleSystemRenderer>(), nullptr);
    EXPECT_EQ(effect.GetComponent<ParticleSystemRenderer>()->texture, spark);
    // Each system and the trail are asked for by their sprite or material name, once.
    const auto& trail = mover.GetComponent<Engine::Scene::TrailRenderer>()->material;
    // The exact list also fixes the order, parent before child, and shows that the repeated attach
    // asked for nothing more.
    EXPECT_EQ(asked, (std::vector<std::string>{"spark", smoke.sprite, trail}));

    system.Emit(5);
    // Steps of 0.2 are well above the minimum vertex distance of 0.01, so the moves from 0 to 1
    // are long enough to lay new trail points.
    for (int k = 0; k < 6; ++k) {
        mover.transform().localPosition = {static_cast<float>(k) * 0.2f, 0, 0};
        Frame();
    }
    const auto& view = scene.Collect({400, 400}).View(0);
    std::size_t sparks = 0, ribbon = 0;
    for (const auto& quad : view.quads) {
        if (quad.texture == spark) {
            ++sparks;
            EXPECT_EQ(quad.material, BillboardRenderer::AdditiveMaterial().get());
            EXPECT_NEAR(quad.color.g, 0.5f, 0.05f);
        } else if (quad.texture == other) {
            ++ribbon;
        }
    }
    // Compared with the live count, not with the 5 emitted, because particles may expire during
    // the six frames.
    EXPECT_EQ(sparks, static_cast<std::size_t>(system.ParticleCount()));
    EXPECT_GT(sparks, 0u);
    EXPECT_GE(ribbon, 3u) << "one quad between each two trail points";
}

} // namespace
