/*
 * Checks how a world point maps to a pixel, a depth and the two flags for being in front of the
 * camera and on the picture. A fixed 400 by 800 screen and one perspective camera at z = -10 give
 * each point a known place.
 */
#include "Engine/Scene3D/WorldToScreen.h"

#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/Screen.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine::Core;
using namespace Engine::Scene3D;

namespace {

class WorldToScreenTest : public Testing::EngineFixture {
protected:
    void SetUp() override
    {
        Screen::width = 400;
        Screen::height = 800;
    }
};

TEST_F(WorldToScreenTest, PointsInFrontBehindAndOffThePicture)
{
    // Has to run before the camera below is created: without one there is no spot at all.
    EXPECT_FALSE(WorldToScreen(Vector3{0, 0, 0}).has_value()) << "no camera";
    auto& eye = GameObject::Create("Eye");
    eye.transform().localPosition = {0, 0, -10};
    auto& camera = eye.AddComponent<Camera>();
    camera.orthographic = false;
    camera.fieldOfView = 60;

    struct Case {
        Vector3 world;
        bool inFront, onScreen;
        bool aboveMiddle; // on the picture's upper half
    };
    // Seen from z = -10, the point at z = -20 is behind. At depth 10 a 60 degree view reaches
    // about 5.8 units from its middle, so x = 40 is in front but far off the picture.
    for (const Case c : {Case{{0, 1, 0}, true, true, true}, Case{{0, -1, 0}, true, true, false},
                         Case{{0, 0, -20}, false, false, false}, Case{{40, 0, 0}, true, false, false}}) {
        const auto spot = WorldToScreen(c.world);
        ASSERT_TRUE(spot.has_value());
        EXPECT_EQ(spot->InFront(), c.inFront) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_EQ(spot->OnScreen(), c.onScreen) << c.world.x << "," << c.world.y << "," << c.world.z;
        if (c.onScreen) {
            EXPECT_EQ(spot->pixel.y > 400, c.aboveMiddle) << "y counts from the bottom";
            EXPECT_EQ(spot->FromTop().y < 400, c.aboveMiddle) << "and from the top";
            EXPECT_NEAR(spot->pixel.x, 200, 1e-3f);
            // Depth runs along the view direction. The straight distance to (0, 1, 0) would be
            // about 10.05, outside the tolerance.
            EXPECT_NEAR(spot->depth, 10, 1e-3f);
        }
    }
}

} // namespace
