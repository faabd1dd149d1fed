// The messaging client end to end: the real component against the local game server on a free
// loopback port.
#include "Link/Brisko/LinkFixture.h"
#include "Link/Brisko/TestListeners.h"

#include "Engine/Core/Random.h"
#include "Engine/Net/WebSocket.h"
#include "Support/SilentServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>

#include <algorithm>
#include <functional>

namespace {

using namespace Testing;
using Brisko::Core::NameMap;
using Ids = Brisko::Core::WebSocketClient::EventIdConstants;

// What the client's outgoing map holds when no server map has been taken in. These names occupy
// ids 0 to 3, so a complete map has 4 + server->ListenerMap().Size() entries.
NameMap Reserved()
{
    return NameMap{{"None", 0}, {"Join", 1}, {"Already Used", 2}, {"Listener Name Map Event Id", 3}};
}

class WebSocketClientTest : public LinkFixture {
protected:
    // The listeners' values are static and would otherwise carry over from the previous test. The
    // table is registered before a test makes its client, so the handshake can announce these five
    // names.
    WebSocketClientTest()
    {
        ClearReceived();
        Registry::AddListeners(TestTable());
    }

    // Builds a frame as the server sends it: id, payload, end byte 200, with no token in front.
    // RawFrame(5, "\"x\"") gives 5, '"', 'x', '"', 200. The payload is copied as it stands, so a
    // test can pass broken JSON or go over the size limit.
    static std::vector<std::uint8_t> RawFrame(std::uint8_t id, std::string_view payload)
    {
        std::vector<std::uint8_t> frame{id};
        frame.insert(frame.end(), payload.begin(), payload.end());
        frame.push_back(200);
        return frame;
    }
    // The client's connection still carries events both ways.
    void ExpectStillConnected()
    {
        // Emptied first, so that a value seen below can only come from the echo of this send.
        TextListener::values.clear();
        Client::Instance->Send("e5", std::string("Desert Fox"));
        EXPECT_TRUE(PumpUntil([] { return !TextListener::values.empty(); })) << "the connection no longer carries events";
        // EXPECT_TRUE does not end the function, and back() on an empty vector is undefined.
        if (!TextListener::values.empty()) {
            EXPECT_EQ(TextListener::values.back(), std::optional<std::string>("Desert Fox"));
        }
    }
};

TEST_F(WebSocketClientTest, JoinsWithElevenBytesThenExchangesNameMapsBothWays)
{
    int connected = 0;
    Client& client = MakeClient();
    auto onConnected = client.OnConnected.Subscribe([&] { ++connected; });
    client.Init(server->Url());
    client.StartConnect();
    // Each side becomes ready on its own, so both are awaited before the maps are compared.
    // IsReady is tested first, which means a session exists by the time Session() is called.
    ASSERT_TRUE(PumpUntil([&] { return client.IsReady && Session().State() == Server::SessionState::Ready; }));

    // The first frame is the join: 7 token bytes, the id at index 7, the JSON empty text "" at 8
    // and 9, and the end byte at 10, which makes 11.
    const auto& join = Session().RawFrames().at(0);
    ASSERT_EQ(join.size(), 11u);
    EXPECT_TRUE(std::equal(Client::Token()->begin(), Client::Token()->end(), join.begin()));
    EXPECT_EQ(join[7], Ids::JoinEventId);
    EXPECT_EQ(join[8], '"');
    EXPECT_EQ(join[9], '"');
    EXPECT_EQ(join[10], 200);

    // The client sends by the server's numbering, so the expected map is the reserved entries plus
    // whatever the server listens to. The map the server received is the client's own numbering
    // and holds no reserved names.
    NameMap outgoing = Reserved();
    for (const auto& [name, id] : server->ListenerMap())
        outgoing.Add(name, id);
    EXPECT_EQ(Client::ServerListenersMap(), outgoing);
    EXPECT_EQ(Session().ClientMap(), (NameMap{{"e14", 4}, {"e5", 5}, {"e3", 6}, {"e39", 7}, {"e55", 8}}));
    EXPECT_EQ(connected, 1);
    EXPECT_TRUE(errorTexts.empty());
}

// A name may have different ids on the two sides: a request goes out under the server's number and
// its answer comes back under the client's. Both answers reaching the right listener shows that
// neither side used its own number for sending.
TEST_F(WebSocketClientTest, EventsTravelByNameInBothNumberings)
{
    Client& client = ConnectedClient();
    client.Send("e5", std::string("Ice Breaker"));
    client.Send("e39", std::string());
    ASSERT_TRUE(PumpUntil([] { return !TextListener::values.empty() && !NamesListener::values.empty(); }));
    EXPECT_EQ(TextListener::values, (std::vector<std::optional<std::string>>{"Ice Breaker"}));
    EXPECT_EQ(NamesListener::values.at(0), Avatars());
}

TEST_F(WebSocketClientTest, SendsStartedTogetherLeaveInCallOrder)
{
    Client& client = ConnectedClient();
    client.Send("e5", std::string("Default"));
    client.Send("e39", std::string());
    client.Send("e5", std::string("Desert Fox"));
    // Waiting for all three before looking means a reordered send shows up as a wrong entry and
    // not as a missing one.
    ASSERT_TRUE(PumpUntil([&] { return Session().Received().size() == 3; }));
    const auto& received = Session().Received();
    EXPECT_EQ(received[0].Name, "e5");
    EXPECT_EQ(received[0].Message, "\"Default\"");
    EXPECT_EQ(received[1].Name, "e39");
    EXPECT_EQ(received[1].Message, "\"\"");
    EXPECT_EQ(received[2].Message, "\"Desert Fox\"");
}

TEST_F(WebSocketClientTest, SendBeforeTheHandshakeFailsWithNotFound)
{
    Engine::Core::ScopedLogCapture log;
    Client& client = MakeClient();
    client.Init(server->Url());
    client.StartConnect();
    // Nothing has been pumped since StartConnect, so the server's names are not known yet and "e5"
    // has no id. The failure is reported within the call, which is why the next line checks it
    // without waiting.
    client.Send("e5", std::string("Default"));
    EXPECT_EQ(errorTexts, (std::vector<std::string>{"e5 not found"}));
    EXPECT_TRUE(log.Contains("Error sending message: e5 not found"));
    ASSERT_TRUE(PumpUntil([&] { return client.IsReady; }));
    // Gives a frame that was wrongly queued time to arrive, otherwise the empty list would prove
    // nothing.
    Drain();
    EXPECT_TRUE(Session().Received().empty());
}

TEST_F(WebSocketClientTest, OutgoingFramesUpTo8000BytesAreSentLargerOnesRefused)
{
    Client& client = ConnectedClient();
    Engine::Core::ScopedLogCapture log;

    // 7991 bytes of JSON: a frame of exactly 8000 bytes.
    auto sent = client.SendAsync("e5", std::string(7989, 'a'));
    // The 7989 letters and two quotes are the 7991 bytes of JSON; 7 token bytes, the id and the
    // end byte bring the frame to 8000.
    ASSERT_TRUE(PumpUntil([&] { return sent.Done(); }));
    // Three frames: the join, the client's name map and this message.
    ASSERT_TRUE(PumpUntil([&] { return Session().RawFrames().size() == 3; }));
    EXPECT_EQ(Session().RawFrames().back().size(), 8000u);

    // One letter more makes 8001 bytes. The task is already done when SendAsync returns, so the
    // refusal happens before anything is handed to the socket.
    auto refused = client.SendAsync("e5", std::string(7990, 'a'));
    ASSERT_TRUE(refused.Done());
    EXPECT_EQ(errorTexts, (std::vector<std::string>{"Brisko: MaxBufferSize is 8000 but message size is 8001"}));
    EXPECT_TRUE(log.Entries().empty());
    Drain();
    EXPECT_EQ(Session().RawFrames().size(), 3u);
}

TEST_F(WebSocketClientTest, IncomingMessageOf8000BytesIsOneFrameALargerOneFailsTheReceive)
{
    ConnectedClient();
    // id 5 is "e5" in the client's numbering: 1 + 7998 + 1 bytes.
    const std::string text(7996, 'b');
    // The payload is 7996 letters and two quotes, the 7998 bytes counted above.
    Session().SendRaw(RawFrame(5, "\"" + text + "\""));
    ASSERT_TRUE(PumpUntil([] { return !TextListener::values.empty(); }));
    EXPECT_EQ(TextListener::values.at(0), std::optional<std::string>(text));
    EXPECT_TRUE(errorTexts.empty());

    Engine::Core::ScopedLogCapture log;
    // The extra 'b' makes the message 1 + 7999 + 1 = 8001 bytes. Unlike a payload that cannot be
    // read, this ends the connection: the error goes to the callback and the socket does not stay
    // open.
    Session().SendRaw(RawFrame(5, "\"" + text + "b\""));
    ASSERT_TRUE(PumpUntil([&] { return !errorTexts.empty(); }));
    EXPECT_EQ(errorTexts.at(0), "Receive failed: a message is larger than 8000 bytes");
    EXPECT_TRUE(log.Contains("An unexpected error occurred: Receive failed: a message is larger than 8000 bytes"));
    EXPECT_EQ(TextListener::values.size(), 1u) << "no part of the large message was handled";
    EXPECT_FALSE(Client::IsConnectionOpen());
}

// Covers the frame boundaries. The payload runs from the byte after the id to the first 200;
// without a 200 there the handler gets the empty text, which an optional string reads as nullopt.
// None of these cases counts as an error.
TEST_F(WebSocketClientTest, FramesAreReadUpToTheFirstEndByte)
{
    ConnectedClient();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> frame;
        std::vector<std::optional<std::string>> received;
    };
    const std::vector<Case> cases = {
        {"id 0 is ignored", RawFrame(0, "\"x\""), {}},
        {"the single byte 5 carries the empty text", {5}, {std::nullopt}},
        {"no 200 after the id: the empty text", {5, '"', 'x', '"'}, {std::nullopt}},
        {"200 right after the id: the empty text", {5, 200}, {std::nullopt}},
        {"bytes after the first 200 are ignored", {5, '"', 'x', '"', 200, '!', 200}, {"x"}},
    };
    Engine::Core::ScopedLogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TextListener::values.clear();
        Session().SendRaw(c.frame);
        // Some cases deliver nothing, so there is no condition to wait for; draining gives an
        // unwanted value the chance to appear.
        Drain();
        EXPECT_EQ(TextListener::values, c.received);
    }
    EXPECT_TRUE(log.Entries().empty());
}

