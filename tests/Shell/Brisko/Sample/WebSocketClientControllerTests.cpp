// The connection controller end to end: the real client and controller against the local game
// server, with the address lookup answered over HTTP on loopback ports.

#include "Support/LiveRef.h"
#include "Link/Brisko/LinkFixture.h"
#include "Support/NetworkFrames.h"
#include "Support/SilentServer.h"
#include "Shell/Brisko/Sample/Scripts/WebSocketClientController.h"
#include "Engine/Net/WebSocket.h"
#include "Link/Listeners/Targets/Notices.h"
#include "Link/Listeners/Targets/Target.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Testing;
using Brisko::Sample::Scripts::IServerConnectedTarget;
using Brisko::Sample::Scripts::WebSocketClientController;
using Engine::Net::WebSocketListener;
using GameCore::Shared::DTO::MessageButtonAction;
using GameCore::Shared::DTO::MessageDto;
using Listeners::Targets::INotices;
using Listeners::Targets::Target;

// Runs the real controller and client over loopback sockets and checks what comes out: connected
// calls, message boxes, error texts and log entries. A typical test answers the address lookup
// with Lookup, brings up client and controller with StartController, then pumps frames with
// FramesUntil until one of the recorders changes. Settle then runs some more frames, so that a
// late duplicate would still spoil the exact counts checked after it. The fixture lives through a
// whole test, so tests that loop over cases clear the recorders and destroy the controller and
// client between rounds.
struct RecordingNotices final : INotices {
    void ShowMessage(const MessageDto& message) override { messages.push_back(message); }
    void ShowToast(const std::string&, float, bool, std::optional<Engine::Core::Color>, std::optional<Engine::Core::Color>) override {}
    std::vector<MessageDto> messages;
};

struct RecordingLogin final : IServerConnectedTarget {
    void OnServerConnected() override { ++connected; }
    int connected = 0;
};

class ControllerTest : public LinkFixture {
protected:
    ControllerTest() : noticesRegistration(notices), loginRegistration(login)
    {
        // A port that nobody listens on: taken from a listener that is closed again.
        auto probe = WebSocketListener::Start(Engine::Net::NetContext::Main(), {});
        // Read while the probe still holds its port. After Stop a loopback connect there is
        // refused at once, so tests using it do not have to sit through a handshake time-out.
        deadPort = std::to_string(probe->Port());
        probe->Stop();
    }
    ~ControllerTest() override
    {
        // Null in tests that make no lookup and after a loop has reset it. A running one must stop
        // here, because its handler writes to the fixture's counter.
        if (lookup)
            lookup->Stop();
    }

    // An address lookup answering every GET with this status and body.
    std::string Lookup(unsigned status, std::string body)
    {
        WebSocketListener::Options options;
        // The handler owns its copy of the body and can send it again for a repeated GET. It
        // ignores its argument, so `lookups` counts requests whatever they ask for.
        options.OnHttpGet = [this, status, body = std::move(body)](const std::string&) {
            ++lookups;
            return WebSocketListener::HttpReply{status, "text/plain; charset=utf-8", body};
        };
        lookup = WebSocketListener::Start(Engine::Net::NetContext::Main(), std::move(options));
        // Host and port without a scheme, the form in which the tests hand a lookup address to the
        // controller.
        return "127.0.0.1:" + std::to_string(lookup->Port());
    }

    // The start-up scene's part: the client, then the controller, started in the next frame.
    WebSocketClientController& StartController(const std::string& defaultUrl, const std::string& urlAddress)
    {
        MakeClient();
        auto& controller = Engine::Core::GameObject::Create("WebSocketClientController").AddComponent<WebSocketClientController>();
        // Set after AddComponent but before the frame below, in which the controller starts and
        // makes its first connection attempt from these values.
        controller.defaultUrl = defaultUrl;
        controller.urlAddress = urlAddress;
        Frame();
        return controller;
    }

    // Frames with the network running, until `done` holds.
    template <class Done>
    bool FramesUntil(Done&& done, int cap = 400)
    {
        return FramesWithNetworkUntil([this] { Frame(); }, std::forward<Done>(done), cap);
    }
    // The condition never holds, so this spends its full cap of 20 frames.
    void Settle() { FramesUntil([] { return false; }, 20); }

    std::string DeadUrl() const { return "ws://127.0.0.1:" + deadPort; }
    int CountErrors(std::string_view fragment) const
    {
        // Counts entries, not distinct texts: the same error raised twice gives 2, which is how
        // the tests notice a doubled report.
        return static_cast<int>(std::count_if(errorTexts.begin(), errorTexts.end(),
                                              [&](const std::string& t) { return t.find(fragment) != std::string::npos; }));
    }

