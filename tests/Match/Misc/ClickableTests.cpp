/*
 * Checks that a tap delivered through the IClickable interface, found by GetComponent without
 * naming the concrete class, notifies the onClick listener once per call, so two taps count two.
 */
#include "Match/Misc/Clickable.h"

#include "Support/EngineFixture.h"

namespace {

using ClickableTest = Testing::EngineFixture;

TEST_F(ClickableTest, TheTapHandlingReachesTheListenersThroughTheInterface)
{
    auto& die = Engine::Core::GameObject::Create("Die");
    auto& clickable = die.AddComponent<Misc::Clickable>();
    int clicks = 0;
    auto subscription = clickable.onClick.Subscribe([&] { ++clicks; });

    IClickable* target = die.GetComponent<IClickable>();
    ASSERT_NE(target, nullptr);
    target->OnClick();
    target->OnClick();
    EXPECT_EQ(clicks, 2);
}

} // namespace
