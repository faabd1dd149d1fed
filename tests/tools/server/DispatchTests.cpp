// A frame runs the handler its event's name has when the frame arrives: one replaced or added
// after the handshake, even from inside another handler, takes over from the next frame on.
#include "tools/server/ServerFixture.h"

#include <string>
#include <vector>

namespace {

using namespace Testing;

class Dispatch : public ServerFixture {};

TEST_F(Dispatch, AFrameRunsTheHandlerItsNameHasNow)
{
    auto peer = ReadyPeer();
    std::vector<std::string> ran;
    server->On("probe", [&](Server::Session&, const std::string& message) {
        ran.push_back("new probe " + message);
        server->On("late", [&](Server::Session&, const std::string& late) { ran.push_back("late " + late); });
    });
    peer->SendEvent(ServerId("probe"), "1");
    ASSERT_TRUE(PumpNetworkUntil([&] { return ran.size() == 1; }));
    ASSERT_NE(ServerId("late"), 0);
    peer->SendEvent(ServerId("late"), "2");
    peer->SendEvent(ServerId("probe"), "3");
    peer->SendEvent(ServerId("late"), "4");
    ASSERT_TRUE(PumpNetworkUntil([&] { return ran.size() == 4; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"new probe 1", "late 2", "new probe 3", "late 4"}));
    EXPECT_EQ(probes, 0) << "the replaced handler ran";
    EXPECT_EQ(LinesWith("no handler"), 0U);
}

} // namespace