    RecordingNotices notices;
    RecordingLogin login;
    // Both registrations come after the recorders they refer to. Members are destroyed in reverse
    // order, so the recorders are unregistered before they go.
    Target<INotices>::Registration noticesRegistration;
    Target<IServerConnectedTarget>::Registration loginRegistration;
    std::shared_ptr<WebSocketListener> lookup;
    std::string deadPort;
    int lookups = 0;
};

// The whole recovery path: the dead port refuses, the controller asks the lookup once, and the
// server's address from the reply replaces the configured one. A failure that is recovered this
// way is logged but shows no box.
TEST_F(ControllerTest, UnreachableDefaultAddressLooksUpOnceAndConnectsThere)
{
    Engine::Core::ScopedLogCapture log;
    const std::string lookupAddress = Lookup(200, server->Url());
    auto& controller = StartController(DeadUrl(), lookupAddress);
    ASSERT_TRUE(FramesUntil([&] { return login.connected == 1; })) << "the handshake never reached the login screen";
    Settle();
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(CountErrors("Unable to connect"), 1);
    EXPECT_TRUE(controller.RequestedForNewAddress());
    EXPECT_EQ(Testing::Live(Client::Instance).url, server->Url());
    EXPECT_TRUE(notices.messages.empty());
    EXPECT_TRUE(log.Contains("New address:\n" + server->Url()));
    EXPECT_TRUE(log.Contains("Socket Connected"));
    EXPECT_TRUE(log.Contains("An error accrued ")) << "every failure is logged";
}

TEST_F(ControllerTest, ALookupWithAnErrorStatusShowsTheBoxAndConnectsNowhere)
{
    Engine::Core::ScopedLogCapture log;
    auto& controller = StartController(DeadUrl(), Lookup(503, "busy"));
    ASSERT_TRUE(FramesUntil([&] { return !notices.messages.empty(); }));
    Settle();
    ASSERT_EQ(notices.messages.size(), 1U);
    EXPECT_EQ(notices.messages[0], (MessageDto{"اتصال برقرار نشد", "مطمئن شو اینترنتت وصله!", "حله", MessageButtonAction::ReloadScene}));
    EXPECT_EQ(lookups, 1);
    // Stays false when the lookup fails; the test above sees it true after a usable reply.
    EXPECT_FALSE(controller.RequestedForNewAddress());
    EXPECT_TRUE(server->Sessions().empty());
    // The entries are searched by hand because level and prefix must match on the same entry,
    // while Contains takes only a text.
    bool errorLogged = false;
    for (const auto& entry : log.Entries())
        errorLogged |= entry.Level == Engine::Core::LogLevel::Error && entry.Text.starts_with("Error: ");
    EXPECT_TRUE(errorLogged);
}

