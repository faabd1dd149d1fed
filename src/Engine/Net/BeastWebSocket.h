/*
 * Runs a WebSocket over Boost.Beast, plain or TLS by the Stream type, and reports the outcome of
 * sends, receives and closes through callbacks. Sends enter a queue written one message at a time:
 * WriteNext starts a write, Written answers it and starts the next one, or the waiting close once
 * the queue is empty. One receive may be pending beside this. Both paths share the state and its
 * flags without a lock, so calls and handlers must not run at the same time.
 */
#pragma once
// The Beast side of WebSocket (see WebSocket.h). Include only from the .cpp files of this folder:
// Beast's templates take long to compile.

#include "Engine/Net/SocketOptions.h"
#include "Engine/Net/WebSocket.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <optional>

namespace Engine::Net::detail {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

// Beast's fixed buffer over memory the caller owns.
class CallerBuffer : public beast::flat_static_buffer_base {
public:
    CallerBuffer() = default;
    // The base has no memory until reset runs, so this must come before a read. It also empties
    // the buffer, which puts the next message at the first byte of the span.
    void Use(std::span<std::uint8_t> memory) { reset(memory.data(), memory.size()); }
};

// Stream is beast::tcp_stream or beast::ssl_stream<beast::tcp_stream>.
template <class Stream>
class BeastWebSocket : public WebSocket, public std::enable_shared_from_this<BeastWebSocket<Stream>> {
public:
    template <class... Args>
    explicit BeastWebSocket(Args&&... args) : ws(std::forward<Args>(args)...)
    {
    }

    [[nodiscard]] WebSocketState State() const override { return state; }

    void Connect(const NetAddress&, Done done) override
    {
        Complete(std::move(done), NetResult::Failure("Unable to connect: this connection was accepted, not opened"));
    }

    // The state stays Open while a close waits for the queue, so a message sent then still goes
    // out ahead of the close.
    void Send(std::vector<std::uint8_t> message, Done done) override
    {
        if (state != WebSocketState::Open) {
            Complete(std::move(done), NotOpen("Send failed"));
            return;
        }
        // Counts a message until Written removes it, the one being written included: after sends
        // of 100 and 50 bytes it is 150, and 50 once the first is written.
        queuedBytes += message.size();
        outgoing.push_back(Outgoing{std::move(message), std::move(done)});
        if (!writing)
            WriteNext();
    }

    // Reads one whole message into the caller's memory, which must stay valid until done runs. A
    // failed receive gives a count of 0.
    void Receive(std::span<std::uint8_t> buffer, Received done) override
    {
        if (state != WebSocketState::Open || reading) {
            auto result = reading ? NetResult::Failure("Receive failed: a receive is already pending") : NotOpen("Receive failed");
            boost::asio::post(ws.get_executor(), [done = std::move(done), result] { done(result, 0); });
            return;
        }
        reading = true;
        readBuffer.Use(buffer);
        // The limit follows this receive's buffer: with 4096 bytes, a message of 5000 ends the
        // read with an error that ReadFailure words with that limit.
        ws.read_message_max(buffer.size());
        // The handler holds a shared pointer, so the object lives until the read ends even if its
        // owner lets go. It must therefore be owned by a shared_ptr.
        ws.async_read(readBuffer, [self = this->shared_from_this(), done = std::move(done), limit = buffer.size()](
                                      beast::error_code ec, std::size_t count) mutable {
            // Cleared before done runs, so that done can call Receive for the next message.
            self->reading = false;
            if (!ec)
                self->Heard();
            if (!ec && self->binaryOnly && !self->ws.got_binary()) {
                self->RefuseText(std::move(done));
                return;
            }
            if (!ec) {
                done(NetResult::Success(), count);
                return;
            }
            done(self->ReadFailure(ec, limit), 0);
        });
    }

    void Close(std::uint16_t code, std::string reason, Done done) override
    {
        if (state != WebSocketState::Open) {
            Complete(std::move(done), state == WebSocketState::Closed ? NetResult::Success() : NotOpen("Close failed"));
            return;
        }
        // Stays set from here on, unlike closing, which is emptied when the close starts.
        // ReadFailure needs it to tell an end of our own making from a broken connection.
        closeStarted = true;
        closing.emplace(PendingClose{code, std::move(reason), std::move(done)});
        if (!writing)
            StartClose();
    }

    void Abort() override
    {
        if (state == WebSocketState::Aborted)
            return;
        // Set before the socket is closed: the handlers of the cancelled operations run later and
        // read it to report an abort instead of a failure.
        aborted = true;
        state = WebSocketState::Aborted;
        OnAbort();
        beast::get_lowest_layer(ws).close();
    }

    [[nodiscard]] std::size_t QueuedBytes() const override { return queuedBytes; }

    websocket::stream<Stream> ws;

protected:
    virtual void OnAbort() {}
    // A whole message arrived.
    virtual void Heard() {}

    // The failure text of an operation that ended with `ec`, as NetResult.h words them.
    NetResult Failure(const beast::error_code& ec, std::string_view what) const
    {
        if (aborted)
            return NetResult::Abort(ec.message());
        return NetResult::Failure(std::string(what) + ": " + ec.message());
    }

