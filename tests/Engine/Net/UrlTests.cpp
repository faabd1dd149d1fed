/*
 * Feeds address texts to the WebSocket and HTTP parsers and checks the parts they return, or the
 * InputError they throw. One table pins accepted addresses part by part, a list of bad ones pins
 * the refusal's wording, and the HTTP test covers what differs there: a missing scheme is allowed.
 */
#include "Engine/Net/Url.h"

#include "Engine/Core/Errors.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlTest, WebSocketAddresses)
{
    struct Case {
        const char* text;
        bool secure;
        const char* host;
        std::uint16_t port;
        const char* target;
    };
    // Left-out parts get defaults: port 80 for ws, 443 for wss, and "/" as target. The scheme
    // matches in either case, while the host keeps its capitals.
    const Case cases[] = {
        {"ws://127.0.0.1:5001", false, "127.0.0.1", 5001, "/"},
        {"ws://localhost:5001/game", false, "localhost", 5001, "/game"},
        {"WSS://Example.com/ws?v=2", true, "Example.com", 443, "/ws?v=2"},
        {"ws://[::1]:8080/", false, "::1", 8080, "/"},
        {"ws://example.com", false, "example.com", 80, "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = Engine::Net::ParseWebSocketUrl(c.text);
        EXPECT_EQ(parsed.Secure, c.secure);
        EXPECT_EQ(parsed.Host, c.host);
        EXPECT_EQ(parsed.Port, c.port);
        EXPECT_EQ(parsed.Target, c.target);
    }
    // Host drops the brackets of an IPv6 address; Authority must put them back, or the port's
    // colon would blend into the address.
    EXPECT_EQ(Engine::Net::ParseWebSocketUrl("ws://[::1]:8080").Authority(), "[::1]:8080");
}

TEST(UrlTest, RefusedWebSocketAddressesSayWhy)
{
    for (const char* text : {"", "127.0.0.1:5001", "http://example.com", "ws://", "ws://host:0", "ws://host:70000",
             "ws://host:port", "ws://host/#frag", "ws://user:secret@host/", "ws://host name/"}) {
        SCOPED_TRACE(text);
        try {
            (void)Engine::Net::ParseWebSocketUrl(text);
            ADD_FAILURE() << "accepted";
        } catch (const Engine::Core::InputError& refusal) {
            const std::string error = refusal.what();
            EXPECT_EQ(error.rfind("Invalid URI", 0), 0u) << error;
            // The refusal may quote the address, but never the password in it.
            EXPECT_EQ(error.find("secret"), std::string::npos);
        }
    }
}

TEST(UrlTest, HttpAddressesWithoutASchemeAreHttp)
{
    const auto bare = Engine::Net::ParseHttpUrl("localhost:5001");
    EXPECT_FALSE(bare.Secure);
    EXPECT_EQ(bare.Authority(), "localhost:5001");
    const auto secure = Engine::Net::ParseHttpUrl("https://example.com/address.txt");
    EXPECT_TRUE(secure.Secure);
    EXPECT_EQ(secure.Port, 443);
    EXPECT_EQ(secure.Target, "/address.txt");
    EXPECT_THROW((void)Engine::Net::ParseHttpUrl("ws://example.com"), Engine::Core::InputError);
}

} // namespace