// A failure in looking up, reading or handling one message is logged and costs only that message.
// The cases use the client's numbering: 4 is "e14", 6 is "e3", 8 is "e55", and 60 lies past the
// last id.
TEST_F(WebSocketClientTest, FramesThatCannotBeHandledAreLoggedAndTheConnectionStaysOpen)
{
    ConnectedClient();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> frame;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {"an id without a name", RawFrame(60, "\"\""), "Brisko: Event not found"},
        {"a failing handler", RawFrame(8, "5"), "the coin counter is broken"},
        {"the empty text for a bool", RawFrame(6, ""), "Brisko: cannot read the payload of e3"},
        {"broken JSON", RawFrame(4, "{\"PlayerIndex\":"), "Brisko: cannot read the payload of e14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so the count of entries below covers this frame alone.
        Engine::Core::ScopedLogCapture log;
        Session().SendRaw(c.frame);
        ASSERT_TRUE(PumpUntil([&] { return log.Contains("Error in CheckListeners: "); }));
        EXPECT_TRUE(log.Contains("Error in CheckListeners: " + c.failure));
        EXPECT_TRUE(log.Contains("\nStackTrace:\n"));
        // Runs before the entries are counted, so a second log line caused by the same failure or
        // by the traffic after it would be caught.
        ExpectStillConnected();
        EXPECT_EQ(log.Entries().size(), 1u) << "one failure, one line: " << ::testing::PrintToString(log.Texts());
    }
    // The handler ran once and threw, while the bool listener never ran, because its payload
    // failed before the handler was called.
    EXPECT_EQ(FailingListener::calls, 1);
    EXPECT_TRUE(BoolListener::values.empty());
    EXPECT_TRUE(errorTexts.empty()) << "handling failures are not connection failures";
}

