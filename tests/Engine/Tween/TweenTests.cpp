/*
 * Drives tweens and sequences through simulated frames and checks the values, callbacks and
 * handles they leave behind. Most tests run one frame without elapsed time first, then steps of
 * 0.1 s, so an expected value follows directly from the number of steps. The tests cover single
 * tweens first (delay, loops, kill, complete, await, destroyed targets, shakes) and then
 * sequences, which place tweens, gaps and callbacks on one timeline. Nothing moves between frames
 * unless a test calls Complete, so the order of creating, stepping and checking matters.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/ValueTween.h"
#include "Support/EngineFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine::Core;
using namespace Engine::Tween;

namespace {

// Compares axis by axis with a tolerance of 1e-4, since repeated 0.1 s steps do not add up exactly
// in floating point.
MATCHER_P(Near3, expected, "")
{
    return std::abs(arg.x - expected.x) < 1e-4f && std::abs(arg.y - expected.y) < 1e-4f &&
           std::abs(arg.z - expected.z) < 1e-4f;
}

class TweenTests : public Testing::EngineFixture {
protected:
    // The frames of these tests are 0.1 s, so a one-second tween takes ten.
    void Step(int frames = 1) { Frames(frames, 0.1); }
    // Members are initialized in the order they are declared, so `object` must stay above
    // `transform`. Both are references: after a test destroys the object and steps on, neither may
    // be used.
    GameObject& object = GameObject::Create("box");
    Transform& transform = object.transform();
};

TEST_F(TweenTests, MoveEasesFromStartToEndAndCompletesOnce)
{
    transform.localPosition = {1, 0, 0};
    int completions = 0;
    Move(transform, {3, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frame(0); // the first frame of the loop has no elapsed time
    Step(5);
    // Half of the second has passed, so x is 1 + (3 - 1) * 0.5 = 2.
    EXPECT_THAT(transform.GetPosition(), Near3(Vector3{2, 0, 0}));
    Step(5);
    EXPECT_THAT(transform.GetPosition(), Near3(Vector3{3, 0, 0}));
    // Frames after the end would show a completion that fires again.
    Step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(IsTweening(transform));
}

TEST_F(TweenTests, StartValueIsReadWhenTheDelayEnds)
{
    Frame(0);
    MoveLocalY(transform, 2, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    transform.localPosition.y = 1; // moved after creation, before the tween begins
    // Five frames use up the delay and five cover half the move. From the y = 1 read at that
    // moment to 2 this gives 1.5; a start read at creation would give 1.
    Step(10);
    EXPECT_NEAR(transform.localPosition.y, 1.5f, 1e-4f);
}

TEST_F(TweenTests, PerAxisTweensLeaveTheOtherAxesToOthers)
{
    Frame(0);
    auto& parent = GameObject::Create("parent");
    parent.transform().localPosition = {10, 0, 0};
    object.SetParent(&parent);
    // A world position: under the parent at x = 10 the local x is 0. MoveX below also aims at
    // world x, so 12 is the expected world result, not an offset from the parent.
    transform.SetPosition({10, 0, 5});
    MoveX(transform, 12, 1.0f);
    MoveZ(transform, 7, 1.0f);
    ScaleY(transform, 3, 1.0f);
    Step(10);
    EXPECT_THAT(transform.GetPosition(), Near3(Vector3{12, 0, 7}));
    EXPECT_THAT(transform.localScale, Near3(Vector3{1, 3, 1}));
}

TEST_F(TweenTests, LookAtEndsFacingThePoint)
{
    Frame(0);
    transform.SetPosition({1, 0, 1});
    // The point has the same x and y and a smaller z, so the direction to it is (0, 0, -1).
    LookAt(transform, {1, 0, -4}, 0.5f);
    Step(5);
    EXPECT_THAT(transform.Forward(), Near3(Vector3{0, 0, -1}));
}

TEST_F(TweenTests, YoyoLoopsComeBackAndEndlessLoopsCompleteAtTheLoopsEnd)
{
    Frame(0);
    auto& other = GameObject::Create("other");
    MoveLocalX(transform, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    const Tween endless = MoveLocalX(other.transform(), 4, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    // At 0.7 s the yoyo tween is 0.2 s into its 0.5 s way back, 1 - 0.4 = 0.6, and the endless one
    // is at 4 * 0.7 = 2.8.
    Step(7);
    EXPECT_NEAR(transform.localPosition.x, 0.6f, 1e-4f); // on its way back
    EXPECT_NEAR(other.transform().localPosition.x, 2.8f, 1e-4f);
    Step(3);
    EXPECT_NEAR(transform.localPosition.x, 0.0f, 1e-4f);
    EXPECT_FALSE(IsTweening(transform));
    Step(5);
    EXPECT_TRUE(endless.IsActive()); // restarted: 0.5 s into the second loop
    EXPECT_NEAR(other.transform().localPosition.x, 2.0f, 1e-4f);
    // An endless tween has no last loop to jump to, so completing it takes the end of the current
    // one.
    endless.Complete();
    EXPECT_NEAR(other.transform().localPosition.x, 4.0f, 1e-4f);
    EXPECT_TRUE(endless.IsComplete());
}

TEST_F(TweenTests, KillAndCompletePerTargetTouchOnlyThatTarget)
{
    Frame(0);
    auto& other = GameObject::Create("other");
    std::vector<std::string> events;
    Move(transform, {1, 0, 0}, 1.0f).OnComplete([&] { events.push_back("move"); });
    Scale(transform, 2.0f, 1.0f).OnComplete([&] { events.push_back("scale"); });
    const Tween untouched = Move(other.transform(), {5, 0, 0}, 1.0f).OnComplete([&] { events.push_back("other"); });
    Step(2);

    // The tweens were made on the transform but are found through its object as well. The result
    // is the number of tweens ended, and their callbacks run inside the call, in order of
    // creation.
    EXPECT_EQ(Complete(object), 2);
    EXPECT_THAT(events, ::testing::ElementsAre("move", "scale"));
    EXPECT_THAT(transform.localPosition, Near3(Vector3{1, 0, 0}));
    EXPECT_THAT(transform.localScale, Near3(Vector3{2, 2, 2}));

    const Tween killed = Move(transform, {9, 0, 0}, 1.0f).OnComplete([&] { events.push_back("killed"); });
    Step(1);
    // Only the new tween counts; the two completed above are no longer there to kill.
    EXPECT_EQ(Kill(transform), 1);
    const Vector3 stopped = transform.localPosition;
    // Long enough for the other object's one-second tween to finish as well, which puts "other"
    // last in the list.
    Step(10);
    EXPECT_EQ(transform.localPosition, stopped); // stays where it stood
    EXPECT_FALSE(killed.IsComplete());
    EXPECT_TRUE(untouched.IsComplete());
    EXPECT_THAT(events, ::testing::ElementsAre("move", "scale", "other"));
}

TEST_F(TweenTests, TweenOnADestroyedObjectStopsSilently)
{
    Frame(0);
    int calls = 0;
    const Tween tween = Move(transform, {4, 0, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    bool awaitedResult = true;
    bool awaited = false;
    TaskScope scope("test");
    // The coroutine gets its data as parameters because the lambda is a temporary: captures would
    // be gone once this statement ends, while the coroutine is still waiting. The two flags are
    // declared before the scope and so outlive it.
    scope.Spawn([](Tween t, bool& result, bool& done) -> Task<void> {
        result = co_await t.Await();
        done = true;
    }(tween, awaitedResult, awaited));

    Step(2);
    // Destruction takes effect at the end of a frame, so one more update may still arrive; the
    // check below allows for it.
    const int callsBefore = calls;
    GameObject::Destroy(object);
    Step(1); // freed at the end of this frame
    Step(2);
    tween.Complete(); // must not touch the freed transform
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_LE(calls, callsBefore + 1);
    // The waiting task must be resumed even though the tween never reached its end, or it would
    // hang; the result false tells it so.
    EXPECT_TRUE(awaited);
    EXPECT_FALSE(awaitedResult);
}

TEST_F(TweenTests, AwaitResumesInTheFrameTheTweenEnds)
{
    Frame(0);
    std::vector<std::string> order;
    TaskScope scope("test");
    scope.Spawn([](Transform& t, std::vector<std::string>& log) -> Task<void> {
        // Await resumes after OnComplete has run, within the same frame. The opening frame and
        // three steps make four frames, and the fourth reads frame count 3.
        const bool reached = co_await Scale(t, 0.0f, 0.3f).OnComplete([&log] { log.push_back("complete"); }).Await();
        log.push_back(reached ? "resumed at " + std::to_string(Time::frameCount) : "killed");
    }(transform, order));
    Step(3);
    EXPECT_THAT(order, ::testing::ElementsAre("complete", "resumed at 3"));
}

TEST_F(TweenTests, UnscaledTweensIgnoreTheTimeScale)
{
    Frame(0);
    auto& other = GameObject::Create("other");
    // Scaled time stands still from here on, so only the tween marked as unscaled advances: five
    // steps of 0.1 s bring it to 0.5.
    Time::timeScale = 0;
    MoveLocalX(transform, 1, 1.0f).SetEase(Ease::Linear);
    MoveLocalX(other.transform(), 1, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    Step(5);
    EXPECT_FLOAT_EQ(transform.localPosition.x, 0.0f);
    EXPECT_NEAR(other.transform().localPosition.x, 0.5f, 1e-4f);
}

TEST_F(TweenTests, ThrowingCallbackIsLoggedAndEndsItsTween)
{
    Frame(0);
    ScopedLogCapture log;
    int updates = 0;
    const Tween tween = MoveLocalX(transform, 1, 1.0f).OnUpdate([&] {
        if (++updates == 2)
            throw std::runtime_error("boom");
    });
    // Five frames pass but the count stays at 2: the exception is caught in the frame loop and no
    // later update reaches the callback.
    Step(5);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Contains("Tween | a callback failed: boom"));
}

TEST_F(TweenTests, ValueTweensReachAnyProperty)
{
    Frame(0);
    auto material = std::make_shared<Color>(Color{1, 0, 0, 1});
    float volume = 0.2f;
    // The accessors capture the raw pointer on purpose. A captured shared_ptr would make the tween
    // an owner of its own target, and the target could then never be seen to expire.
    To<Color>(
        material, [m = material.get()] { return *m; }, [m = material.get()](Color c) { *m = c; }, Color{0, 0, 1, 1},
        1.0f)
        .SetEase(Ease::Linear);
    // After one of its two seconds the fade has taken alpha from 1 to 0.5, while the colour tween
    // keeps writing alpha 1.
    Fade(material, [m = material.get()] { return *m; }, [m = material.get()](Color c) { *m = c; }, 0.0f, 2.0f)
        .SetEase(Ease::Linear);
    // A plain variable is known only by its address, which says nothing about its lifetime, so it
    // has to outlive the tween.
    To<float>(TweenTarget::Key(&volume), [&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 1.0f);
    Step(10);
    // Both colour tweens write the whole colour; the fade, made last, writes last.
    EXPECT_NEAR(material->a, 0.5f, 1e-4f);
    EXPECT_NEAR(volume, 1.0f, 1e-4f);

    // A shared-pointer target ends its tweens when the last owner lets go.
    const Tween orphan = To<Color>(
        material, [m = material.get()] { return *m; }, [m = material.get()](Color c) { *m = c; }, Color{}, 1.0f);
    // The target must be checked before the accessors run, as their raw pointer now dangles.
    material.reset();
    Step(1);
    EXPECT_FALSE(orphan.IsActive());
}

TEST_F(TweenTests, ShakeRattlesWithinItsStrengthAndComesBackToRest)
{
    Frame(0);
    // A fixed seed gives the same shake in each run.
    CosmeticRandom::Seed(7);
    transform.localPosition = {1, 2, 3};
    const Vector3 rest = transform.localPosition;
    ShakeSettings settings;
    settings.strength = {0.5f, 0.5f, 0};
    settings.vibrato = 10;
    settings.fadeOut = false;
    settings.mode = ShakeRandomness::Harmonic;
    ShakePosition(transform, 1.0f, settings);
    float largest = 0;
    // Nine frames stay within the one-second shake. The offset's length is bounded by 0.5, not by
    // the 0.707 that full strength on both axes would add up to, and an axis with strength 0 does
    // not move.
    for (int i = 0; i < 9; ++i) {
        Frames(1, 0.1);
        const Vector3 offset = transform.localPosition - rest;
        EXPECT_LE(offset.Length(), 0.5f + 1e-4f);
        EXPECT_NEAR(offset.z, 0.0f, 1e-6f);
        largest = std::max(largest, offset.Length());
    }
    EXPECT_GT(largest, 0.1f);
    Step(2);
    EXPECT_THAT(transform.localPosition, Near3(rest));

    // Harmonic without fade keeps every inner point at full strength; fade-out shrinks them.
    const auto harmonic = MakeShakePath(1.0f, ShakeSettings{{1, 1, 1}, 10, 90, false, ShakeRandomness::Harmonic});
    ASSERT_EQ(harmonic.size(), 11u);
    for (std::size_t i = 1; i + 1 < harmonic.size(); ++i)
        EXPECT_NEAR(harmonic[i].Length(), 1.0f, 1e-4f);
    const auto fading = MakeShakePath(1.0f, ShakeSettings{{1, 1, 1}, 10, 90, true, ShakeRandomness::Harmonic});
    EXPECT_LT(fading[9].Length(), fading[1].Length());
}

TEST_F(TweenTests, CompletingAShakeBeforeTheNextLeavesTheRestPose)
{
    Frame(0);
    transform.localRotation = Quaternion::Euler(0, 30, 0);
    const Quaternion rest = transform.localRotation;
    ShakeSettings settings;
    settings.strength = {40, 40, 0};
    ShakeRotation(transform, 0.5f, settings);
    Step(2);
    // A shake returns to the pose it found when it began. Started on top of a half-finished shake,
    // the next one would take the tilted pose for its rest pose.
    Complete(transform);
    ShakeRotation(transform, 0.5f, settings);
    Step(6);
    const Quaternion end = transform.localRotation;
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared; 1 means the same pose.
    EXPECT_NEAR(std::abs(end.x * rest.x + end.y * rest.y + end.z * rest.z + end.w * rest.w), 1.0f, 1e-4f);
}

// Adds nothing to the fixture; it only gives the sequence tests a suite name of their own.
class SequenceTests : public TweenTests {};

TEST_F(SequenceTests, AppendJoinIntervalAndCallbacksKeepTheirPlaces)
{
    Frame(0);
    std::vector<std::string> events;
    Sequence sequence;
    // The timeline: first move 0 to 0.4 s with the scale beside it until 0.2 s, callback at 0.4,
    // gap until 0.6, second move until 1.0. InsertCallback takes an absolute time, so calling it
    // last still places it at 0.1 s and adds no length.
    sequence.Append(MoveLocalX(transform, 1, 0.4f).SetEase(Ease::Linear))
        .Join(ScaleX(transform, 2, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { events.push_back("after first"); })
        .AppendInterval(0.2f)
        .Append(MoveLocalX(transform, 3, 0.4f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("second"); }))
        .InsertCallback(0.1f, [&] { events.push_back("at 0.1"); });
    sequence.OnComplete([&] { events.push_back("sequence"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);

    Step(2);
    EXPECT_NEAR(transform.localPosition.x, 0.5f, 1e-4f);
    EXPECT_NEAR(transform.localScale.x, 2.0f, 1e-4f);
    EXPECT_THAT(events, ::testing::ElementsAre("at 0.1"));
    Step(3); // 0.5 s: in the interval
    EXPECT_NEAR(transform.localPosition.x, 1.0f, 1e-4f);
    EXPECT_THAT(events, ::testing::ElementsAre("at 0.1", "after first"));
    Step(2); // 0.7 s: the second move began from where the first ended
    // The second move is 0.1 s into its 0.4 s: 1 + (3 - 1) * 0.25 = 1.5.
    EXPECT_NEAR(transform.localPosition.x, 1.5f, 1e-4f);
    Step(4);
    EXPECT_NEAR(transform.localPosition.x, 3.0f, 1e-4f);
    // A part's own completion comes before that of the sequence holding it.
    EXPECT_THAT(events, ::testing::ElementsAre("at 0.1", "after first", "second", "sequence"));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTests, CompleteRunsEveryPartToItsEndAndKillStopsThemAll)
{
    Frame(0);
    std::vector<std::string> events;
    Sequence first;
    first.Append(MoveLocalX(transform, 1, 0.5f))
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(MoveLocalZ(transform, 2, 0.5f));
    Step(1);
    // Only 0.1 s has run, so this finishes the first move, runs the callback and plays the second
    // move, which had not begun.
    first.Complete();
    EXPECT_THAT(transform.localPosition, Near3(Vector3{1, 0, 2}));
    EXPECT_THAT(events, ::testing::ElementsAre("callback"));

    Sequence second;
    second.Append(MoveLocalX(transform, 5, 1.0f).SetEase(Ease::Linear));
    Step(5);
    second.Kill();
    Step(10);
    // Killed halfway from 1 to 5, the move stays at 3.
    EXPECT_NEAR(transform.localPosition.x, 3.0f, 1e-4f);
    // Nested tweens are the sequence's: killing per target leaves the sequence alone.
    EXPECT_EQ(Kill(transform), 0);
}

TEST_F(SequenceTests, YoyoSequencePlaysItsPartsBackwards)
{
    Frame(0);
    Sequence sequence;
    sequence.Append(MoveLocalX(transform, 1, 0.5f).SetEase(Ease::Linear))
        .Append(MoveLocalY(transform, 1, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // The timeline is 1 s long, so 1.3 s is 0.3 s back from its end, at 0.7 s. There the second
    // part has done 0.2 of its 0.5 s, which gives y = 0.4.
    Step(13); // 1.3 s: on the way back, the second part partly undone
    EXPECT_THAT(transform.localPosition, Near3(Vector3{1, 0.4f, 0}));
    // Now at 0.2 s of the timeline: the first part stands at 0.2 / 0.5 = 0.4.
    Step(5); // 1.8 s: the second part undone, the first on its way back
    EXPECT_THAT(transform.localPosition, Near3(Vector3{0.4f, 0, 0}));
    Step(5);
    EXPECT_THAT(transform.localPosition, Near3(Vector3{0, 0, 0}));
    EXPECT_FALSE(sequence.IsActive());
}

// A duration of 0 (a settings patch may set one) still ends in a later frame: a caller that starts
// a tween and then writes the state it expects during the tween is never overtaken by its end.
TEST_F(SequenceTests, ZeroLengthTweensCompleteInTheNextFrameNotInsideTheirCall)
{
    Frame(0);
    struct Case {
        const char* name;
        // Each case is a factory, so its tween is made inside the loop, just before its
        // completions are counted, and not while the table is built.
        std::function<Tween(std::function<void()>)> make;
    };
    float value = 0;
    const Case cases[] = {
        {"move", [&](auto done) { return MoveLocalX(transform, 3, 0).OnComplete(done); }},
        {"value", [&](auto done) {
             return To<float>(object, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0).OnComplete(done);
         }},
        {"delayed by 0", [&](auto done) { return ScaleY(transform, 2, 0).SetDelay(0).OnComplete(done); }},
        {"sequence", [&](auto done) {
             Sequence sequence;
             sequence.Append(MoveLocalZ(transform, 1, 0)).AppendCallback(done);
             // The local Sequence ends with the lambda; the returned handle still refers to the
             // running sequence.
             return Tween(sequence);
         }},
        {"made in a completion", [&](auto done) {
             // Started from inside another tween's callback: its own end waits for the frame after.
             return MoveLocalY(transform, 1, 0).OnComplete([this, done] { MoveLocalY(transform, 2, 0).OnComplete(done); });
         }},
    };
    for (const Case& c : cases) {
        int completions = 0;
        const Tween tween = c.make([&completions] { ++completions; });
        EXPECT_EQ(completions, 0) << c.name;
        // The outer tween ends in the first frame and starts the inner one there, which then ends
        // in the second.
        const bool nested = std::string(c.name) == "made in a completion";
        Step(nested ? 2 : 1);
        EXPECT_EQ(completions, 1) << c.name;
        // One more frame shows that the completion is not repeated.
        Step();
        EXPECT_EQ(completions, 1) << c.name;
    }
    EXPECT_FLOAT_EQ(transform.localPosition.x, 3.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(SequenceTests, PartOnADestroyedObjectIsSkipped)
{
    Frame(0);
    auto& doomed = GameObject::Create("doomed");
    bool done = false;
    Sequence sequence;
    // The callback is appended after the longer of the two joined parts, at 1.0 s. Losing the 0.5
    // s part at 0.2 s must neither end the sequence nor hold it back, so the twelve steps reach
    // the callback.
    sequence.Append(Scale(doomed.transform(), 0.0f, 0.5f))
        .Join(MoveLocalX(transform, 2, 1.0f))
        .AppendCallback([&] { done = true; });
    Step(2);
    GameObject::Destroy(doomed);
    Step(10);
    EXPECT_TRUE(done);
    EXPECT_NEAR(transform.localPosition.x, 2.0f, 1e-4f);
}

} // namespace