    // Answers a call that started no operation. Posting keeps done from running inside that call,
    // and the handler needs nothing of this object.
    void Complete(Done done, NetResult result)
    {
        boost::asio::post(ws.get_executor(), [done = std::move(done), result = std::move(result)] { done(result); });
    }

    WebSocketState state = WebSocketState::None;
    bool aborted = false;
    // The peer must send binary messages: a text one ends the connection (WebSocket.h).
    bool binaryOnly = false;
    // The connection was cut for silence: the pending receive says so.
    bool timedOut = false;

private:
    // Owns the bytes, because the write reads them from the queue's front element until Written
    // takes it out.
    struct Outgoing {
        std::vector<std::uint8_t> bytes;
        Done done;
    };
    struct PendingClose {
        std::uint16_t code;
        std::string reason;
        Done done;
    };

    NetResult NotOpen(std::string_view what) const
    {
        if (aborted)
            return NetResult::Abort(std::string(what) + ": the connection was aborted");
        return NetResult::Failure(std::string(what) + ": the connection is not open");
    }

    // Closes with "unsupported data", and fails the receive once the close is done (or has timed
    // out): a close that leaves at once would not reach the peer.
    void RefuseText(Received done)
    {
        auto refused = NetResult::Failure("Receive failed: a text message where only binary messages are accepted");
        // A close is already under way, so its code stands and only the receive is answered.
        if (closeStarted) {
            done(refused, 0);
            return;
        }
        Close(static_cast<std::uint16_t>(websocket::close_code::unknown_data), "Only binary messages are accepted",
              [done = std::move(done), refused](const NetResult&) { done(refused, 0); });
    }

    NetResult ReadFailure(const beast::error_code& ec, std::size_t limit)
    {
        // The flag is asked before the code: after an abort the error is only a consequence of the
        // closed socket.
        if (aborted) {
            state = WebSocketState::Aborted;
            return NetResult::Abort(ec.message());
        }
        // A close of ours ends the pending receive too; that is no failure either.
        if (ec == websocket::error::closed || closeStarted) {
            state = WebSocketState::Closed;
            return NetResult::PeerClosed();
        }
        state = WebSocketState::Closed;
        if (ec == beast::error::timeout || timedOut)
            return NetResult::Failure("The connection timed out: the peer sent nothing, not even an answer to a ping");
        if (ec == websocket::error::message_too_big || ec == websocket::error::buffer_overflow)
            return NetResult::Failure("Receive failed: a message is larger than " + std::to_string(limit) + " bytes");
        return NetResult::Failure("The connection broke: " + ec.message());
    }

    // Needs a non-empty queue and no write in progress, as Beast allows one write at a time. A
    // deque keeps its elements in place when Send appends, so the buffer stays valid.
    void WriteNext()
    {
        writing = true;
        ws.binary(true);
        ws.async_write(boost::asio::buffer(outgoing.front().bytes),
            [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->Written(ec); });
    }

    void Written(const beast::error_code& ec)
    {
        // Cleared before the callback below, so that a Send made from it can start the next write
        // itself.
        writing = false;
        Outgoing done = std::move(outgoing.front());
        outgoing.pop_front();
        queuedBytes -= done.bytes.size();
        if (ec) {
            const NetResult result = Failure(ec, "Send failed");
            // Set before the callbacks, so that a Send made from one of them is refused and not
            // queued.
            if (!aborted)
                state = WebSocketState::Closed;
            done.done(result);
            // Nothing more can be written on this connection.
            auto rest = std::move(outgoing);
            // The items now belong to rest, so a callback cannot change the list being walked.
            // Clearing gives the moved-from deque a known empty state.
            outgoing.clear();
            queuedBytes = 0;
            for (auto& item : rest)
                item.done(result);
            // A close that waited for the queue cannot start any more, so it gets the same result.
            if (closing) {
                auto close = std::move(*closing);
                closing.reset();
                close.done(result);
            }
            return;
        }
        done.done(NetResult::Success());
        // The flags are read anew because the callback may have changed them. With B queued, a
        // callback that sends C appends it and starts B; writing is then true and nothing more
        // starts here.
        if (!outgoing.empty() && !writing)
            WriteNext();
        else if (outgoing.empty() && closing && !writing && state == WebSocketState::Open)
            StartClose();
    }

    void StartClose()
    {
        auto close = std::move(*closing);
        closing.reset();
        // From here on new sends are refused while the closing handshake runs.
        state = WebSocketState::Closing;
        ws.async_close(websocket::close_reason(static_cast<websocket::close_code>(close.code), close.reason),
            [self = this->shared_from_this(), done = std::move(close.done)](beast::error_code ec) {
                if (ec) {
                    if (!self->aborted)
                        self->state = WebSocketState::Closed;
                    done(self->Failure(ec, "Close failed"));
                    return;
                }
                self->state = WebSocketState::Closed;
                done(NetResult::Success());
            });
    }

    CallerBuffer readBuffer;
    std::deque<Outgoing> outgoing;
    std::size_t queuedBytes = 0;
    std::optional<PendingClose> closing;
    bool writing = false;
    bool reading = false;
    bool closeStarted = false;
};

} // namespace Engine::Net::detail