// Payloads can carry secrets such as tokens, so the log may give the event name and the place of
// the error but no piece of the text. The three payloads fail in different ways: a wrong type in a
// field, a wrong type in a list, and broken JSON.
TEST_F(WebSocketClientTest, ReadErrorsNameTheEventAndPositionNeverThePayload)
{
    ConnectedClient();
    for (std::string payload : {R"({"PlayerIndex":"SECRET-TOKEN"})", R"({"Time":1,"PieceIndices":[1,"SECRET-TOKEN"]})",
             R"({"PlayerIndex":SECRET-TOKEN})"}) {
        SCOPED_TRACE(payload);
        Engine::Core::ScopedLogCapture log;
        Session().SendRaw(RawFrame(4, payload));
        ASSERT_TRUE(PumpUntil([&] { return log.Contains("Error in CheckListeners: "); }));
        EXPECT_TRUE(log.Contains("e14"));
        // Looks for the first half of the marker only, so a shortened quote of the payload is
        // caught as well.
        EXPECT_FALSE(log.Contains("SECRET"));
    }
    Engine::Core::ScopedLogCapture log;
    Session().SendRaw(RawFrame(4, R"({"playerIndex":2,"PieceIndices":[1,"SECRET"]})"));
    ASSERT_TRUE(PumpUntil([&] { return log.Contains("Error in CheckListeners: "); }));
    // The index counts from zero: element 0 is the valid 1, element 1 the text that is no number.
    EXPECT_TRUE(log.Contains("at PieceIndices[1]"));
}

