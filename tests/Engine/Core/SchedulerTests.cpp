// The scheduler's passes: objects kept alive outlast the callback that released them.
#include "Engine/Core/Scheduler.h"
#include "Support/EngineFixture.h"

#include <memory>
#include <string>

using namespace Engine::Core;

namespace {

class SchedulerTests : public Testing::EngineFixture {};

TEST_F(SchedulerTests, AKeptObjectOutlivesTheCallbackThatLetGoOfIt)
{
    auto& scheduler = Scheduler::Main();
    auto owner = std::make_shared<std::string>("board");
    const std::weak_ptr<std::string> watch = owner;
    bool aliveAtTheEndOfTheCallback = false;
    scheduler.AfterSeconds(1, [&] {
        scheduler.KeepAlive(owner);
        owner.reset();
        aliveAtTheEndOfTheCallback = !watch.expired();
    });
    bool aliveInTheNextTimer = true;
    scheduler.AfterSeconds(1, [&] { aliveInTheNextTimer = !watch.expired(); });
    clock.Advance(1);
    scheduler.RunDueTimers();
    EXPECT_TRUE(aliveAtTheEndOfTheCallback);
    EXPECT_FALSE(aliveInTheNextTimer) << "released as soon as its callback returned";

    // Kept outside any pass: released when the next pass starts.
    auto loose = std::make_shared<int>(3);
    const std::weak_ptr<int> looseWatch = loose;
    scheduler.KeepAlive(std::move(loose));
    EXPECT_FALSE(looseWatch.expired());
    scheduler.RunFrameCallbacks();
    EXPECT_TRUE(looseWatch.expired());
}

} // namespace
