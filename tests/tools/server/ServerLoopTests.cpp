// The program's main loop waits on the network only until the next timer, rounded up.
#include "server/ServerLoop.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Engine::Core::UtcTime;

struct WaitCase {
    const char* Name;
    std::optional<std::chrono::microseconds> DueIn; // none: no timer
    std::chrono::milliseconds Wait;
};
void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.Name; }

class NetworkWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(NetworkWaitTest, IsTheTimeLeftRoundedUpAndCapped)
{
    const UtcTime now{std::chrono::seconds(1'700'000'000)};
    const auto& c = GetParam();
    const std::optional<UtcTime> due = c.DueIn ? std::optional<UtcTime>(now + *c.DueIn) : std::nullopt;
    EXPECT_EQ(Server::NetworkWait(due, now, 500ms), c.Wait);
}

INSTANTIATE_TEST_SUITE_P(
    ServerLoop, NetworkWaitTest,
    ::testing::Values(WaitCase{"NoTimer", std::nullopt, 500ms},
                      // A timer due within the millisecond must not give a wait of zero: the loop
                      // would spin until it is due.
                      WaitCase{"DueInATenthOfAMillisecond", 100us, 1ms}, WaitCase{"DueInUnderAMillisecond", 999us, 1ms},
                      WaitCase{"DueInAWholeMillisecond", 1000us, 1ms}, WaitCase{"DueInAMillisecondAndABit", 1001us, 2ms},
                      WaitCase{"DueNow", 0us, 0ms}, WaitCase{"Overdue", -3000us, 0ms},
                      WaitCase{"DueLaterThanTheLongestWait", 2s, 500ms}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
