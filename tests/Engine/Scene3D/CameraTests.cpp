#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/Screen.h"
#include "Engine/Scene3D/Expect.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine::Core;
using namespace Engine::Scene3D;

namespace {

using Testing::ExpectNear;

// Where a ray meets the ground plane y = 0.
Vector3 OnGround(const Engine::Physics::Ray& ray)
{
    const float t = -ray.origin.y / ray.direction.y;
    return ray.origin + ray.direction * t;
}

class CameraTest : public Testing::EngineFixture {
protected:
    void SetUp() override
    {
        Screen::width = 400;
        Screen::height = 800;
    }

    // The board camera: on a rig turned (50, 45, 0), 20 units back from the rig's point.
    Camera& BoardCamera(Vector3 rigPoint, float size)
    {
        auto& rig = GameObject::Create("Rig");
        rig.transform().localPosition = rigPoint;
        rig.transform().localRotation = Quaternion::Euler(50, 45, 0);
        auto& object = GameObject::Create("Camera", &rig);
        object.transform().localPosition = {0, 0, -20};
        auto& camera = object.AddComponent<Camera>();
        camera.orthographicSize = size;
        return camera;
    }
};

TEST_F(CameraTest, OrthographicRaysGoAlongTheViewAndSpanTheSize)
{
    Camera& camera = BoardCamera({1, 0, 2}, 4);
    const Vector3 forward = camera.transform().Forward();
    const Vector3 right = camera.transform().Right();
    const Vector3 up = camera.transform().Up();

    // The screen's centre looks at the rig's point; every ray runs along the camera's forward.
    const auto centre = camera.ScreenPointToRay({200, 400, 0});
    ExpectNear(centre.direction, forward);
    ExpectNear(OnGround(centre), {1, 0, 2});

    // Size is half the height; the width follows the aspect (400 / 800).
    struct Case {
        Vector3 screen;
        float alongRight;
        float alongUp;
    };
    const Case cases[] = {{{200, 800, 0}, 0, 4}, {{200, 0, 0}, 0, -4}, {{400, 400, 0}, 2, 0}, {{0, 0, 0}, -2, -4}, {{300, 600, 0}, 1, 2}};
    for (const Case& c : cases) {
        const auto ray = camera.ScreenPointToRay(c.screen);
        ExpectNear(ray.direction, forward);
        const Vector3 offset = ray.origin - centre.origin;
        EXPECT_NEAR(Vector3::Dot(offset, right), c.alongRight, 1e-3f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(Vector3::Dot(offset, up), c.alongUp, 1e-3f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(Vector3::Dot(offset, forward), 0, 1e-3f);
    }
}

TEST_F(CameraTest, WorldToScreenAndBackMeetTheSamePoints)
{
    Camera& ortho = BoardCamera({0, 0, 0}, 5);
    auto& eye = GameObject::Create("Eye");
    eye.transform().localPosition = {0, 3, -6};
    eye.transform().LookAt({0, 0, 0});
    auto& perspective = eye.AddComponent<Camera>();
    perspective.orthographic = false;
    perspective.fieldOfView = 50;

    const Vector3 points[] = {{0, 0, 0}, {2, 0, -1}, {-3, 0.6f, 2}, {1.5f, 1, 1}};
    for (Camera* camera : {&ortho, &perspective})
        for (const Vector3 p : points) {
            const Vector3 screen = camera->WorldToScreenPoint(p);
            // The ray through that pixel passes through the point, at the reported distance.
            const auto ray = camera->ScreenPointToRay(screen);
            const Vector3 toPoint = p - ray.origin;
            const Vector3 across = toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction);
            EXPECT_LT(across.Length(), 2e-3f) << (camera->orthographic ? "orthographic" : "perspective");
            ExpectNear(camera->ScreenToWorldPoint(screen), p, 2e-3f);
        }

    // The perspective camera's centre pixel looks at what it looks at; a point right of it lands
    // right of the middle, a higher one above.
    const Vector3 middle = perspective.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(middle.x, 200, 0.01f);
    EXPECT_NEAR(middle.y, 400, 0.01f);
    EXPECT_NEAR(middle.z, std::sqrt(45.0f), 1e-3f);
    EXPECT_GT(perspective.WorldToScreenPoint({1, 0, 0}).x, 200);
    EXPECT_GT(perspective.WorldToScreenPoint({0, 1, 0}).y, 400);
}

TEST_F(CameraTest, RenderTextureCamerasMeasureTheirPictureAndMainPrefersTheTag)
{
    Camera& board = BoardCamera({0, 0, 0}, 5);
    auto& portraitObject = GameObject::Create("Portrait");
    auto& portrait = portraitObject.AddComponent<Camera>();
    Engine::Render::TextureStore textures;
    portrait.targetTexture = RenderTexture::Create(textures, {256, 128});
    EXPECT_EQ(portrait.PixelWidth(), 256);
    EXPECT_FLOAT_EQ(portrait.Aspect(), 2.0f);
    EXPECT_EQ(board.PixelHeight(), 800);
    EXPECT_EQ(textures.SizeOf(portrait.targetTexture.id), (Engine::Platform::Size{256, 128}));
    EXPECT_TRUE(textures.IsRenderTexture(portrait.targetTexture.id));

    EXPECT_EQ(Camera::Main(), &board); // the first camera drawing to the screen
    auto& tagged = GameObject::Create("Tagged");
    tagged.tag = "MainCamera";
    auto& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &main);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(), &board);
}

} // namespace
