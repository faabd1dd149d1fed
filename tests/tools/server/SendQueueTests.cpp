// A client that never reads what it is sent: the server bounds what it keeps for it.
#include "tools/server/ServerFixture.h"

namespace {

using namespace Testing;

Server::ServerOptions SmallQueue()
{
    Server::ServerOptions options;
    options.Connections.SendQueueBytes = 64 * 1024;
    return options;
}

class SendQueue : public ServerFixture {
protected:
    SendQueue() : ServerFixture(SmallQueue())
    {
        // Each small request brings a reply of about 7 KB.
        server->On("bulk", [](Server::Session& session, const std::string&) { session.Send("bulk", "\"" + std::string(7000, 'x') + "\""); });
    }
};

TEST_F(SendQueue, AClientThatNeverReadsIsDisconnectedAndWhatWaitedIsFreed)
{
    // A small receive buffer, and nothing read: the replies soon wait on the server's side.
    auto peer = ReadyPeer(4096, {{"probe", 4}, {"bulk", 5}});
    Server::Session* session = SessionOf(*peer);
    ASSERT_NE(session, nullptr);
    std::size_t mostQueued = 0;
    // Up to 20 MB of replies; the server must give up long before.
    for (int batch = 0; batch < 60 && session->State() != Server::SessionState::Closed; ++batch) {
        const std::size_t before = session->Received().size();
        for (int i = 0; i < 50; ++i)
            peer->SendEvent(ServerId("bulk"), "\"\"");
        PumpNetworkUntil([&] {
            mostQueued = std::max(mostQueued, session->QueuedBytes());
            return session->Received().size() == before + 50 || session->State() == Server::SessionState::Closed;
        });
    }
    ASSERT_EQ(session->State(), Server::SessionState::Closed) << "still queueing " << session->QueuedBytes() << " bytes";
    EXPECT_LE(mostQueued, 64U * 1024U);
    EXPECT_EQ(session->QueuedBytes(), 0U) << "nothing is kept for the closed connection";
    EXPECT_EQ(LinesWith("the client reads too slowly"), 1U);

    // Everyone else is served as before.
    auto other = ReadyPeer();
    other->SendEvent(ServerId("probe"), "1");
    EXPECT_TRUE(PumpNetworkUntil([&] { return other->Packets().size() == 2; }));
}

} // namespace