TEST_F(WebSocketClientTest, RecordKeysAreReadWithoutRegardToCase)
{
    ConnectedClient();
    Session().SendRecord("e14", GameCore::Shared::DTO::TurnChangeData{2, 10.5F, {3, -1}});
    // Also shows that a key the record does not know is skipped and that a missing one leaves its
    // default, here an empty piece list.
    Session().SendRaw(RawFrame(4, R"({"playerindex":1,"TIME":2.5,"unknown":true})"));
    ASSERT_TRUE(PumpUntil([] { return TurnListener::values.size() == 2; }));
    EXPECT_EQ(TurnListener::values[0], (GameCore::Shared::DTO::TurnChangeData{2, 10.5F, {3, -1}}));
    EXPECT_EQ(TurnListener::values[1], (GameCore::Shared::DTO::TurnChangeData{1, 2.5F, {}}));
}

// 200 marks the end of a frame, and it is also the first UTF-8 byte of U+0200 to U+023F. Sent as
// they are, such characters would cut the message short at the reader, so the JSON has to hold
// them as escapes.
TEST_F(WebSocketClientTest, CharactersThatWouldHoldTheEndByteTravelEscaped)
{
    Client& client = ConnectedClient();
    // U+0200, U+0210 and U+023F: their UTF-8 forms begin with 200.
    const std::string text = "\xC8\x80 tank \xC8\x90\xC8\xBF \xD8\xAA\xD8\xA7\xD9\x86\xDA\xA9";
    client.Send("e5", text);
    ASSERT_TRUE(PumpUntil([&] { return Session().Received().size() == 1; }));
    const auto& frame = Session().RawFrames().back();
    // Counting starts at index 8, after the 7 token bytes and the id, because the escaping
    // concerns the payload alone.
    EXPECT_EQ(std::count(frame.begin() + 8, frame.end(), 200), 1) << "only the end byte is 200";
    EXPECT_EQ(Brisko::Handlers::ReadPayload<std::string>(Session().Received()[0].Message, "e5"), text);

    // The same text in the other direction: the server's writer has to escape it too.
    Session().SendRecord("e5", text);
    ASSERT_TRUE(PumpUntil([] { return !TextListener::values.empty(); }));
    EXPECT_EQ(TextListener::values.at(0), std::optional<std::string>(text));
}

