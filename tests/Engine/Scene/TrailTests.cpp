/*
 * Moves or holds an object frame by frame and checks which trail points remain and how they look.
 * Points are added as the object travels, and their age sets their colour and width until they
 * expire.
 */
#include "Engine/Scene/TrailRenderer.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine::Core;
using namespace Engine::Scene;

namespace {

class TrailTests : public Testing::EngineFixture {
protected:
    GameObject& die = GameObject::Create("die");
    TrailRenderer& trail = die.AddComponent<TrailRenderer>();
};

TEST_F(TrailTests, PointsAreDroppedAsTheObjectMovesAndFadeAfterTheirTime)
{
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    Frame(0);
    for (int i = 1; i <= 4; ++i) {
        die.transform().localPosition = {0.05f * static_cast<float>(i), 0, 0};
        Frame(0.1);
    }
    // 0, 0.1 and 0.2 are far enough apart; 0.05, 0.15 are not.
    ASSERT_EQ(trail.Points().size(), 3u);
    EXPECT_FLOAT_EQ(trail.Points().back().position.x, 0.2f);
    EXPECT_GT(trail.Age(trail.Points().front()), trail.Age(trail.Points().back()));

    trail.emitting = false;
    // A jump far beyond the minimum distance would leave a point if the trail were still emitting.
    die.transform().localPosition = {3, 0, 0};
    Frame(0.1);
    // The points date from 0, 0.2 and 0.4 s; at 0.5 s the first reaches the trail's time of 0.5.
    EXPECT_EQ(trail.Points().size(), 2u); // the first has aged out, nothing new
    Frames(5, 0.1);
    EXPECT_TRUE(trail.Points().empty());
}

TEST_F(TrailTests, RecolouredGradientKeepsItsAlphaKeysAndWidthFollowsTheCurve)
{
    trail.colorGradient = Gradient({{Color::White(), 0}}, {{1, 0}, {0, 1}});
    trail.widthMultiplier = 0.2f;
    trail.widthCurve = Curve::Linear(1.0f, 0.0f);
    trail.time = 1;
    // The seat colour as the one colour key, the fade kept.
    trail.colorGradient.SetKeys({{Color{0, 1, 0}, 0}}, trail.colorGradient.AlphaKeys());
    Frame(0);
    Frames(5, 0.1);
    ASSERT_FALSE(trail.Points().empty());
    const auto& first = trail.Points().front();
    EXPECT_NEAR(trail.Age(first), 0.5f, 1e-4f);
    const Color c = trail.ColorAt(first);
    EXPECT_EQ(c.r, 0.0f);
    EXPECT_EQ(c.g, 1.0f);
    // The point is halfway through its time of 1, so alpha is 0.5 and the width is 0.2 * 0.5 =
    // 0.1.
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(trail.WidthAt(first), 0.1f, 1e-4f);
}

} // namespace
