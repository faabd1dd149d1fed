/*
 * Builds small scenes of boxes, lights, sprites and cameras, and checks the frame that the scene
 * renderer collects from them, without drawing on a graphics device. Collect turns the live
 * cameras into a list of views, each with its target, size, meshes and quads, beside the lights
 * and time that the views share. The last test also passes the scene to a counting backend, to
 * show that what was collected is what gets submitted.
 */
#include "Engine/Core/Layers.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene3D/BillboardRenderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/FullScreenPass.h"
#include "Engine/Scene3D/Light.h"
#include "Engine/Scene3D/MeshBuilder.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Scene3D/SpriteRenderer.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace Engine::Core;
using namespace Engine::Scene3D;
using Engine::Render::CameraView;

namespace {

class SceneRendererTest : public Testing::EngineFixture {
protected:
    // The material takes the object's name, which is how Seen can tell later which objects were
    // drawn.
    static GameObject& Thing(const char* name, Vector3 position, int layer = 0)
    {
        auto& object = GameObject::Create(name);
        object.layer = layer;
        object.transform().localPosition = position;
        object.AddComponent<MeshRenderer>(Primitives::Box({0.5f, 0.5f, 0.5f}), std::vector<MaterialPtr>{Material::Create(name)});
        return object;
    }

    // Places the camera 10 units above the given point, pitched by 90 degrees to face straight
    // down. The size is half the height of the view in world units.
    static Camera& LookingDown(const char* name, Vector3 at, float size)
    {
        auto& object = GameObject::Create(name);
        object.transform().localPosition = at + Vector3{0, 10, 0};
        object.transform().localRotation = Quaternion::Euler(90, 0, 0);
        auto& camera = object.AddComponent<Camera>();
        camera.orthographicSize = size;
        return camera;
    }

    // A set drops draw order and duplicates, so tests that use it check only which objects are in
    // the view.
    static std::set<std::string> Seen(const CameraView& view)
    {
        std::set<std::string> names;
        for (const auto& draw : view.meshes)
            names.insert(draw.material->name);
        return names;
    }

