// Silent, stuck and surplus connections: every stage of a connection has a time-out, the
// sessions and the connections still in their upgrade are bounded, and an ended connection gives
// its descriptor back at once. The socket time-outs are shrunk to a few tenths of a second and run
// on the real network loop; the handshake's deadline runs on the manual clock.
#include "tools/server/ServerFixture.h"

#include "Engine/Net/WebSocket.h"

#include <filesystem>

namespace {

using namespace Testing;
using namespace std::chrono_literals;
using Server::SessionState;

// Counts the entries of /proc/self/fd, which exists on Linux. The directory iterator holds a
// descriptor of its own while it counts, so a result is meaningful as a difference between two
// calls, not as an absolute number.
std::size_t OpenDescriptors()
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

Server::ServerOptions ShortTimeouts()
{
    Server::ServerOptions options;
    // The 100 ms here and the 30 s below are repeated in the log texts that the Silence cases
    // expect, so a change here needs the same change there.
    options.Connections.UpgradeTimeout = 100ms;
    options.Connections.IdleTimeout = 300ms;
    options.Connections.HandshakeSeconds = 30;
    return options;
}

class Timeouts : public ServerFixture {
protected:
    Timeouts() : ServerFixture(ShortTimeouts()) {}
};

// How each case's silence goes on: on the real network loop (the socket time-outs), or on the
// manual clock (the handshake's deadline).
struct SilenceCase {
    // Becomes the suffix of the test's name, so it may hold letters and digits but no spaces.
    const char* Name;
    // Takes the base class because Silence is declared further down; the cases cast the reference
    // back to Silence.
    std::function<std::unique_ptr<RawWebSocketPeer>(Timeouts&)> Start;
    bool OnTheManualClock;
    const char* Logged;
};
void PrintTo(const SilenceCase& c, std::ostream* out) { *out << c.Name; }

// The using declarations make the inherited helpers public, since the case lambdas and SilentPeer
// are not members and could not call them otherwise.
class Silence : public Timeouts, public ::testing::WithParamInterface<SilenceCase> {
public:
    using Timeouts::ConnectedPeer;
    using Timeouts::ReadyPeer;
    std::uint16_t Port() const { return server->Port(); }
};

TEST_P(Silence, EndsTheConnection)
{
    const auto& c = GetParam();
    // The object really is a Silence, which is what makes the downcast inside the case's lambda
    // valid.
    auto peer = c.Start(static_cast<Timeouts&>(*this));
    if (c.OnTheManualClock) {
        DrainNetwork(5);
        EXPECT_FALSE(peer->Ended()) << "the socket time-outs leave a peer in its handshake alone";
        // Moves the manual clock by exactly the 30 s of HandshakeSeconds, so the deadline falls
        // due without a real wait.
        RunTimersFor(30);
    }
    EXPECT_TRUE(PumpNetworkUntil([&] { return peer->Ended(); }, 100)) << "the connection is still open";
    for (Server::Session* session : server->Sessions())
        EXPECT_EQ(session->State(), SessionState::Closed);
    // One line, not merely some: the end is logged for the expected reason and is not reported
    // twice.
    EXPECT_EQ(LinesWith(c.Logged), 1U);
}

// Leaves out SendUpgrade, so the server gets no request unless the caller sends one.
std::unique_ptr<RawWebSocketPeer> SilentPeer(Silence& fixture)
{
    auto peer = std::make_unique<RawWebSocketPeer>(fixture.Port());
    peer->StartReading();
    return peer;
}

INSTANTIATE_TEST_SUITE_P(
    Timeouts, Silence,
    ::testing::Values(
        SilenceCase{"ATcpConnectionThatSendsNothing", [](Timeouts& f) { return SilentPeer(static_cast<Silence&>(f)); }, false,
                    "Handshake failed: no request within 100 ms"},
        SilenceCase{"AnUpgradeThatStopsHalfWay",
                    [](Timeouts& f) {
                        auto peer = SilentPeer(static_cast<Silence&>(f));
                        // A partial request must not count as a request: the expected log line is
                        // the same as for a peer that sends nothing.
                        peer->SendPartOfUpgrade();
                        return peer;
                    },
                    false, "Handshake failed: no request within 100 ms"},
        SilenceCase{"AWebSocketThatNeverJoins", [](Timeouts& f) { return static_cast<Silence&>(f).ConnectedPeer(); }, true,
                    "no complete handshake within 30 s"},
        SilenceCase{"AJoinWithoutTheClientsMap",
                    [](Timeouts& f) {
                        auto peer = static_cast<Silence&>(f).ConnectedPeer();
                        // Joining is half of the handshake. Without the client's name map the
                        // session stays under the same deadline as one that never joined.
                        peer->Join();
                        return peer;
                    },
                    true, "no complete handshake within 30 s"},
        // The raw peer never answers the server's ping.
        SilenceCase{"ASessionWhosePeerFallsSilent", [](Timeouts& f) { return static_cast<Silence&>(f).ReadyPeer(); }, false,
                    "the peer sent nothing, not even an answer to a ping"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Timeouts, APeerThatReadsAnswersThePingsAndStays)
{
    // The network layer's own client: it answers pings while a receive is pending.
    auto socket = Engine::Net::CreateWebSocket(Engine::Net::NetContext::Main());
    bool open = false;
    socket->Connect(Engine::Net::NetAddress{false, "127.0.0.1", server->Port(), "/"}, [&](const Engine::Net::NetResult& r) { open = r.Ok(); });
    ASSERT_TRUE(PumpNetworkUntil([&] { return open; }));
    const Brisko::Core::ConnectionToken token{9, 9, 9, 9, 9, 9, 9};
    // The handshake by hand: the join frame goes out first, then the frame with the client's name
    // map, and the session is expected to become Ready after both.
    socket->Send(Brisko::Core::BuildClientFrame(token, 1, "\"\""), [](const Engine::Net::NetResult&) {});
    socket->Send(Brisko::Core::BuildClientFrame(token, 3, Brisko::Core::NameMap{{"probe", 4}}.ToJson()), [](const Engine::Net::NetResult&) {});
    std::vector<std::uint8_t> buffer(8000);
    std::optional<Engine::Net::NetResult> ended;
    // Starts the next receive from the callback of the last one, so that one stays pending and
    // pings get answered. A failed receive ends the chain and leaves its result in ended.
    std::function<void()> receive = [&] {
        socket->Receive(buffer, [&](const Engine::Net::NetResult& r, std::size_t) {
            if (!r.Ok())
                ended = r;
            else
                receive();
        });
    };
    receive();
    ASSERT_TRUE(PumpNetworkUntil([&] { return server->LastSession()->State() == SessionState::Ready; }));
    // Three idle time-outs of silence on its side.
    const auto until = std::chrono::steady_clock::now() + 900ms;
    // The result is ignored on purpose, because running into the time limit is the good outcome
    // here. 900 ms is three times the 300 ms IdleTimeout.
    PumpNetworkUntil([&] { return ended.has_value() || std::chrono::steady_clock::now() >= until; });
    // The message is evaluated only when the expectation fails, and then ended holds a value.
    EXPECT_FALSE(ended.has_value()) << ended->Message;
    EXPECT_EQ(server->LastSession()->State(), SessionState::Ready);
    // Twice the 30 s handshake deadline, on the manual clock.
    RunTimersFor(60);
    EXPECT_EQ(server->LastSession()->State(), SessionState::Ready) << "a complete handshake has no deadline";
    // The pending receive refers to buffer, receive and ended, which are locals. Aborting and
    // draining lets its callback run while they still exist.
    socket->Abort();
    DrainNetwork();
}

TEST_F(Timeouts, AnEndedSessionGivesItsDescriptorBackAtOnce)
{
    // Taken before the peer connects, so the two new sockets are the whole difference.
    const std::size_t before = OpenDescriptors();
    auto peer = ReadyPeer();
    Server::Session* session = SessionOf(*peer);
    ASSERT_EQ(OpenDescriptors(), before + 2) << "the peer's socket and the server's";
    peer->Reset();
    ASSERT_TRUE(PumpNetworkUntil([&] { return session->State() == SessionState::Closed; }));
    // Both sockets are gone although the peer and session objects are still alive, so the
    // descriptors do not wait for a destructor.
    EXPECT_EQ(OpenDescriptors(), before) << "the closed session keeps no socket open";
    EXPECT_EQ(session->QueuedBytes(), 0U);
}

// Caps, with time-outs long enough to stay out of the way.
Server::ServerOptions SmallCaps()
{
    Server::ServerOptions options;
    // Both limits are small enough for a test to exceed them with one connection more than they
    // allow.
    options.Connections.MaxSessions = 3;
    options.Connections.MaxPendingUpgrades = 2;
    return options;
}

class Caps : public ServerFixture {
protected:
    Caps() : ServerFixture(SmallCaps()) {}
};

TEST_F(Caps, ANewConnectionClosesTheOldestStillWaitingForItsUpgrade)
{
    std::vector<std::unique_ptr<RawWebSocketPeer>> silent;
    for (int i = 0; i < 3; ++i) {
        silent.push_back(std::make_unique<RawWebSocketPeer>(server->Port()));
        silent.back()->StartReading();
        // Lets the server take this connection before the next one is opened, so the order of age
        // is certain. With a limit of two, the third connection pushes out the first.
        DrainNetwork(5);
    }
    EXPECT_TRUE(PumpNetworkUntil([&] { return silent[0]->Ended(); })) << "the oldest made room";
    DrainNetwork();
    EXPECT_FALSE(silent[1]->Ended());
    EXPECT_FALSE(silent[2]->Ended());
    EXPECT_EQ(LinesWith("closed to make room for a newer connection"), 1U);
}

TEST_F(Caps, ANewConnectionClosesTheOldestSessionStillInItsHandshake)
{
    // The first three peers fill the limit of 3, and the fourth needs a place. The oldest of them
    // is already Ready, so the choice falls on the next oldest, which is still in its handshake.
    auto ready = ReadyPeer();
    auto first = ConnectedPeer();
    auto second = ConnectedPeer();
    auto fresh = ReadyPeer();
    EXPECT_TRUE(PumpNetworkUntil([&] { return first->Ended(); })) << "the oldest session in its handshake made room";
    EXPECT_FALSE(second->Ended());
    EXPECT_EQ(SessionOf(*fresh)->State(), SessionState::Ready);
    EXPECT_EQ(server->LiveSessions().size(), 3U);
    EXPECT_EQ(SessionOf(*ready)->State(), SessionState::Ready) << "a session past its handshake is never the one to go";
}

TEST_F(Caps, AServerFullOfCompleteSessionsRefusesWithTryAgainLater)
{
    std::vector<std::unique_ptr<RawWebSocketPeer>> ready;
    // With all three places held by Ready sessions there is none in its handshake to close, so the
    // newcomer is refused instead.
    for (int i = 0; i < 3; ++i)
        ready.push_back(ReadyPeer());
    RawWebSocketPeer refused(server->Port());
    refused.StartReading();
    // The refusal arrives as a WebSocket close frame, so this peer has to ask for the upgrade; a
    // silent one would not get that far.
    refused.SendUpgrade();
    ASSERT_TRUE(PumpNetworkUntil([&] { return refused.CloseFrame().has_value(); }));
    // 1013 is the registered WebSocket close code for "try again later".
    EXPECT_EQ(refused.CloseFrame()->first, 1013);
    EXPECT_EQ(refused.CloseFrame()->second, "The server is full, try again later");
    EXPECT_EQ(server->Sessions().size(), 3U) << "no session for the refused connection";
    for (const auto& peer : ready) {
        peer->SendEvent(ServerId("probe"), "1");
        EXPECT_TRUE(PumpNetworkUntil([&] { return peer->Packets().size() == 2; })) << "the open sessions are served";
    }
}

} // namespace
