/*
 * Tests helpers that run an action later on behalf of an owner component, the handles that stop
 * such waits, and value functions for rounding, colours, angles and layers. A wait moves on only
 * as the test steps frames: a test schedules against an owner, runs some frames and reads what the
 * action changed through its captured references. The owner limits the wait, so destroying or
 * deactivating it first drops the action. A wait that is already over runs its action inside the
 * scheduling call, before the caller's next line.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Support/EngineFixture.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine::Core;
using Utilities::Extensions;

namespace {

class Owner : public Component {};

class ExtensionsTests : public Testing::EngineFixture {
protected:
    Owner& MakeOwner() { return GameObject::Create("owner").AddComponent<Owner>(); }
};

TEST_F(ExtensionsTests, AfterWaitsScaledTimeSoAZeroScaleHoldsIt)
{
    auto& owner = MakeOwner();
    int fired = 0;
    Time::timeScale = 0;
    Extensions::After(&owner, 2.0f, [&] { ++fired; });
    Frames(300, 0.1); // 30 s of real time
    EXPECT_EQ(fired, 0);
    Time::timeScale = 1;
    // 19 frames of 0.1 s make 1.9 s of scaled time, just short of the 2 s wait. The two that
    // follow reach 2.1 s, which leaves room for rounding in the sum. The 300 frames at scale 0
    // count for nothing.
    Frames(19, 0.1);
    EXPECT_EQ(fired, 0);
    Frames(2, 0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_THROW(Extensions::After(&owner, -1, [] {}), Utilities::ArgumentOutOfRange);
}

TEST_F(ExtensionsTests, ActionsOfADestroyedOrDeactivatedOwnerNeverRun)
{
    auto& a = MakeOwner();
    auto& b = MakeOwner();
    auto& c = MakeOwner();
    int fired = 0;
    Extensions::After(&a, 0.5f, [&] { ++fired; });
    // The condition does not hold yet at this point. If it did, the action would run inside the
    // call and the test would say nothing about deactivation.
    Extensions::When(&b, [] { return Time::time > 0.4; }, [&] { ++fired; });
    Extensions::AfterFrames(&c, 2, [&] { ++fired; });
    Extensions::AfterEndOfFrame(&c, [&] { ++fired; });
    GameObject::Destroy(a.gameObject());
    b.gameObject().SetActive(false);
    GameObject::Destroy(c); // the component alone: its waits end at once, not with the frame
    Frames(60);
    // Deactivation drops a wait and does not pause it, so making b active again must not bring its
    // action back.
    b.gameObject().SetActive(true);
    Frames(60);
    EXPECT_EQ(fired, 0);

    // A missing or inactive owner schedules nothing.
    b.gameObject().SetActive(false);
    Extensions::After(nullptr, 1, [&] { ++fired; });
    Extensions::When(&b, [] { return true; }, [&] { ++fired; }); // a condition that holds still runs at once
    Extensions::AfterEndOfFrame(&b, [&] { ++fired; });
    // The single count comes from When, whose condition already holds. The null owner and the
    // end-of-frame wait on the inactive owner add nothing.
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Engine::Core::Scheduler::Main().PendingFrameCallbacks(), 0u);
}

// Its actions touch the owner: a resume into a freed owner would be caught by the sanitizers.
class Counter : public Component {
public:
    int count = 0;
    void CountLater(float seconds)
    {
        // The lambda keeps a bare pointer to the component, which works because the same component
        // is the owner: once it is destroyed the action is dropped and the pointer is not used
        // again.
        Extensions::After(this, seconds, [this] { ++count; });
    }
};

TEST_F(ExtensionsTests, AnOwnerDestroyedInTheMiddleOfAWaitIsNeverResumedInto)
{
    auto& counter = GameObject::Create("counter").AddComponent<Counter>();
    const Ref<Counter> ref(&counter);
    counter.CountLater(0.2f);
    counter.CountLater(1.0f);
    Frames(20);
    // The 0.2 s wait has fired and the 1 s wait is still open, so the destruction below hits a
    // wait in progress.
    ASSERT_EQ(counter.count, 1);
    GameObject::Destroy(counter.gameObject());
    Frame();
    // The reference turns false once the component is gone, so the frames that follow run with the
    // wait's owner already freed.
    ASSERT_FALSE(ref);
    Frames(120);
    EXPECT_EQ(Engine::Core::Scheduler::Main().PendingFrameCallbacks(), 0u) << "the dropped wait left nothing behind";
}

TEST_F(ExtensionsTests, AHandleStopsItsActionAndTellsWhetherItIsStillPending)
{
    auto& owner = MakeOwner();
    int fired = 0;
    // The three actions add 1, 10 and 100, so the total tells which of them ran. The 10 expected
    // below means only the frame wait did.
    auto stopped = Extensions::After(&owner, 0.5f, [&] { ++fired; });
    auto kept = Extensions::AfterFrames(&owner, 2, [&] { fired += 10; });
    auto orphaned = Extensions::When(&owner, [] { return false; }, [&] { fired += 100; });
    EXPECT_TRUE(stopped.IsRunning());
    stopped.Stop();
    EXPECT_FALSE(stopped.IsRunning());
    Frames(10, 0.1);
    EXPECT_EQ(fired, 10);
    EXPECT_FALSE(kept.IsRunning());
    EXPECT_TRUE(orphaned.IsRunning());
    GameObject::Destroy(owner.gameObject());
    // The handle outlives its owner and can still be asked. It reports the wait as over even
    // though the condition never held.
    Frames(1, 0.1);
    EXPECT_FALSE(orphaned.IsRunning());
    // Nothing pending, nothing to stop: an action run inside the call and a missing owner.
    EXPECT_FALSE(Extensions::AfterFrames(nullptr, 0, [] {}).Valid());
    EXPECT_FALSE(Extensions::After(nullptr, 1, [] {}).Valid());
}

TEST_F(ExtensionsTests, ARoutineStepsOncePerFrameUntilItIsDoneOrStopped)
{
    auto& owner = MakeOwner();
    int steps = 0;
    // A routine returns true when it is done. Here that happens on the third step, so the last two
    // of the five frames must not call it again.
    auto done = owner.StartRoutine([&] { return ++steps == 3; });
    Frames(5, 0.1);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(done.IsRunning());
    int more = 0;
    // Returning false asks for another step, so only Stop ends this routine, after the two steps
    // already taken.
    auto stopped = owner.StartRoutine([&] { ++more; return false; });
    Frames(2, 0.1);
    stopped.Stop();
    Frames(3, 0.1);
    EXPECT_EQ(more, 2);
    EXPECT_FALSE(stopped.IsRunning());
}

TEST_F(ExtensionsTests, ZeroFramesAndHoldingConditionRunInsideTheCall)
{
    auto& owner = MakeOwner();
    std::vector<std::string> order;
    Extensions::AfterFrames(&owner, 0, [&] { order.push_back("frames0"); });
    Extensions::When(&owner, [] { return true; }, [&] { order.push_back("when"); });
    order.push_back("returned");
    // Both actions come before "returned", so callers must have any state the action needs ready
    // before they schedule it.
    EXPECT_EQ(order, (std::vector<std::string>{"frames0", "when", "returned"}));

    int frameOfAction = -1;
    const auto start = Time::frameCount;
    Extensions::AfterFrames(&owner, 3, [&] { frameOfAction = static_cast<int>(Time::frameCount - start); });
    Frames(5);
    EXPECT_EQ(frameOfAction, 2); // counted during the third Step (frameCount rises at its end)
}

TEST_F(ExtensionsTests, AfterEndOfFrameRunsOnceAfterTheFrameIsDrawn)
{
    auto& owner = MakeOwner();
    std::vector<std::string> order;
    auto drawn = World::Main().OnDraw.Subscribe([&] { order.push_back("draw"); });
    Extensions::AfterEndOfFrame(&owner, [&] { order.push_back("end of frame"); });
    Frames(2);
    // The action sits between the two draws: it waits for the first frame to be drawn and is gone
    // by the second.
    EXPECT_EQ(order, (std::vector<std::string>{"draw", "end of frame", "draw"}));
}

TEST_F(ExtensionsTests, AFailingActionIsLoggedWithItsOwnersName)
{
    auto& owner = MakeOwner();
    int later = 0;
    Extensions::AfterFrames(&owner, 1, [] { throw std::runtime_error("no panel"); });
    // This wait has the same owner and comes due one frame after the failing one, so it shows that
    // a throw costs only the action that threw.
    Extensions::AfterFrames(&owner, 2, [&] { ++later; });
    ScopedLogCapture capture;
    Frames(2);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].Level, LogLevel::Error);
    EXPECT_NE(capture.Entries()[0].Text.find("owner"), std::string::npos);
    EXPECT_NE(capture.Entries()[0].Text.find("no panel"), std::string::npos);
    EXPECT_EQ(later, 1) << "the owner's other waits go on";
}

TEST_F(ExtensionsTests, RoundingAndSaturationOfNaNOrHugeFloatsSaturateOrRefuse)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    struct RoundCase {
        Vector3 in;
        Vector3Int out;
    };
    // NaN becomes 0, values outside the int range stop at its ends, and ties go to the even
    // number, so 1.5 gives 2 and -0.5 gives 0. 2147483520 is the largest float below 2^31 and must
    // come through exactly. 16777217 has no float of its own, so the literal is already 16777216
    // before Round gets it.
    const RoundCase rounds[] = {
        {{nan, 1.5f, -0.5f}, {0, 2, 0}},
        {{inf, -inf, 3e9f}, {most, least, most}},
        {{-3e9f, 1e30f, -std::numeric_limits<float>::max()}, {least, most, least}},
        {{2147483520.0f, -2147483648.0f, 16777217.0f}, {2147483520, least, 16777216}},
    };
    for (const auto& c : rounds) {
        EXPECT_EQ(Extensions::Round(c.in), c.out) << c.in.x << ", " << c.in.y << ", " << c.in.z;
        // The Vector2 overload must agree with the first two components of the same case.
        EXPECT_EQ(Extensions::Round(Vector2{c.in.x, c.in.y}), (Vector2Int{c.out.x, c.out.y}));
    }

    struct SaturateCase {
        Color in;
        float multiplier;
        const char* refusedParameter; // nullptr: a finite colour comes back
    };
    const float huge = std::numeric_limits<float>::max();
    // A NaN or infinite input is refused with the name of its parameter. Finite inputs are
    // accepted even where the plain product would overflow, as with the largest float times 2, and
    // must still give finite channels.
    const SaturateCase colours[] = {
        {{nan, 0.2f, 0.2f, 1}, 1, "c"},
        {{0.5f, inf, 0.2f, 1}, 1, "c"},
        {{0.5f, 0.2f, -inf, 1}, 1, "c"},
        {{0.5f, 0.2f, 0.2f, 1}, nan, "multiplier"},
        {{0.5f, 0.2f, 0.2f, 1}, inf, "multiplier"},
        {{0.5f, 0.2f, 0.2f, nan}, 1, nullptr}, // the alpha is not read
        {{huge, -huge, 0, 1}, 2, nullptr},
        {{-huge, huge, huge, 1}, 0.5f, nullptr},
        {{huge, huge, huge, 1}, huge, nullptr},
        {{0.5f, 0.2f, 0.2f, 1}, -huge, nullptr},
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(::testing::Message() << c.in.r << ", " << c.in.g << ", " << c.in.b << " times " << c.multiplier);
        if (c.refusedParameter != nullptr) {
            try {
                (void)Extensions::Saturate(c.in, c.multiplier);
                // ADD_FAILURE records the miss and lets the loop go on, where FAIL would leave the
                // test and skip the remaining colours.
                ADD_FAILURE() << "accepted";
            } catch (const Utilities::ArgumentOutOfRange& error) {
                EXPECT_EQ(error.ParamName, c.refusedParameter);
            }
            continue;
        }
        const Color out = Extensions::Saturate(c.in, c.multiplier);
        for (const float channel : {out.r, out.g, out.b})
            EXPECT_TRUE(std::isfinite(channel)) << channel;
        // The result is opaque whatever alpha came in, NaN included.
        EXPECT_EQ(out.a, 1);
    }
}

TEST_F(ExtensionsTests, ValueFunctions)
{
    // Halves go to the even neighbour, so 2.5 and -2.5 give 2 and -2 while 3.5 gives 4.
    EXPECT_EQ(Extensions::Round(Vector2{2.5f, -2.5f}), (Vector2Int{2, -2}));
    EXPECT_EQ(Extensions::Round(Vector2{3.5f, 0.49f}), (Vector2Int{4, 0}));
    EXPECT_FLOAT_EQ(Extensions::CircleTowards(350, 10, 5), 345);
    EXPECT_FLOAT_EQ(Extensions::CircleTowards(10, 30, 5), 15);
    EXPECT_FLOAT_EQ(Extensions::CircleTowards(10, 200, 5), 5); // 190 is above 180: the other way round
    // Bytes are divided by 255, so 51 gives 0.2. The alpha byte 7 is dropped and the colour comes
    // back opaque.
    EXPECT_EQ(Extensions::ToEngineColor(Color32{255, 0, 51, 7}), (Color{1, 0, 0.2f, 1}));
    // A multiplier of 0 pulls the other channels up to the strongest one: 0.4 becomes 0.8, not an
    // average of the three.
    const Color grey = Extensions::Saturate(Color{0.8f, 0.4f, 0.4f, 0.3f}, 0);
    EXPECT_FLOAT_EQ(grey.r, 0.8f);
    EXPECT_FLOAT_EQ(grey.g, 0.8f);
    EXPECT_FLOAT_EQ(grey.a, 1);

    auto& owner = MakeOwner();
    auto& child = GameObject::Create("child", &owner.gameObject());
    auto& grandchild = GameObject::Create("grandchild", &child);
    ScopedLogCapture capture;
    Extensions::SetLayer(owner.gameObject(), "Nope", true);
    ASSERT_EQ(capture.Texts(), std::vector<std::string>{"Client | Layer \"Nope\" does not exist!"});
    Extensions::SetLayer(owner.gameObject(), "UI", true);
    EXPECT_EQ(owner.gameObject().layer, 5);
    EXPECT_EQ(child.layer, 5);
    // The flag carries the layer to the direct child only, and the grandchild keeps layer 0.
    EXPECT_EQ(grandchild.layer, 0);
}

} // namespace
