// The frame loop's fixed-step phase: how many steps a frame runs, the order inside a step, and the
// awaitable next step.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Engine::Core;

// Where Stepper writes its calls. AddComponent passes it no arguments, so the fixture supplies its
// list through this pointer, which is null outside a FixedStepTest.
std::vector<std::string>* journal = nullptr;

class Stepper final : public Component {
protected:
    void Update() override { journal->push_back("Update"); }
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

class FixedStepTest : public Testing::EngineFixture {
protected:
    // The body runs once lines has been constructed, so journal points at a live vector.
    FixedStepTest() { journal = &lines; }
    ~FixedStepTest() override { journal = nullptr; }
    std::vector<std::string> lines;
};

struct FrameCase {
    std::vector<double> frames; // seconds of each frame
    float fixedDeltaTime;
    // Total over all the frames, not per frame.
    long long steps;
};

void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << c.frames.size() << " frames, step " << c.fixedDeltaTime;
}

class FixedStepCountTest : public FixedStepTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FixedStepCountTest, RunsTheStepsTheFramesHoldAndCarriesTheRest)
{
    Time::fixedDeltaTime = GetParam().fixedDeltaTime;
    auto& object = GameObject::Create("stepper");
    object.AddComponent<Stepper>();
    // A first frame of zero length gets the new component's start out of the way; whatever it logs
    // is cleared before counting begins.
    Frame(0);
    lines.clear();
    for (double seconds : GetParam().frames)
        Frame(seconds);
    long long fixed = 0;
    for (const auto& line : lines)
        fixed += line == "FixedUpdate";
    EXPECT_EQ(fixed, GetParam().steps);
}

// Six frames of 0.05 s make 0.3 s, which holds 15 steps of 0.02 s. Dropping each frame's remainder
// would give only 2 a frame, 12 in all, and would leave the second and third cases without a step.
// A step length of zero must end with no steps instead of looping for ever.
const FrameCase frameCases[] = {
    {{0.05, 0.05, 0.05, 0.05, 0.05, 0.05}, 0.02f, 15}, // 0.3 s
    {{0.01, 0.01, 0.01}, 0.02f, 1},                    // the remainder is carried
    {{1.0 / 60, 1.0 / 60, 1.0 / 60}, 0.02f, 2},
    {{0.1, 0.1}, 0.0f, 0}, // no fixed steps at all
};
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepCountTest, ::testing::ValuesIn(frameCases));

TEST_F(FixedStepTest, AStepRunsBetweenUpdateAndLateUpdateAndResumesItsWaitersAfterTheEngine)
{
    auto& object = GameObject::Create("stepper");
    object.AddComponent<Stepper>();
    auto subscription = World::Main().OnFixedUpdate.Subscribe([this] { lines.push_back("OnFixedUpdate"); });
    TaskScope scope("waiter");
    // The list comes in as a parameter, not as a capture. The lambda is a temporary that is gone
    // when the coroutine resumes, and its captures with it, whereas parameters live in the
    // coroutine's own frame.
    scope.Spawn([](std::vector<std::string>& out) -> Task<void> {
        co_await NextFixedUpdate();
        out.push_back("resumed");
    }(lines));
    Frame(0);
    lines.clear();
    Frame(0.02);
    EXPECT_EQ(lines, (std::vector<std::string>{"Update", "FixedUpdate", "OnFixedUpdate", "resumed", "LateUpdate"}));
}

TEST_F(FixedStepTest, AWaiterOfAFrameWithoutAStepWaitsAndItsOwnerDropsItSilently)
{
    // Declared outside the scope so that the reference held by the coroutine stays valid for as
    // long as the coroutine exists.
    bool resumed = false;
    {
        TaskScope scope("waiter");
        scope.Spawn([](bool& done) -> Task<void> {
            co_await NextFixedUpdate();
            done = true;
        }(resumed));
        // Too short for a step, so the waiter is still suspended when its scope ends. The longer
        // frame afterwards has steps to run but nobody left to resume.
        Frame(0.005);
        EXPECT_FALSE(resumed);
    }
    Frame(0.05);
    EXPECT_FALSE(resumed) << "a dropped waiter never resumes";
}

} // namespace
