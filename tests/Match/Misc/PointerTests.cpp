/*
 * Checks the marker that floats over a tank: its vertical swing, its colour and when it is
 * switched off. The fixture puts a sprite and the pointer on one object and a separate tank at
 * height 0.5. SetTarget ties the two together, and the frames that follow move or hide the marker.
 */
#include "Engine/Scene3D/SpriteRenderer.h"
#include "Match/Misc/Pointer.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::Core::GameObject;

class PointerTest : public Testing::EngineFixture {
protected:
    PointerTest()
    {
        auto& marker = GameObject::Create("Turn Pointer");
        sprite = &marker.AddComponent<Engine::Scene3D::SpriteRenderer>();
        pointer = &marker.AddComponent<Misc::Pointer>();
        tank = &GameObject::Create("Tank");
        tank->transform().SetPosition({3, 0.5f, 4});
    }

    GameObject* tank = nullptr;
    Engine::Scene3D::SpriteRenderer* sprite = nullptr;
    Misc::Pointer* pointer = nullptr;
};

TEST_F(PointerTest, TheMarkerBobsFromPointTwoBelowToOnePointFourAboveItsTank)
{
    ASSERT_FLOAT_EQ(pointer->floatDistance, 0.8f);
    ASSERT_FLOAT_EQ(pointer->yOffset, 1);
    pointer->SetTarget(&tank->transform(), {1, 0, 0, 1});

    // Start values far outside the swing, so the first sample replaces both.
    float low = 100, high = -100;
    for (int i = 0; i < 600; ++i) {
        Frame();
        const auto at = pointer->transform().GetPosition();
        ASSERT_FLOAT_EQ(at.x, 3);
        ASSERT_FLOAT_EQ(at.z, 4);
        // Heights are taken relative to the tank, which stands at 0.5. The expected ends, -0.2 and
        // 1.4, lie 0.8 either side of 0.6, and that 0.8 is floatDistance.
        low = std::min(low, at.y - 0.5f);
        high = std::max(high, at.y - 0.5f);
    }
    EXPECT_NEAR(low, -0.2f, 0.01f);
    EXPECT_NEAR(high, 1.4f, 0.01f);
}

TEST_F(PointerTest, SetTargetShowsItInTheSeatColourAndHideSwitchesItOff)
{
    // Hidden first, so the check after SetTarget proves that it switches the object on again.
    pointer->Hide();
    EXPECT_FALSE(pointer->gameObject().ActiveSelf());

    const Engine::Core::Color blue{80 / 255.0f, 160 / 255.0f, 220 / 255.0f, 1};
    pointer->SetTarget(&tank->transform(), blue);
    EXPECT_TRUE(pointer->gameObject().ActiveSelf());
    EXPECT_EQ(sprite->color, blue);
}

TEST_F(PointerTest, TheMarkerHidesItselfWhenItsTankIsDestroyedOrItHasNone)
{
    pointer->SetTarget(&tank->transform(), {1, 1, 1, 1});
    Frame();
    // The pointer is not told about the loss. It has to notice the missing tank itself during the
    // next frames.
    GameObject::Destroy(*tank);
    Frames(2);
    EXPECT_FALSE(pointer->gameObject().ActiveSelf());

    pointer->SetTarget(nullptr, {1, 1, 1, 1});
    Frame();
    EXPECT_FALSE(pointer->gameObject().ActiveSelf());
}

} // namespace
