// What the server does with a peer that breaks the protocol's order or its binary framing.
#include "tools/server/ServerFixture.h"

namespace {

using namespace Testing;

class Handshake : public ServerFixture {};

TEST_F(Handshake, AnEventBeforeTheClientsMapIsRefusedNotRun)
{
    // ConnectedPeer stops after the upgrade, and Join brings the server's map as the first packet.
    // Waiting for it shows the server is ready to talk while the client's own map is still unsent.
    auto peer = ConnectedPeer();
    peer->Join();
    ASSERT_TRUE(PumpNetworkUntil([&] { return !peer->Packets().empty(); })) << "no server map";
    peer->SendEvent(ServerId("probe"), "\"early\"");
    // Wait for the drop to be counted before looking at probes: a zero there would also hold if
    // the frame had not arrived yet.
    ASSERT_TRUE(PumpNetworkUntil([&] { return SessionOf(*peer)->DroppedFrames() == 1; }));
    EXPECT_EQ(probes, 0) << "the handler never ran";
    EXPECT_EQ(LinesWith("dropped probe before the client's name map"), 1U);

    peer->SendMap(Brisko::Core::NameMap{{"probe", 4}});
    peer->SendEvent(ServerId("probe"), "\"late\"");
    // Two packets in all: the server's map and this reply. The dropped event left none behind.
    ASSERT_TRUE(PumpNetworkUntil([&] { return peer->Packets().size() == 2; }));
    EXPECT_EQ(probes, 1);
    const auto reply = peer->Packets().back();
    EXPECT_EQ(reply.front(), 4) << "the reply goes under the client's id";
    // The frame is one id byte, the payload as it was sent, and a final byte 0xC8.
    EXPECT_EQ(std::string(reply.begin() + 1, reply.end()), "\"late\"\xC8");
}

// A text message, at any step of the handshake, ends the connection with a close that says why.
struct TextCase {
    const char* Name;
    bool Handshaken;
};
// GoogleTest finds this by its name and prints the case's name in a failure instead of its raw
// bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.Name; }

class TextMessages : public Handshake, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextMessages, EndTheConnectionWithUnsupportedData)
{
    auto peer = GetParam().Handshaken ? ReadyPeer() : ConnectedPeer();
    // Without the handshake the peer has not joined, so the session is taken as the server's
    // latest, not looked up by token.
    Server::Session* session = server->LastSession();
    peer->SendText(R"({"not":"binary"})");
    ASSERT_TRUE(PumpNetworkUntil([&] { return peer->CloseFrame().has_value(); })) << "no close frame";
    // 1003 is the WebSocket close code for a kind of data the endpoint does not accept.
    EXPECT_EQ(peer->CloseFrame()->first, 1003);
    EXPECT_EQ(peer->CloseFrame()->second, "Only binary messages are accepted");
    peer->AnswerClose();
    EXPECT_TRUE(PumpNetworkUntil([&] { return peer->Ended() && session->State() == Server::SessionState::Closed; }));
    EXPECT_EQ(probes, 0);
    EXPECT_EQ(LinesWith("a text message where only binary messages are accepted"), 1U);
}

INSTANTIATE_TEST_SUITE_P(Handshake, TextMessages,
                         ::testing::Values(TextCase{"BeforeJoin", false}, TextCase{"AfterTheHandshake", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