TEST_F(WebSocketClientTest, AlreadyUsedBeforeTheHandshakeJoinsAgainWithANewToken)
{
    // With its name map held back the server leaves the client in the middle of the handshake, the
    // state this test needs.
    server->Options().HoldNameMap = true;
    Client& client = MakeClient();
    client.Init(server->Url());
    client.StartConnect();
    ASSERT_TRUE(PumpUntil([&] { return server->LastSession() != nullptr && Session().Token().has_value(); }));
    // A copy, since the client replaces its token when it joins again.
    const auto firstToken = *Client::Token();
    // Kept by reference because Session() means the newest connection once the client has joined
    // again.
    Server::Session& first = Session();
    first.SendAlreadyUsed();
    ASSERT_TRUE(PumpUntil([&] { return server->Sessions().size() == 2 && Session().Token().has_value(); }));
    EXPECT_NE(*Client::Token(), firstToken);
    EXPECT_EQ(*Session().Token(), *Client::Token());
    EXPECT_EQ(Session().RawFrames().at(0).size(), 11u);

    // The server still holds name maps back, so the second handshake completes only when the map
    // is sent by hand.
    Session().SendNameMap();
    ASSERT_TRUE(PumpUntil([&] { return client.IsReady; }));
    EXPECT_EQ(Client::ServerListenersMap().Size(), 4 + server->ListenerMap().Size());
    EXPECT_TRUE(PumpUntil([&] { return first.State() == Server::SessionState::Closed; })) << "the refused connection is let go";
    EXPECT_TRUE(errorTexts.empty());
}

TEST_F(WebSocketClientTest, AlreadyUsedAfterTheHandshakeRestartsItWithoutNestingLoops)
{
    Client& client = ConnectedClient();
    // Several rounds, because a loop that started the next one inside itself would survive a
    // single restart unnoticed. One session exists before round 0, so round 0 waits for 2 sessions
    // and round 3 for 5.
    for (std::size_t round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const auto before = *Client::Token();
        Session().SendAlreadyUsed();
        ASSERT_TRUE(PumpUntil([&] {
            return server->Sessions().size() == round + 2 && Session().State() == Server::SessionState::Ready && client.IsReady;
        }));
        EXPECT_NE(*Client::Token(), before);
        EXPECT_EQ(Client::ServerListenersMap().Size(), 4 + server->ListenerMap().Size()) << "the new server map is accepted";
        // The old receive loop must have ended, otherwise the count would grow by one with each
        // round.
        EXPECT_EQ(client.Tasks().Count(), 1u) << "one receive loop";
    }
    ExpectStillConnected();
    EXPECT_TRUE(errorTexts.empty());
}

TEST_F(WebSocketClientTest, DisconnectAbortsWithAbortedAndClearForgetsMapAndToken)
{
    Client& client = ConnectedClient();
    Engine::Core::ScopedLogCapture log;
    Client::Disconnect();
    EXPECT_FALSE(client.IsReady);
    // IsReady falls within the Disconnect call, but the abort reaches the pending receive only
    // when the network is pumped.
    ASSERT_TRUE(PumpUntil([&] { return !errorTexts.empty(); }));
    EXPECT_NE(errorTexts.at(0).find("Aborted"), std::string::npos) << errorTexts.at(0);
    EXPECT_TRUE(log.Contains("An unexpected error occurred: Aborted"));
    EXPECT_FALSE(Client::HasConnection());

    Client::Clear();
    // Disconnect alone is not asked to forget anything; after Clear the map is back to its
    // reserved names and the token is gone until the next Init draws one.
    EXPECT_EQ(Client::ServerListenersMap(), Reserved());
    EXPECT_FALSE(Client::Token().has_value());
    Client::Instance->Init(server->Url());
    EXPECT_TRUE(Client::Token().has_value());
}

