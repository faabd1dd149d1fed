/*
 * Plays keyframed clips on a small object tree and checks poses, end callbacks and looping. The
 * fixture builds parachute, canopy and ropes, adds a one-second clip and a looping one, and logs
 * each ClipEnded call with its frame number. Tests start a clip and step the clock with Frames, so
 * poses and callbacks fall on known frames.
 */
#include "Engine/Core/Time.h"
#include "Engine/Scene/Animation.h"
#include "Support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Engine::Core;
using namespace Engine::Scene;

namespace {

class AnimationTests : public Testing::EngineFixture {
protected:
    AnimationTests()
    {
        AnimationClip land;
        land.name = "Parachute Land";
        land.length = 1;
        // A track's path leads from the animated object through child names, and an empty path
        // means the object itself. An ease belongs to the key that starts a stretch: InQuad on the
        // first position key shapes the way down to the second.
        land.Add("Canopy", AnimatedProperty::LocalScale, {{0, {1, 1, 1}}, {1, {1, 0, 1}, Engine::Tween::Ease::Linear}})
            .Add("", AnimatedProperty::LocalPosition, {{0, {0, 3, 0}, Engine::Tween::Ease::InQuad}, {1, {0, 0, 0}}})
            .Add("Canopy/Ropes", AnimatedProperty::Active, {{0, {1, 0, 0}}, {0.75f, {0, 0, 0}}})
            .AddFloat("", "_Dissolve", {{0, {0, 0, 0}}, {1, {1, 0, 0}}});
        animation.AddClip(std::move(land));
        AnimationClip idle;
        idle.name = "Idle";
        idle.length = 0.4f;
        idle.wrapMode = WrapMode::Loop;
        idle.Add("", AnimatedProperty::LocalEulerAngles, {{0, {0, 0, 0}}, {0.4f, {0, 90, 0}}});
        animation.AddClip(std::move(idle));
        animation.BindFloat("_Dissolve", [this](float v) { dissolve = v; });
        subscription = animation.ClipEnded.Subscribe([this](const std::string& name) {
            // The frame number shows when an end was reported: 1.0 s at 0.1 s a frame gives "@10".
            ended.push_back(name + "@" + std::to_string(Time::frameCount));
        });
    }

    // These initialisers run in order, before the constructor body, so a parent exists before its
    // child and the animation before its clips.
    GameObject& parachute = GameObject::Create("parachute");
    GameObject& canopy = GameObject::Create("Canopy", &parachute);
    GameObject& ropes = GameObject::Create("Ropes", &canopy);
    Animation& animation = parachute.AddComponent<Animation>();
    float dissolve = -1;
    std::vector<std::string> ended;
    Subscription subscription;
};

TEST_F(AnimationTests, PlaysANamedClipAndCallsBackOnceAtItsEnd)
{
    Frame(0);
    ASSERT_TRUE(animation.Play("Parachute Land"));
    EXPECT_FLOAT_EQ(parachute.transform().localPosition.y, 3.0f); // posed at its start at once
    Frames(5, 0.1);
    EXPECT_NEAR(canopy.transform().localScale.y, 0.5f, 1e-4f);
    EXPECT_NEAR(parachute.transform().localPosition.y, 3.0f * (1 - 0.25f), 1e-4f); // eased in
    EXPECT_NEAR(dissolve, 0.5f, 1e-4f);
    EXPECT_TRUE(ropes.ActiveSelf());
    Frames(3, 0.1);
    EXPECT_FALSE(ropes.ActiveSelf());
    EXPECT_TRUE(ended.empty());
    Frames(2, 0.1); // 1.0 s, on a float clock
    EXPECT_THAT(ended, ::testing::ElementsAre("Parachute Land@10"));
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(parachute.transform().localPosition.y, 0.0f);
    Frames(5, 0.1);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_FLOAT_EQ(animation.GetClip("Parachute Land")->length, 1.0f);
}

TEST_F(AnimationTests, LoopsEndEveryPassAndAnotherClipCanStartFromTheCallback)
{
    Frame(0);
    auto chain = animation.ClipEnded.Subscribe([this](const std::string& name) {
        // The fixture subscribed first, so its log already holds the current end when this runs.
        // Size 2 therefore means the second pass, at frame 8.
        if (name == "Idle" && ended.size() == 2)
            animation.Play("Parachute Land");
    });
    animation.Play("Idle");
    Frames(2, 0.1);
    EXPECT_NEAR(parachute.transform().GetLocalEulerAngles().y, 45.0f, 1e-3f);
    Frames(6, 0.1);
    EXPECT_THAT(ended, ::testing::ElementsAre("Idle@4", "Idle@8"));
    EXPECT_TRUE(animation.IsPlaying("Parachute Land"));
    // An unknown name returns false and leaves the current clip running.
    EXPECT_FALSE(animation.Play("No Such Clip"));
    EXPECT_TRUE(animation.IsPlaying("Parachute Land"));
}

TEST_F(AnimationTests, AMissingPartIsSkippedAndStopEndsWithoutACallback)
{
    Frame(0);
    // The clip still has a track for "Canopy/Ropes"; the canopy's own track must go on without it.
    GameObject::Destroy(ropes);
    Frame(0);
    animation.Play("Parachute Land");
    Frames(5, 0.1);
    EXPECT_NEAR(canopy.transform().localScale.y, 0.5f, 1e-4f);
    animation.Stop();
    Frames(10, 0.1);
    EXPECT_TRUE(ended.empty());
}

} // namespace
