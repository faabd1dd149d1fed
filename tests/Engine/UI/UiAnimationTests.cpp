// UI animation clips on the manual clock: poses along the time line, the end of a clip that plays
// once or loops, events in order, stopping, and handlers that change the player.

#include "Engine/Core/Time.h"
#include "Engine/UI/UiAnimation.h"
#include "Engine/UI/UiDocument.h"
#include "Support/EngineFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine::UI;
using ::testing::ElementsAre;

namespace {

class UiAnimationTest : public Testing::EngineFixture {
protected:
    UiAnimationTest()
    {
        Element& panel = popup.Add<Element>("Panel");
        panel.Add<Element>("Icon");
        // A popup that grows in, its icon dropping into place, and fades out at the end.
        UiAnimationClip show;
        show.name = "Popup Show";
        show.length = 1;
        show.Add("", UiProperty::ScaleX, {{0, 0}, {0.5f, 1}})
            .Add("", UiProperty::ScaleY, {{0, 0}, {0.5f, 1}})
            .Add("", UiProperty::Opacity, {{0.5f, 1}, {1, 0}})
            .Add("Panel/Icon", UiProperty::LocalY, {{0, -40}, {0.5f, 0}})
            .Add("", UiProperty::Display, {{0, 1}, {1, 0}})
            .Add("Panel/Missing", UiProperty::Width, {{0, 10}})
            .AddFloat("", "fill", {{0, 0}, {1, 1}})
            .AddFloat("", "unbound", {{0, 0}})
            .AddEvent(1.0f, "at end")
            .AddEvent(0.5f, "half");
        animator.AddClip(show);
        UiAnimationClip idle;
        idle.name = "Idle";
        idle.length = 0.5f;
        idle.loop = true;
        idle.Add("", UiProperty::LocalX, {{0, 0}, {0.25f, 10}, {0.5f, 0}}).AddEvent(0, "pass starts").AddEvent(0.25f, "swing");
        animator.AddClip(idle);
        animator.BindFloat("fill", [this](float v) { fill = v; });
        animator.Ended.SubscribeForever([this](const std::string& clip) { log.push_back("ended " + clip); });
        animator.Stopped.SubscribeForever([this](const std::string& clip) { log.push_back("stopped " + clip); });
        animator.EventReached.SubscribeForever([this](const UiClipEvent& e) { log.push_back(e.name); });
        Engine::Core::Time::maximumDeltaTime = 2; // long frames are part of the cases
        Frame(0);
    }
    // Frames of an eighth of a second: exact in binary, so the clips reach their keys exactly.
    void Step(int frames, double seconds = 0.125) { Frames(frames, seconds); }