// The limit covers the whole handshake, so it is tried at two stages: before the WebSocket upgrade
// and after it. Timers are advanced by hand, so the ten seconds are not really waited for.
TEST_F(WebSocketClientTest, AServerThatNeverCompletesTheHandshakeIsGivenUpAfterTenSeconds)
{
    SilentServer silent;
    server->Options().HoldNameMap = true;
    struct Case {
        const char* what;
        std::string authority;
        std::function<bool()> reached; // the server has the connection
    };
    const std::vector<Case> cases = {
        {"it takes the socket and never upgrades it", silent.Authority(), [&] { return silent.Accepted() > 0; }},
        {"it upgrades and never sends its name map", "127.0.0.1:" + std::to_string(server->Port()),
         [&] { return server->LastSession() != nullptr && Session().Token().has_value(); }},
    };
    // One client serves both cases, which also shows that it can connect again after giving up.
    Client& client = MakeClient();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errorTexts.clear();
        Engine::Core::ScopedLogCapture log;
        client.Init("ws://" + c.authority);
        client.StartConnect();
        // The clock is moved only once the server has the connection, so the timeout is tested
        // against the intended stage.
        ASSERT_TRUE(PumpUntil(c.reached));
        // 9.9 s is just inside the limit and the 0.2 s below brings the total to 10.1 s, just past
        // it.
        RunTimersFor(9.9);
        Drain();
        EXPECT_TRUE(errorTexts.empty()) << ::testing::PrintToString(errorTexts);

        RunTimersFor(0.2);
        const std::string failure = "Unable to connect to " + c.authority + ": the server did not complete the handshake within 10 s";
        EXPECT_EQ(errorTexts, std::vector<std::string>{failure});
        // Giving up aborts the socket, and the pending operation then fails as well. Draining lets
        // that second failure surface, and the list must still hold one entry.
        Drain();
        EXPECT_EQ(errorTexts, std::vector<std::string>{failure}) << "the abort that follows is not reported again";
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"An unexpected error occurred: " + failure});
        EXPECT_FALSE(Client::IsConnectionOpen());
        EXPECT_FALSE(client.IsReady);
    }

    // A handshake that completes in time is never timed out.
    server->Options().HoldNameMap = false;
    errorTexts.clear();
    client.Init(server->Url());
    client.StartConnect();
    ASSERT_TRUE(PumpUntil([&] { return client.IsReady; }));
    // Six times the limit: a timer left running after the handshake would fire here and close a
    // working connection.
    RunTimersFor(60);
    Drain();
    EXPECT_TRUE(errorTexts.empty());
    ExpectStillConnected();
}

TEST_F(WebSocketClientTest, AClientDestroyedInsideANetworkPollLeavesNothingForItsPendingReceiveToWriteInto)
{
    Client& client = ConnectedClient();
    Server::Session& session = Session();
    // The server stops reading and the client's sends back up in the socket, so the close at
    // shutdown waits behind them and the receive stays pending on the kept connection.
    session.Freeze();
    client.Send("e5", std::string("last one read"));
    // The server had one receive under way when it was frozen. This message uses it up, and the
    // echo shows the client has handled the answer, so from here on nothing is read.
    ASSERT_TRUE(PumpUntil([&] { return session.Received().size() == 1 && TextListener::values.size() == 1; }));
    TextListener::values.clear();
    Engine::Core::ScopedLogCapture quiet; // the sends left over fail at the end, one line each
    const std::string filler(7900, 'x');
    // Each frame is 7900 letters plus 11 bytes of token, id, quotes and end byte, so 1500 of them
    // come to about 11.9 million bytes, meant to be more than the socket buffers take.
    for (int i = 0; i < 1500; ++i)
        client.Send("e5", filler);
    Drain(40);
    // Without a backlog the close would go straight out and the case this test is about would not
    // arise.
    ASSERT_GT(Brisko::Core::Connection::Main().Socket()->QueuedBytes(), 0u);

    // Inside a completion handler, as a restart started from the network would do it; the server
    // sends a frame right behind, which the pending receive reads.
    boost::asio::post(Engine::Net::NetContext::Main().Io(), [&session] {
        // Destroys the client while the network is still inside a handler, so its receive cannot
        // have been completed first. A receive that pointed into the client would write into freed
        // memory when the frame sent next arrives.
        Engine::Core::World::Main().Reset();
        session.SendRaw(std::vector<std::uint8_t>{5, '"', 'l', 'a', 't', 'e', '"', 200});
    });
    Drain(40);
    EXPECT_EQ(Client::Instance.Get(), nullptr);
    EXPECT_TRUE(TextListener::values.empty()) << "nobody handles frames any more";
}

