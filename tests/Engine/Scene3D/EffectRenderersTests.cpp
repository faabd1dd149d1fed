#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/TrailRenderer.h"
#include "Engine/Scene3D/BillboardRenderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/EffectRenderers.h"
#include "Engine/Scene3D/Models/ModelLibrary.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine::Core;
using namespace Engine::Scene3D;

namespace {

class EffectRenderersTest : public Testing::EngineFixture {
protected:
    EffectRenderersTest()
    {
        auto& eye = GameObject::Create("Camera");
        eye.transform().localPosition = {0, 10, 0};
        eye.transform().localRotation = Quaternion::Euler(90, 0, 0);
        eye.AddComponent<Camera>().orthographicSize = 5;
    }

    Engine::Render::TextureStore textures;
    ModelLibrary library{textures};
    SceneRenderer scene;
};

// The particle systems' live particles become camera-facing quads with their colour, the
// system's blend and the picture its sprite names; trails become ribbons.
TEST_F(EffectRenderersTest, ParticlesAndTrailsAreDrawnFromTheirSimulations)
{
    auto& effect = GameObject::Create("Blast");
    auto& system = effect.AddComponent<Engine::Scene::ParticleSystem>();
    system.playOnAwake = false;
    system.sprite = "spark";
    system.blend = Engine::Scene::ParticleBlend::Additive;
    system.startColor = {Color(1, 0.5f, 0), Color(1, 0.5f, 0)};
    auto& smoke = GameObject::Create("Smoke", &effect).AddComponent<Engine::Scene::ParticleSystem>();
    smoke.playOnAwake = false;
    auto& mover = GameObject::Create("Shell");
    mover.AddComponent<Engine::Scene::TrailRenderer>().minVertexDistance = 0.01f;

    AttachEffectRenderers(effect, library);
    AttachEffectRenderers(effect, library); // once is enough
    AttachEffectRenderers(mover, library);
    EXPECT_EQ(effect.GetComponents<ParticleSystemRenderer>().size(), 1u);
    ASSERT_NE(smoke.gameObject().GetComponent<ParticleSystemRenderer>(), nullptr);
    EXPECT_EQ(effect.GetComponent<ParticleSystemRenderer>()->texture, library.GetTexture("Spark"));

    system.Emit(5);
    for (int k = 0; k < 6; ++k) {
        mover.transform().localPosition = {static_cast<float>(k) * 0.2f, 0, 0};
        Frame();
    }
    const auto& view = scene.Collect({400, 400}).View(0);
    std::size_t sparks = 0, ribbon = 0;
    for (const auto& quad : view.quads) {
        if (quad.texture == library.GetTexture("Spark")) {
            ++sparks;
            EXPECT_EQ(quad.material, BillboardRenderer::AdditiveMaterial().get());
            EXPECT_NEAR(quad.color.g, 0.5f, 0.05f);
        } else if (quad.texture == library.GetTexture("Soft Line")) {
            ++ribbon;
        }
    }
    EXPECT_EQ(sparks, static_cast<std::size_t>(system.ParticleCount()));
    EXPECT_GT(sparks, 0u);
    EXPECT_GE(ribbon, 3u) << "one quad between each two trail points";
}

} // namespace
