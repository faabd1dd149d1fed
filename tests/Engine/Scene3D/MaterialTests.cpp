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

// A highlighted tile swaps its slot to the flashing material and back: the other tiles, which
// share the plain material, never change, and neither does the plain material itself.
TEST_F(RendererMaterials, SwappingASlotOnOneRendererLeavesTheSharedMaterialAlone)
{
    auto plain = Material::Create("Tile", Shader::Lit, Color(0.9f, 0.8f, 0.6f));
    auto stone = Material::Create("Stone");
    auto flashing = Material::Create("Tile Flashing");
    auto& a = GameObject::Create("Tile (0)").AddComponent<Engine::Scene3D::MeshRenderer>(Engine::Scene3D::Primitives::Box(),
                                                                                       std::vector<MaterialPtr>{stone, plain});
    auto& b = GameObject::Create("Tile (1)").AddComponent<Engine::Scene3D::MeshRenderer>(Engine::Scene3D::Primitives::Box(),
                                                                                       std::vector<MaterialPtr>{stone, plain});
    a.SetSharedMaterial(1, flashing);
    Material* own = a.GetMaterial(1);
    ASSERT_NE(own, nullptr);
    own->SetColor(plain->GetColor());
    own->SetColor("_OverlayColor", {1, 0, 0, 1});
    EXPECT_EQ(a.sharedMaterials[0], stone) << "the other slot is untouched";
    EXPECT_EQ(b.sharedMaterials[1], plain);
    EXPECT_EQ(flashing->GetColor("_OverlayColor"), (Color{0, 0, 0, 0})) << "the copy took the colour";
    EXPECT_FALSE(plain->HasProperty("_OverlayColor"));

    a.SetSharedMaterial(1, plain);
    EXPECT_EQ(a.sharedMaterials[1], plain);
    // A slot past the end grows the list with the material.
    a.SetSharedMaterial(3, flashing);
    ASSERT_EQ(a.MaterialCount(), 4u);
    EXPECT_EQ(a.sharedMaterials[2], flashing);
    EXPECT_EQ(a.GetMaterial(9), nullptr);
}

// The views tint by what material names contain, on every renderer under an object, hidden parts
// included, and only the slots that match get copies of their own.
TEST_F(RendererMaterials, FindMaterialsGivesOwnCopiesOfTheMatchingSlots)
{
    auto body = Material::Create("Tank Body XRay");
    auto metal = Material::Create("Tank Metal XRay");
    auto shield = Material::Create("Shield");
    auto& tank = GameObject::Create("Tank");
    auto& hull = tank.AddComponent<Engine::Scene3D::MeshRenderer>(Engine::Scene3D::Primitives::Box(),
                                                                   std::vector<MaterialPtr>{body, metal, body});
    auto& bubble = GameObject::Create("Shield", &tank);
    bubble.SetActive(false);
    auto& bubbleRenderer = bubble.AddComponent<Engine::Scene3D::MeshRenderer>(Engine::Scene3D::Primitives::Box(),
                                                                               std::vector<MaterialPtr>{shield});

    const auto bodies = Engine::Scene3D::FindMaterials(tank, "Tank Body");
    ASSERT_EQ(bodies.size(), 2u) << "one entry per slot";
    EXPECT_NE(bodies[0], bodies[1]);
    for (Material* m : bodies)
        m->SetColor({1, 0.3f, 0.3f, 1});
    EXPECT_EQ(body->GetColor(), Color::White());
    EXPECT_EQ(hull.sharedMaterials[1], metal) << "a slot that does not match keeps the shared one";
    EXPECT_EQ(Engine::Scene3D::FindMaterials(tank, "XRay").size(), 3u);
    const auto shields = Engine::Scene3D::FindMaterials(tank, "Shield");
    ASSERT_EQ(shields.size(), 1u);
    EXPECT_EQ(bubbleRenderer.GetSharedMaterial(), shields[0]);
    EXPECT_TRUE(Engine::Scene3D::FindMaterials(tank, "Drone").empty());
}

} // namespace
