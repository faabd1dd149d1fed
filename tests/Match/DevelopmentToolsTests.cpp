/*
 * Drives the development tools component frame by frame and checks the game speed set by a held
 * key and the width of a sliding panel. The fixture owns the panel and lends it to the component,
 * so the tests read the animated width straight from its style.
 */
#include "Engine/Core/Time.h"
#include "Engine/UI/Element.h"
#include "Match/DevelopmentTools.h"
#include "Match/ShellFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Core::GameObject;
using Engine::Core::Time;
using Engine::Platform::Key;

class DevelopmentToolsTest : public Testing::ShellFixture {
protected:
    DevelopmentToolsTest()
    {
        panel.style.width = Engine::UI::Px(24);
        auto& object = GameObject::Create("Development Tools");
        tools = &object.AddComponent<DevelopmentTools>();
        tools->developmentPanel = &panel;
        tools->openPanelSizeX = 300;
        // Run once the fields are set, so the component's first frame already has its panel and
        // open width.
        QuietFrame();
    }

    Engine::UI::Element panel{"Development Panel"};
    DevelopmentTools* tools = nullptr;
};

TEST_F(DevelopmentToolsTest, HoldingKRunsTenTimesFasterAndReleasingItRestoresTheSpeed)
{
    KeyFrame(Key::K, true);
    EXPECT_FLOAT_EQ(Time::timeScale, 10);
    const double before = Time::time;
    QuietFrame();
    QuietFrame();
    // Two frames of 1/60 s at ten times the speed make about 0.333 s of game time.
    EXPECT_NEAR(Time::time - before, 2 * 10.0 / 60.0, 1e-4);
    EXPECT_FLOAT_EQ(Time::timeScale, 10) << "held, not pressed again";

    KeyFrame(Key::K, false);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(DevelopmentToolsTest, ThePanelSlidesOpenAndBackToItsStartingWidth)
{
    tools->TogglePanelActive();
    EXPECT_TRUE(tools->PanelActive());
    Frames(6);
    EXPECT_GT(panel.style.width->value, 24);
    EXPECT_LT(panel.style.width->value, 300);
    Frames(10);
    EXPECT_FLOAT_EQ(panel.style.width->value, 300);

    tools->TogglePanelActive();
    Frames(4);
    tools->TogglePanelActive(); // open again halfway: the closing slide stops where it is
    Frames(20);
    EXPECT_FLOAT_EQ(panel.style.width->value, 300);
    // The closed width must still be the original 24, not the halfway width at which the last
    // opening began.
    tools->TogglePanelActive();
    Frames(20);
    EXPECT_FLOAT_EQ(panel.style.width->value, 24);
}

} // namespace