TEST_F(WebSocketClientTest, TokenComesFromTheSystemGeneratorAndLivesUntilCleared)
{
    // The rules' replaceable source must not be where tokens come from.
    Engine::Core::SequenceRandomSource zeros({0});
    Engine::Core::ScopedRandomSource installed(zeros);
    Client& client = MakeClient();
    client.Init(server->Url());
    const auto token = *Client::Token();
    // The installed source was not drawn from, so the token came from somewhere else. A token
    // taken from it would be predictable, as it only yields zeros.
    EXPECT_EQ(zeros.Drawn(), 0u);
    client.Init(server->Url());
    EXPECT_EQ(*Client::Token(), token) << "a token lives across reconnections";
}

TEST_F(WebSocketClientTest, TheConnectionStateOutlivesTheClientComponent)
{
    Client& first = ConnectedClient();
    // Token and map are copied, so the comparisons below are against the values before the
    // component was destroyed.
    const auto token = *Client::Token();
    const auto map = Client::ServerListenersMap();
    // Compares addresses: the static name on the client and the member of the connection are one
    // object, which is how subscribers outlive the component.
    EXPECT_EQ(&Client::OnErrorCallback, &Brisko::Core::Connection::Main().OnErrorCallback);
    Engine::Core::GameObject::Destroy(first.gameObject());
    Frame();
    ASSERT_FALSE(Client::Instance);
    EXPECT_FALSE(Client::IsConnectionOpen()) << "closed at shutdown";
    EXPECT_EQ(*Client::Token(), token);
    EXPECT_EQ(Client::ServerListenersMap(), map);

    // The next client starts from there: the same token, a new handshake, the same subscribers.
    ConnectedClient();
    EXPECT_EQ(*Client::Token(), token);
    EXPECT_EQ(*Session().Token(), token);
    ExpectStillConnected();
    Client::Instance->Send("e999", std::string());
    EXPECT_EQ(errorTexts, std::vector<std::string>{"e999 not found"}) << "the fixture's subscription lives on";
}

TEST_F(WebSocketClientTest, ConnectionFailuresSayUnableToConnect)
{
    std::uint16_t closedPort = 0;
    {
        // Binding to port 0 lets the system choose a free port. The acceptor closes at the end of
        // this block, which leaves a port number nobody listens on.
        boost::asio::io_context io;
        boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        closedPort = probe.local_endpoint().port();
    }
    // The second failure comes later than the first: the port accepts the connection, but the
    // server there speaks plain WebSocket, so the TLS handshake fails.
    const std::string plainServer = "wss://127.0.0.1:" + std::to_string(server->Port());
    Client& client = MakeClient();
    for (const std::string& url : {"ws://127.0.0.1:" + std::to_string(closedPort), plainServer}) {
        SCOPED_TRACE(url);
        errorTexts.clear();
        Engine::Core::ScopedLogCapture log;
        client.Init(url);
        client.StartConnect();
        ASSERT_TRUE(PumpUntil([&] { return !errorTexts.empty(); }));
        EXPECT_NE(errorTexts.at(0).find("Unable to connect"), std::string::npos) << errorTexts.at(0);
        EXPECT_TRUE(log.Contains("An unexpected error occurred: Unable to connect"));
    }
}

