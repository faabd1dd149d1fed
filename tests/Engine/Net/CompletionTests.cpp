// One completion awaited again and again, as a receive loop awaits its frames: each await gets
// its own operation's value, whether the operation's callback runs later or inside the call that
// starts it.
#include "Engine/Net/Completion.h"

#include "Support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Core::Task;
using Engine::Net::Completion;

class CompletionTests : public Testing::EngineFixture {};

// Operation i completes with 10 * i + 1: at once when its letter is 'n' (now), else when the test
// runs the callback it left behind.
Task<void> Loop(std::string plan, std::vector<int>& got, std::vector<std::function<void(int)>>& later)
{
    Completion<int> next;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        next.Rearm();
        std::function<void(int)> deliver = next.Deliver();
        const int value = 10 * static_cast<int>(i) + 1;
        if (plan[i] == 'n')
            deliver(value);
        else
            later.emplace_back([deliver, value](int) { deliver(value); });
        got.push_back(co_await next);
    }
}

TEST_F(CompletionTests, ARearmedCompletionAwaitsEachOperationInTurn)
{
    for (const std::string plan : {"ll", "nln", "lnl", "nnn", "l"}) {
        SCOPED_TRACE(plan);
        std::vector<int> got;
        std::vector<std::function<void(int)>> later;
        Task<void> loop = Loop(plan, got, later);
        std::vector<int> expected;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            if (plan[i] == 'l') {
                EXPECT_FALSE(loop.Done());
                EXPECT_EQ(got, expected) << "resumed before operation " << i << " completed";
                ASSERT_FALSE(later.empty());
                auto run = std::move(later.front());
                later.erase(later.begin());
                run(0);
            }
            expected.push_back(10 * static_cast<int>(i) + 1);
        }
        EXPECT_TRUE(loop.Done());
        EXPECT_EQ(got, expected);
    }
}

} // namespace
