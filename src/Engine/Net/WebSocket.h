#pragma once
// One WebSocket connection carrying binary messages, driven from the frame loop.
//
// Every operation takes a callback that runs later from NetContext::Poll, never inside the call
// that started it. Completion.h turns the callbacks into awaits for tasks.
//
// Points of attention:
// - Sends may overlap: each Send is queued at once and the messages leave in call order, one
//   WebSocket message each, the last fragment flagged. A Close waits behind queued sends.
// - One Receive at a time. A receive takes exactly one whole message into the caller's buffer;
//   a message larger than the buffer fails the receive (and the connection) and is never split.
// - An orderly close by the peer completes a pending Receive with NetStatus::Closed and no bytes.
// - An accepted connection takes binary messages only: a text message is never handed over; the
//   connection closes with 1003 (unsupported data) and the Receive fails once the close is done.
// - Abort closes the socket at once; pending operations complete with NetStatus::Aborted.
// - TCP_NODELAY is set on every socket: small request/reply pairs would otherwise stall.
// - The object stays valid while an operation is pending, even when its owner lets go of it.

#include "Engine/Net/NetContext.h"
#include "Engine/Net/NetResult.h"
#include "Engine/Net/Url.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine::Net {

enum class WebSocketState {
    None,       // created, not connected
    Connecting,
    Open,
    Closing,    // a close was sent or received
    Closed,
    Aborted,
};

class WebSocket {
public:
    using Done = std::function<void(const NetResult&)>;
    using Received = std::function<void(const NetResult&, std::size_t count)>;

    virtual ~WebSocket() = default;

    [[nodiscard]] virtual WebSocketState State() const = 0;

    // Client side only: name lookup, TCP connect, TLS for wss (SNI, certificate and host name
    // checked), WebSocket handshake. No sub-protocol, no extra headers, no time-out.
    virtual void Connect(const NetAddress& address, Done done) = 0;
    virtual void Send(std::vector<std::uint8_t> message, Done done) = 0;
    // `buffer` must stay alive until `done` runs; `count` bytes of it hold the message.
    virtual void Receive(std::span<std::uint8_t> buffer, Received done) = 0;
    virtual void Close(std::uint16_t code, std::string reason, Done done) = 0;
    virtual void Abort() = 0;

    // Bytes of outgoing messages queued and not yet written.
    [[nodiscard]] virtual std::size_t QueuedBytes() const = 0;
};

// A new, unconnected client connection.
[[nodiscard]] std::shared_ptr<WebSocket> CreateWebSocket(NetContext& context = NetContext::Main());

// Accepts WebSocket connections on a TCP port; plain HTTP requests that are not upgrades are
// answered by a callback (the address lookup of a local server). Plain TCP only. Every stage of a
// connection has a time-out, and connections that have not sent their request yet are bounded
// (Options).
class WebSocketListener {
public:
    struct HttpReply {
        unsigned Status = 200;
        std::string ContentType = "text/plain; charset=utf-8";
        std::string Body;
    };
    struct Options {
        std::string Host = "127.0.0.1";
        std::uint16_t Port = 0; // 0 picks a free port
        std::size_t MaxMessageSize = 8000;
        std::function<void(std::shared_ptr<WebSocket>)> OnAccepted;
        // Gets the request target; when unset, plain requests get 404.
        std::function<HttpReply(const std::string& target)> OnHttpGet;
        // Failures of accepting and of handshakes, for the owner's log (and the end of a burst of
        // failed accepts).
        std::function<void(const std::string&)> OnError;

        // A silent or slow peer must not hold a descriptor for ever. The defaults are far beyond
        // what a phone on a slow network needs.
        // The HTTP request, the WebSocket accept and a closing handshake each get this long.
        std::chrono::milliseconds UpgradeTimeout{20'000};
        // An open WebSocket that receives nothing this long ends; at half of it a ping asks the
        // peer for a sign of life, which every peer that reads gives. Zero: no idle time-out.
        std::chrono::milliseconds IdleTimeout{120'000};
        // Connections still sending their HTTP request; a newer one closes the oldest of them.
        std::size_t MaxPendingUpgrades = 64;
        // After a failed accept (descriptors ran out, most likely) the next try waits this long,
        // twice as long after each further failure, up to AcceptRetryMax.
        std::chrono::milliseconds AcceptRetry{50};
        std::chrono::milliseconds AcceptRetryMax{2'000};
    };

    virtual ~WebSocketListener() = default;
    [[nodiscard]] virtual std::uint16_t Port() const = 0;
    virtual void Stop() = 0;

    // Binds and starts accepting; throws std::system_error when the port cannot be bound.
    [[nodiscard]] static std::shared_ptr<WebSocketListener> Start(NetContext& context, Options options);
};

} // namespace Engine::Net