// Time-outs add up. A refused connect costs next to nothing, so the first case takes only the
// lookup's 10 s; in the second the handshake runs out first, 10 + 10 = 20 s. At 0.1 s a frame that
// is about 200 frames, well under the cap of 400.
TEST_F(ControllerTest, ServersThatNeverAnswerEndInTheBoxAfterTheirTimeOuts)
{
    // Plays both parts: the address lookup in both cases and the game server in the second.
    SilentServer silent;
    struct Case {
        const char* what;
        std::string defaultUrl;
        double boxAfter; // seconds of the clock
        int handshakeTimeouts;
    };
    const std::vector<Case> cases = {
        {"an unreachable server, then a lookup that never answers", DeadUrl(), 10, 0},
        {"a server that never shakes hands, then a lookup that never answers", "ws://" + silent.Authority(), 20, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errorTexts.clear();
        notices.messages.clear();
        Engine::Core::ScopedLogCapture log;
        // Taken before the controller starts, so the frame that starts it is part of the measured
        // time.
        const auto start = clock.UtcNow();
        auto& controller = StartController(c.defaultUrl, silent.Authority());
        const auto seconds = [&] { return Engine::Core::DurationToSeconds(clock.UtcNow() - start); };
        // A tenth of a second a frame, the network served in between.
        ASSERT_TRUE(FramesWithNetworkUntil([this] { Frame(0.1); }, [&] { return !notices.messages.empty(); }, 400));
        EXPECT_GE(seconds(), c.boxAfter);
        // The margin of 0.5 s is five of these frames.
        EXPECT_LT(seconds(), c.boxAfter + 0.5);
        Settle();
        ASSERT_EQ(notices.messages.size(), 1U);
        EXPECT_EQ(notices.messages[0], WebSocketClientController::ConnectionFailedMessage());
        EXPECT_EQ(CountErrors("did not complete the handshake within 10 s"), c.handshakeTimeouts);
        EXPECT_TRUE(log.Contains("Error: the address lookup did not answer within 10 s"));
        EXPECT_FALSE(controller.RequestedForNewAddress());
        // The next case starts from scratch, as after a restart.
        Engine::Core::GameObject::Destroy(controller.gameObject());
        Engine::Core::GameObject::Destroy(Testing::Live(Client::Instance).gameObject());
        // Destroy takes effect at the end of a frame, so this one must run before the link is
        // reset and the next case makes a new client.
        Frame();
        ResetLink();
    }
}

// Spaces and the line end around the first body are cut off and it connects. The others have the
// wrong scheme, no host, or nothing at all, and each ends in one box without a session.
TEST_F(ControllerTest, TheLookedUpAddressIsTrimmedAndMustBeAWebSocketAddress)
{
    struct Case {
        std::string body;
        bool connects;
    };
    const Case cases[] = {
        {"  " + server->Url() + "\r\n", true},
        {"http://127.0.0.1:5001/", false},
        {"ws://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("body: " + c.body);
        notices.messages.clear();
        lookups = 0;
        // Sessions are compared with the number before the case, so those of earlier cases do not
        // matter.
        const auto sessionsBefore = server->Sessions().size();
        auto& controller = StartController(DeadUrl(), Lookup(200, c.body));
        // Either outcome ends the wait, so a wrong one fails in the checks below and not by
        // running into the cap.
        ASSERT_TRUE(FramesUntil([&] { return login.connected > 0 || !notices.messages.empty(); }));
        Settle();
        EXPECT_EQ(lookups, 1);
        EXPECT_EQ(notices.messages.size(), c.connects ? 0U : 1U);
        EXPECT_EQ(server->Sessions().size(), sessionsBefore + (c.connects ? 1 : 0));
        // The next case starts from scratch, as after a restart.
        login.connected = 0;
        lookup->Stop();
        lookup.reset();
        Engine::Core::GameObject::Destroy(controller.gameObject());
        Engine::Core::GameObject::Destroy(Testing::Live(Client::Instance).gameObject());
        Frame();
        ResetLink();
    }
}

TEST_F(ControllerTest, AnInvalidConfiguredAddressShowsTheBox)
{
    StartController("not an address", Lookup(200, server->Url()));
    Settle();
    EXPECT_EQ(notices.messages.size(), 1U);
    // An address that cannot be used goes straight to the box; the lookup is not asked, although
    // it would have given a good one.
    EXPECT_EQ(lookups, 0);
}

TEST_F(ControllerTest, AbortsAreQuietAndOtherFailuresShowTheBox)
{
    StartController(server->Url(), Lookup(200, server->Url()));
    ASSERT_TRUE(FramesUntil([&] { return login.connected == 1; }));
    // An event name the server does not know.
    Testing::Live(Client::Instance).Send("e999", std::string());
    ASSERT_TRUE(FramesUntil([&] { return !notices.messages.empty(); }));
    EXPECT_EQ(CountErrors(" not found"), 1);

    // Emptied so that a box caused by the disconnect cannot be mistaken for the one before.
    notices.messages.clear();
    Client::Disconnect(); // what the restart does
    Settle();
    EXPECT_EQ(CountErrors("Aborted"), 1);
    EXPECT_TRUE(notices.messages.empty());
    // Failures after a successful connection do not start a lookup.
    EXPECT_EQ(lookups, 0);
}

TEST_F(ControllerTest, RemoteAddressesUseWssUnlessAllowed)
{
    // A documentation address: never reached, the test only looks at what the client was given.
    auto& controller = StartController("ws://192.0.2.1:5001/game", DeadUrl());
    // Only the scheme changes; host, port and path stay as configured.
    EXPECT_EQ(Testing::Live(Client::Instance).url, "wss://192.0.2.1:5001/game");
    controller.allowInsecureRemote = true;
    // The scheme is chosen when the address is handed to the client, so a changed setting shows
    // only after connecting again.
    controller.ConnectToServer();
    EXPECT_EQ(Testing::Live(Client::Instance).url, "ws://192.0.2.1:5001/game");
    controller.defaultUrl = "ws://localhost:5001";
    controller.allowInsecureRemote = false;
    controller.ConnectToServer();
    EXPECT_EQ(Testing::Live(Client::Instance).url, "ws://localhost:5001");
}

TEST_F(ControllerTest, ASecondControllerLeavesTheLiveConnectionAlone)
{
    auto& first = StartController(server->Url(), Lookup(200, server->Url()));
    ASSERT_TRUE(FramesUntil([&] { return login.connected == 1; }));
    auto& second = Engine::Core::GameObject::Create("Second").AddComponent<WebSocketClientController>();
    // A dead address makes interference visible: had the second controller connected, the client's
    // url would differ below.
    second.defaultUrl = DeadUrl();
    Settle();
    EXPECT_EQ(WebSocketClientController::Instance.Get(), &first);
    EXPECT_EQ(Testing::Live(Client::Instance).url, server->Url());
    EXPECT_TRUE(Client::IsConnectionOpen());
    // One and two make 3; a second controller subscribing like the first would make it 5.
    EXPECT_EQ(Client::OnErrorCallback.SubscriberCount(), 3U) << "the fixture's, and the first controller's two";
}

} // namespace