TEST_F(WebSocketClientTest, AnAddressThatIsNoWebSocketUriFailsBeforeAnyWait)
{
    Client& client = MakeClient();
    for (const char* url : {"not a uri", "http://127.0.0.1:5001", "ws:///nohost"}) {
        SCOPED_TRACE(url);
        errorTexts.clear();
        client.Init(url);
        client.StartConnect();
        // Checked directly after StartConnect with nothing pumped, so the address must be rejected
        // inside the call.
        ASSERT_EQ(errorTexts.size(), 1u);
        EXPECT_EQ(errorTexts[0].rfind("Invalid URI", 0), 0u) << errorTexts[0];
    }
}

TEST_F(WebSocketClientTest, SendsWithoutAConnectionOrUnderIdZeroFailToTheCallback)
{
    Engine::Core::ScopedLogCapture log;
    // No client component exists here; sending by id is static and reports to the same callback.
    Client::Send(Ids::NoneEventId, std::string());
    EXPECT_EQ(errorTexts, (std::vector<std::string>{"'None' Can't be used as the event name"}));
    EXPECT_TRUE(log.Contains("Error in Send: 'None' Can't be used as the event name"));
    Client::Send(Ids::JoinEventId, std::string());
    EXPECT_EQ(errorTexts.size(), 2u) << "no token before Init";
}

// A clock whose every reading is a tenth of a second later: the shutdown wait runs out in a few
// rounds, without real waiting.
class SteppingClock final : public Engine::Core::Clock {
public:
    [[nodiscard]] Engine::Core::UtcTime UtcNow() const override { return base.UtcNow(); }
    // The count goes up before the product is taken, so the readings are 0.1, 0.2 and so on. The
    // member is mutable because the interface's method is const.
    [[nodiscard]] double SteadySeconds() const override { return 0.1 * static_cast<double>(++readings); }
    [[nodiscard]] long Readings() const { return readings; }

private:
    Engine::Core::ManualClock base;
    mutable long readings = 0;
};

TEST_F(WebSocketClientTest, ShutdownClosesInOrderAndAbortsAPeerThatDoesNotAnswer)
{
    Client& client = ConnectedClient();
    Engine::Core::GameObject::Destroy(client.gameObject());
    Frame();
    // A reading server answers the close, so the connection ends with the closing handshake and
    // not with an abort.
    ASSERT_TRUE(PumpUntil([&] { return Session().State() == Server::SessionState::Closed; }));
    EXPECT_TRUE(Session().ClosedInOrder());

    Client& second = ConnectedClient();
    Server::Session& silent = Session();
    silent.Freeze();
    second.Send("e39", std::string()); // completes the server's last receive
    ASSERT_TRUE(PumpUntil([&] { return silent.Received().size() == 1; }));
    SteppingClock stepping;
    {
        // The stepping clock is installed for the destruction only. The wait for the close happens
        // inside Step, where at 0.1 s a reading two seconds take about 20 readings.
        Engine::Core::ScopedClock installed(stepping);
        Engine::Core::GameObject::Destroy(second.gameObject());
        Engine::Core::World::Main().Step();
    }
    EXPECT_EQ(Client::Instance.Get(), nullptr);
    EXPECT_GE(stepping.Readings(), 20) << "the close was waited for about two seconds";
    EXPECT_LE(stepping.Readings(), 25) << "and no longer";
    EXPECT_FALSE(Client::IsConnectionOpen());
}

TEST_F(WebSocketClientTest, ASecondClientComponentLeavesTheLiveOneAlone)
{
    Client& client = ConnectedClient();
    // The returned client is not used: what matters is that neither its creation nor its handling
    // in the next frames replaces the instance or closes the shared connection.
    MakeClient();
    Frame();
    EXPECT_EQ(Client::Instance.Get(), &client);
    Frame();
    EXPECT_TRUE(Client::IsConnectionOpen());
    ExpectStillConnected();
}

} // namespace