    UiDocument document;
    Element& popup = document.Root().Add<Element>("Popup");
    UiAnimator animator{popup};
    float fill = -1;
    std::vector<std::string> log;
};

TEST_F(UiAnimationTest, AClipPosesItsElementsAlongItsTimeLineAndEndsOnceHoldingTheLastPose)
{
    struct Pose {
        int frames; // from the start
        float scale, opacity, iconY, fill;
        bool shown;
    };
    const std::vector<Pose> poses{
        {0, 0, 1, -40, 0, true},     {2, 0.5f, 1, -20, 0.25f, true},   {4, 1, 1, 0, 0.5f, true},
        {6, 1, 0.5f, 0, 0.75f, true}, {8, 1, 0, 0, 1, false},           {11, 1, 0, 0, 1, false},
    };
    ASSERT_TRUE(animator.Play("Popup Show"));
    EXPECT_TRUE(animator.IsPlaying("Popup Show"));
    int at = 0;
    Element& icon = *popup.Q("Icon");
    for (const Pose& pose : poses) {
        Step(pose.frames - at);
        at = pose.frames;
        EXPECT_NEAR(popup.LocalScale().x, pose.scale, 1e-4f) << at;
        EXPECT_NEAR(popup.LocalScale().y, pose.scale, 1e-4f) << at;
        EXPECT_NEAR(popup.Opacity(), pose.opacity, 1e-4f) << at;
        EXPECT_NEAR(icon.LocalPosition().y, pose.iconY, 1e-4f) << at;
        EXPECT_NEAR(fill, pose.fill, 1e-4f) << at;
        EXPECT_EQ(popup.style.display == Display::Flex, pose.shown) << at;
    }
    EXPECT_THAT(log, ElementsAre("half", "at end", "ended Popup Show"));
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_FLOAT_EQ(animator.ClipLength("Popup Show"), 1.0f);
    EXPECT_FLOAT_EQ(animator.ClipLength("Nothing"), 0.0f);
}

TEST_F(UiAnimationTest, ALoopingClipEndsAtEveryPassAlsoSeveralInOneLongFrame)
{
    ASSERT_TRUE(animator.Play("Idle"));
    Step(1, 0.25);
    EXPECT_NEAR(popup.LocalPosition().x, 10, 1e-4f);
    Step(1, 0.25);
    // The next pass starts in the same instant, and its first event with it (once).
    EXPECT_THAT(log, ElementsAre("pass starts", "swing", "ended Idle", "pass starts"));
    log.clear();
    Step(1, 1.3); // the rest of this pass, a whole one and a bit of a third
    EXPECT_THAT(log, ElementsAre("swing", "ended Idle", "pass starts", "swing", "ended Idle", "pass starts", "swing"));
    EXPECT_NEAR(animator.Time(), 0.3f, 1e-4f);
    EXPECT_NEAR(popup.LocalPosition().x, 8, 1e-4f);
    EXPECT_TRUE(animator.IsPlaying("Idle"));
}

TEST_F(UiAnimationTest, StoppingOrPlayingAnotherClipRaisesStoppedNotEnded)
{
    EXPECT_FALSE(animator.Play("Nothing"));
    animator.Stop();
    EXPECT_TRUE(log.empty()) << "nothing was playing";

    animator.Play("Popup Show");
    Step(3);
    animator.Play("Idle");
    Step(1);
    animator.Stop();
    Step(20);
    EXPECT_THAT(log, ElementsAre("stopped Popup Show", "pass starts", "stopped Idle"));
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_NEAR(popup.LocalScale().x, 0.75f, 1e-4f) << "a stopped clip leaves the pose it reached";
}

TEST_F(UiAnimationTest, HandlersMayChangeThePlayerAndTheOldClipRaisesNothingFurther)
{
    // An event that restarts the clip it belongs to, then an end that plays another clip.
    bool restarted = false;
    animator.EventReached.SubscribeForever([&](const UiClipEvent& e) {
        if (e.name == "half" && !restarted) {
            restarted = true;
            animator.Play("Popup Show");
        }
    });
    animator.Ended.SubscribeForever([&](const std::string& clip) {
        if (clip == "Popup Show")
            animator.Play("Idle");
    });
    animator.Play("Popup Show");
    Step(1, 0.6);
    EXPECT_THAT(log, ElementsAre("half", "stopped Popup Show"));
    EXPECT_NEAR(animator.Time(), 0, 1e-4f);
    Step(9); // the whole clip again, then one frame of the next
    EXPECT_THAT(log, ElementsAre("half", "stopped Popup Show", "half", "at end", "ended Popup Show", "pass starts"));
    EXPECT_TRUE(animator.IsPlaying("Idle"));
}

TEST_F(UiAnimationTest, ClipsFollowTheTimeScaleUnlessUnscaledAndStopSilentlyWithTheirElement)
{
    Engine::Core::Time::timeScale = 0;
    animator.Play("Popup Show");
    Step(5);
    EXPECT_FLOAT_EQ(animator.Time(), 0);
    animator.unscaled = true;
    Step(5);
    EXPECT_NEAR(animator.Time(), 0.625f, 1e-4f);

    log.clear();
    popup.RemoveFromHierarchy();
    Step(10);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(animator.IsPlaying());
}

} // namespace
