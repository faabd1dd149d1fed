// HTTP GET against the accepting side of this library on a free loopback port.
#include "Engine/Net/HttpGet.h"
#include "Engine/Net/WebSocket.h"

#include <boost/asio/ip/tcp.hpp>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Engine::Net;

// Runs a listener on the loopback address for each test and drives client and server from the same
// NetContext, so nothing moves until the test turns that context. The handler notes each target it
// is asked for, which lets a test see what was really sent.
class HttpGetTest : public ::testing::Test {
protected:
    HttpGetTest()
    {
        WebSocketListener::Options options;
        options.OnHttpGet = [this](const std::string& target) {
            targets.push_back(target);
            if (target == "/missing")
                return WebSocketListener::HttpReply{404, "text/plain", "no such thing"};
            // The space in front and the line break at the end are there on purpose: a client that
            // trimmed the body would fail the test.
            return WebSocketListener::HttpReply{200, "text/plain", " ws://127.0.0.1:1234/\n"};
        };
        listener = WebSocketListener::Start(NetContext::Main(), options);
    }
    ~HttpGetTest() override
    {
        // Polls once after Stop so that handlers already waiting can run while the fixture is
        // still alive; the listener's callback holds this.
        listener->Stop();
        NetContext::Main().Poll();
    }

    HttpResponse Get(const std::string& url)
    {
        std::optional<HttpResponse> response;
        HttpGet(NetContext::Main(), url, [&](HttpResponse r) { response = std::move(r); });
        // Turns the context until the reply is in, for at most 500 waits of 20 ms, about 10
        // seconds, so that a lost reply fails the test instead of hanging it.
        for (int i = 0; i < 500 && !response; ++i)
            NetContext::Main().RunOneFor(std::chrono::milliseconds(20));
        if (!response)
            throw std::runtime_error("no reply");
        return *response;
    }
    // Has no scheme, so the first test also shows that a plain host and port are accepted as a
    // URL.
    std::string Address() const { return "127.0.0.1:" + std::to_string(listener->Port()); }

    std::shared_ptr<WebSocketListener> listener;
    std::vector<std::string> targets;
};

TEST_F(HttpGetTest, TheBodyArrivesUnchanged)
{
    const HttpResponse response = Get(Address() + "/lookup?x=1");
    EXPECT_TRUE(response.Result.Ok()) << response.Result.Message;
    EXPECT_EQ(response.Status, 200u);
    EXPECT_EQ(response.Body, " ws://127.0.0.1:1234/\n");
    // The server gets path and query together, without the host, and gets them just once.
    EXPECT_EQ(targets, (std::vector<std::string>{"/lookup?x=1"}));
}

TEST_F(HttpGetTest, AnErrorStatusIsAProtocolFailure)
{
    const HttpResponse response = Get("http://" + Address() + "/missing");
    EXPECT_FALSE(response.Result.Ok());
    // The server did answer, which sets this apart from a failed connection, where IsProtocolError
    // is false.
    EXPECT_TRUE(response.IsProtocolError());
    EXPECT_EQ(response.Result.Message, "HTTP error 404 Not Found");
}

TEST_F(HttpGetTest, NoConnectionSaysUnableToConnect)
{
    std::uint16_t closedPort = 0;
    {
        boost::asio::io_context io;
        // Port 0 lets the system choose a free port. The acceptor closes at the end of the block,
        // so the number is known but nothing listens there.
        boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        closedPort = probe.local_endpoint().port();
    }
    // The second address reaches a live listener, but one that speaks plain HTTP, so the TLS
    // handshake cannot succeed. That too must count as a failed connection.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(closedPort) + "/secret-path", "https://" + Address()}) {
        SCOPED_TRACE(url);
        const HttpResponse response = Get(url);
        EXPECT_FALSE(response.IsProtocolError());
        EXPECT_NE(response.Result.Message.find("Unable to connect"), std::string::npos) << response.Result.Message;
        // The path may hold something private, so the message must leave it out.
        EXPECT_EQ(response.Result.Message.find("secret-path"), std::string::npos);
    }
}

} // namespace