    Engine::Render::TextureStore textures;
    SceneRenderer scene;
};

// The portrait camera draws only its layer into its picture, before the screen's camera, which
// draws everything in view.
TEST_F(SceneRendererTest, ThePortraitCameraDrawsOnlyItsLayerIntoItsTextureFirst)
{
    const int portraitLayer = Layers::Define("Tank Portrait");
    // A negative number would mean that no layer was given, and the mask below would then be
    // meaningless.
    ASSERT_GE(portraitLayer, 0);
    Thing("Local Tank", {0, 0, 0}, portraitLayer);
    Thing("Other Tank", {1, 0, 0});
    Thing("Tile", {0, -0.5f, 1});
    auto& hidden = Thing("Hidden Tank", {-1, 0, 0}, portraitLayer);
    hidden.SetActive(false);

    // Created before the portrait camera, so the order of views checked below cannot come from the
    // order of creation.
    Camera& board = LookingDown("Board", {0, 0, 0}, 3);
    Camera& portrait = LookingDown("Portrait", {0, 0, 0}, 3);
    // The mask limits this camera alone; the board camera keeps its default and still sees the
    // portrait layer.
    portrait.cullingMask = Layers::Mask(portraitLayer);
    portrait.targetTexture = RenderTexture::Create(textures, {128, 128});

    const auto& frame = scene.Collect({300, 600});
    ASSERT_EQ(frame.ViewCount(), 2u);
    const CameraView& first = frame.View(0);
    EXPECT_EQ(first.target, portrait.targetTexture.id);
    EXPECT_EQ(first.size, (Engine::Platform::Size{128, 128}));
    EXPECT_EQ(Seen(first), (std::set<std::string>{"Local Tank"}));
    const CameraView& second = frame.View(1);
    EXPECT_EQ(second.target, Engine::Render::NoTexture);
    EXPECT_EQ(second.size, (Engine::Platform::Size{300, 600}));
    EXPECT_EQ(Seen(second), (std::set<std::string>{"Local Tank", "Other Tank", "Tile"}));
    EXPECT_EQ(scene.ViewCameras(), (std::vector<Camera*>{&portrait, &board}));

    // Switching the portrait camera off drops its view; the board camera goes on alone.
    portrait.SetEnabled(false);
    EXPECT_EQ(scene.Collect({300, 600}).ViewCount(), 1u);
}

TEST_F(SceneRendererTest, CamerasLeaveOutWhatLiesOutsideTheirView)
{
    Thing("Near", {0, 0, 0});
    Thing("Edge", {2.9f, 0, 0}); // half inside the width of 3 x 0.5 x 2
    Thing("Far Right", {7, 0, 0});
    // The camera stands at y = 10 and looks down, so an object at y = 20 is at its back although
    // it is centred in x and z.
    Thing("Behind", {0, 20, 0});
    LookingDown("Board", {0, 0, 0}, 3);

    // The view is half as wide as it is tall, which leaves 3 x 0.5 = 1.5 units either side of the
    // centre. The box called Edge spans x from 2.65 to 3.15 and falls outside.
    const auto& frame = scene.Collect({300, 600});
    EXPECT_EQ(Seen(frame.View(0)), (std::set<std::string>{"Near"}));
    // The half width is now 3 x 2 = 6 units, which takes in Edge but not Far Right, whose near
    // side is at 6.75. The result is read back through Frame, which holds the last collected
    // frame.
    scene.Collect({1200, 600}); // twice as wide as tall now
    EXPECT_EQ(Seen(scene.Frame().View(0)), (std::set<std::string>{"Near", "Edge"}));
}

TEST_F(SceneRendererTest, FrameCarriesLightsMaterialsPerSlotQuadsAndThePostPass)
{
    auto& sun = GameObject::Create("Sun");
    sun.transform().localRotation = Quaternion::Euler(90, 0, 0);
    sun.AddComponent<Light>().shadowStrength = 0.4f;
    // Intensities run from 0 to 5, created dimmest first, so keeping the first four found would
    // fail the checks below.
    for (int k = 0; k < 6; ++k) {
        auto& flash = GameObject::Create("Flash");
        auto& light = flash.AddComponent<Light>();
        light.type = LightType::Point;
        light.intensity = static_cast<float>(k);
    }
    MeshBuilder builder;
    builder.Box({1, 1, 1});
    builder.BeginSubMesh();
    builder.Sphere(0.5f, 4, 8);
    builder.BeginSubMesh();
    builder.Box({0.2f, 0.2f, 0.2f});
    auto& object = GameObject::Create("Two Materials");
    // Three sub-meshes but only two materials, to test what the third one is drawn with.
    object.AddComponent<MeshRenderer>(builder.Build("Parts"), std::vector<MaterialPtr>{Material::Create("First"), Material::Create("Second")});
    auto& sprite = GameObject::Create("Marker").AddComponent<SpriteRenderer>();
    sprite.alignment = SpriteAlignment::Billboard;
    auto& particles = GameObject::Create("Sparks").AddComponent<BillboardRenderer>();
    // The third billboard has an alpha of 0 and must be left out of the view's quads.
    particles.billboards = {{{0, 1, 0}}, {{0.5f, 1, 0}}, {{0, 1, 0.5f}, {1, 1}, 0, {1, 1, 1, 0}}};
    Camera& camera = LookingDown("Board", {0, 0, 0}, 3);
    auto pass = FullScreenPass::BlackAndWhiteMaterial(5, 2);
    // The pass sits on the camera's own object, and that camera's view is the one that carries it
    // as its post effect.
    camera.gameObject().AddComponent<FullScreenPass>(pass);

    Time::time = 12.5;
    const auto& frame = scene.Collect({300, 600});
    EXPECT_FLOAT_EQ(frame.time, 12.5f);
    ASSERT_TRUE(frame.hasSun);
    EXPECT_NEAR(frame.sun.direction.y, -1, 1e-5f);
    EXPECT_FLOAT_EQ(frame.sun.shadowStrength, 0.4f);
    // The four brightest of the point lights; the one at zero gives no light at all.
    ASSERT_EQ(frame.pointLightCount, 4);
    // Sorted from the brightest down: 5, 4, 3, 2. The light of intensity 1 is over the limit of
    // four.
    EXPECT_FLOAT_EQ(frame.pointLights[0].intensity, 5);
    EXPECT_FLOAT_EQ(frame.pointLights[3].intensity, 2);

    const CameraView& view = frame.View(0);
    ASSERT_EQ(view.meshes.size(), 3u) << "one draw per sub-mesh";
    EXPECT_EQ(view.meshes[0].material->name, "First");
    EXPECT_EQ(view.meshes[2].material->name, "Second") << "a slot past the list takes the last material";
    EXPECT_EQ(view.meshes[2].subMesh, 2);
    // The sprite and the two visible particles, all turned to the camera (it looks down).
    ASSERT_EQ(view.quads.size(), 3u);
    for (const auto& quad : view.quads) {
        // The cross product of the two edges that meet at corner 0 is the quad's normal. Its sign
        // depends on the winding, so only its size along y is compared.
        const Vector3 normal = Vector3::Cross(quad.corners[1] - quad.corners[0], quad.corners[3] - quad.corners[0]).Normalized();
        EXPECT_NEAR(std::abs(normal.y), 1, 1e-4f);
    }
    EXPECT_EQ(view.postEffect, pass.get());

    Engine::Render::NullRenderer backend;
    // Render takes the scene and the size afresh, and the backend's counts must match the view
    // above: 3 meshes and 3 quads in one scene.
    scene.Render(backend, {300, 600});
    EXPECT_EQ(backend.ScenesDrawn(), 1);
    EXPECT_EQ(backend.SceneMeshesDrawn(), 3u);
    EXPECT_EQ(backend.SceneQuadsDrawn(), 3u);
}

} // namespace
