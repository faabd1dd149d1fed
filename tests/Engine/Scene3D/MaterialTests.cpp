#include "Engine/Render/Material.h"
#include "Engine/Scene3D/MeshBuilder.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine::Core;
using namespace Engine::Render;

namespace {

TEST(Material, PropertiesBySetAndGetByNameOrIdWithWellKnownDefaults)
{
    Material material("Tank Body");
    // Unset: the well-known defaults, else zero.
    EXPECT_EQ(material.GetColor(), Color::White());
    EXPECT_EQ(material.GetVector("_MainTex_ST"), (Vector4{1, 1, 0, 0}));
    EXPECT_EQ(material.GetVector("_Custom_ST"), (Vector4{1, 1, 0, 0}));
    EXPECT_EQ(material.GetColor("_OverlayColor"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(material.GetFloat("_XRay"), 0.0f);
    EXPECT_FALSE(material.HasProperty("_XRay"));

    const int overlay = Material::PropertyToID("_OverlayColor");
    EXPECT_EQ(Material::PropertyToID("_OverlayColor"), overlay);
    EXPECT_NE(Material::PropertyToID("_overlaycolor"), overlay) << "names are case-sensitive";
    EXPECT_EQ(Material::PropertyName(overlay), "_OverlayColor");

    material.SetColor(overlay, {0, 1, 1, 1});
    material.SetFloat("_XRay", 1);
    material.SetVector("_Wobble", {1, 2, 3, 4});
    material.SetTexture("_MainTex", 7);
    EXPECT_EQ(material.GetColor("_OverlayColor"), (Color{0, 1, 1, 1}));
    EXPECT_EQ(material.GetFloat(Material::PropertyToID("_XRay")), 1.0f);
    EXPECT_EQ(material.GetVector("_Wobble"), (Vector4{1, 2, 3, 4}));
    EXPECT_EQ(material.GetMainTexture(), 7u);

    // Offset and scale are the two halves of "<texture>_ST", as the shield and the tracks set them.
    material.SetTextureScale("_MainTex", {5, 5});
    material.SetTextureOffset("_MainTex", {0.25f, 0});
    EXPECT_EQ(material.GetVector("_MainTex_ST"), (Vector4{5, 5, 0.25f, 0}));
    material.SetVector("_MainTex_ST", {2, 3, 0.5f, 0.75f});
    EXPECT_EQ(material.GetTextureScale("_MainTex"), (Vector2{2, 3}));
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), (Vector2{0.5f, 0.75f}));

    // Every write moves the revision on, so backends know to send the change.
    const auto revision = material.Revision();
    material.SetFloat("_XRay", 0);
    EXPECT_GT(material.Revision(), revision);
}

TEST(Material, RenderQueueFollowsTheBlendUnlessSet)
{
    Material material;
    EXPECT_FALSE(material.IsTransparent());
    material.blend = BlendMode::AlphaBlend;
    EXPECT_EQ(material.RenderQueue(), 3000);
    material.renderQueue = 2450;
    EXPECT_FALSE(material.IsTransparent());
}

class RendererMaterials : public Testing::EngineFixture {};

// One shared material serves every tank until a view asks a renderer for its own copy: only
// that renderer changes.
TEST_F(RendererMaterials, OwnCopiesChangeOneRendererOnly)
{
    auto shared = Material::Create("Tank Body XRay", Shader::Lit, Color(1, 1, 1));
    auto& a = GameObject::Create("A").AddComponent<Engine::Scene3D::MeshRenderer>(Engine::Scene3D::Primitives::Box(),
                                                                                 std::vector<MaterialPtr>{shared, shared});
    auto& b = GameObject::Create("B").AddComponent<Engine::Scene3D::MeshRenderer>(Engine::Scene3D::Primitives::Box(),
                                                                                 std::vector<MaterialPtr>{shared});
    Material* own = a.GetMaterial();
    ASSERT_NE(own, shared.get());
    EXPECT_EQ(a.GetMaterial(), own) << "made once";
    EXPECT_EQ(own->name, "Tank Body XRay (Instance)");
    own->SetColor({1, 0, 0, 1});
    EXPECT_EQ(shared->GetColor(), Color::White());
    EXPECT_EQ(b.GetSharedMaterial(), shared.get());

    // All slots, each its own copy; slot 0 keeps the copy it had.
    const auto all = a.GetMaterials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_NE(all[1], shared.get());
    EXPECT_NE(all[1], own);

    // A material put in by hand is used as it is, and copied afresh when asked for.
    a.SetSharedMaterial(shared);
    EXPECT_EQ(a.GetSharedMaterial(), shared.get());
    EXPECT_NE(a.GetMaterial(), shared.get());
}

} // namespace
