// Client connections: ws over TCP, wss over TLS (OpenSSL).
#include "Engine/Net/BeastWebSocket.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>


namespace Engine::Net {
namespace {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// Serves one connection attempt: name lookup, TCP connect, TLS when the stream has it, then the
// WebSocket handshake, each started from the handler of the step before. `done` moves along this
// chain, and the step that ends it calls it with success or through Fail. Each handler holds a
// shared pointer to the connection, so it outlives its owner while a step is pending.
template <class Stream>
class Connection final : public detail::BeastWebSocket<Stream> {
public:
    // `io` goes to the resolver alone; the remaining arguments build the stream in the base, which
    // is why callers pass the context twice.
    template <class... Args>
    explicit Connection(boost::asio::io_context& io, Args&&... args)
        : detail::BeastWebSocket<Stream>(std::forward<Args>(args)...), resolver(io)
    {
    }

    void Connect(const NetAddress& target, WebSocket::Done done) override
    {
        if (this->state != WebSocketState::None) {
            this->Complete(std::move(done), NetResult::Failure("Unable to connect: the connection object was used already"));
            return;
        }
        this->state = WebSocketState::Connecting;
        // Copied because later steps need the host and target after the caller's reference may
        // have ended.
        address = target;
        resolver.async_resolve(address.Host, std::to_string(address.Port),
            [self = Self(), done = std::move(done)](beast::error_code ec, tcp::resolver::results_type endpoints) mutable {
                if (ec)
                    return self->Fail(std::move(done), ec);
                self->ConnectTcp(std::move(done), endpoints);
            });
    }

private:
    std::shared_ptr<Connection> Self() { return std::static_pointer_cast<Connection>(this->shared_from_this()); }

    void ConnectTcp(WebSocket::Done done, const tcp::resolver::results_type& endpoints)
    {
        // An abort can come after the lookup has succeeded but before its handler runs, when
        // cancelling no longer changes the result. Without this check a socket would be opened for
        // an aborted connection.
        if (this->aborted)
            return Fail(std::move(done), boost::asio::error::operation_aborted);
        // Tries the resolved endpoints in turn, so a host with several addresses fails only when
        // none of them accepts.
        beast::get_lowest_layer(this->ws).async_connect(endpoints,
            [self = Self(), done = std::move(done)](beast::error_code ec, const tcp::endpoint&) mutable {
                if (ec)
                    return self->Fail(std::move(done), ec);
                detail::SetNoDelay(beast::get_lowest_layer(self->ws).socket());
                self->SecureChannel(std::move(done));
            });
    }

    void SecureChannel(WebSocket::Done done)
    {
        // Decided at compile time: a plain TCP stream has no TLS layer below the WebSocket, so the
        // other branch would not compile for it.
        if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
            Handshake(std::move(done));
        } else {
            auto& tlsStream = this->ws.next_layer();
            // The server name and the verify callback must both be in place before the handshake:
            // the name travels in the client's first TLS message, and the certificate is checked
            // against the host while the handshake runs.
            if (!detail::SetServerName(tlsStream.native_handle(), address.Host))
                return Fail(std::move(done), boost::asio::error::invalid_argument);
            tlsStream.set_verify_callback(boost::asio::ssl::host_name_verification(address.Host));
            tlsStream.async_handshake(boost::asio::ssl::stream_base::client,
                [self = Self(), done = std::move(done)](beast::error_code ec) mutable {
                    if (ec)
                        return self->Fail(std::move(done), ec);
                    self->Handshake(std::move(done));
                });
        }
    }

    void Handshake(WebSocket::Done done)
    {
        if (this->aborted)
            return Fail(std::move(done), boost::asio::error::operation_aborted);
        this->ws.async_handshake(address.Authority(), address.Target, [self = Self(), done = std::move(done)](beast::error_code ec) mutable {
            if (ec)
                return self->Fail(std::move(done), ec);
            // The handshake may have succeeded just before an abort; this keeps an aborted
            // connection from being reported as open.
            if (self->aborted)
                return self->Fail(std::move(done), boost::asio::error::operation_aborted);
            // State and message type are set before `done` runs, so the callback can send at once.
            // Beast sends text messages unless told otherwise.
            self->state = WebSocketState::Open;
            self->ws.binary(true);
            done(NetResult::Success());
        });
    }

    void Fail(WebSocket::Done done, const beast::error_code& ec)
    {
        // After an abort the error code is only a consequence of it, so the result is an abort and
        // the state is left alone.
        if (this->aborted) {
            done(NetResult::Abort(ec.message()));
            return;
        }
        this->state = WebSocketState::Closed;
        done(NetResult::Failure("Unable to connect to " + address.Authority() + ": " + ec.message()));
    }

    // The lookup does not use the socket, so closing that would leave it running.
    void OnAbort() override { resolver.cancel(); }

    tcp::resolver resolver;
    NetAddress address;
};

// Chooses the stream when the address is known, and forwards everything to it.
class ClientWebSocket final : public WebSocket {
public:
    explicit ClientWebSocket(NetContext& context) : context(context) {}
    // Pending handlers keep the inner connection alive, so letting go of the pointer alone would
    // not end it.
    ~ClientWebSocket() override
    {
        if (inner)
            inner->Abort();
    }

    [[nodiscard]] WebSocketState State() const override
    {
        if (inner)
            return inner->State();
        return aborted ? WebSocketState::Aborted : WebSocketState::None;
    }

    void Connect(const NetAddress& address, Done done) override
    {
        // `inner` stays set after a failed attempt, so a retry needs a new object.
        if (inner || aborted) {
            auto result = aborted ? NetResult::Abort("the connection was aborted before it was opened")
                                  : NetResult::Failure("Unable to connect: the connection object was used already");
            // Posted, so that `done` runs from the context's loop and not inside this call.
            boost::asio::post(context.Io(), [done = std::move(done), result] { done(result); });
            return;
        }
        auto& io = context.Io();
        if (address.Secure)
            inner = std::make_shared<Connection<beast::ssl_stream<beast::tcp_stream>>>(io, io, context.Tls());
        else
            inner = std::make_shared<Connection<beast::tcp_stream>>(io, io);
        inner->Connect(address, std::move(done));
    }

    void Send(std::vector<std::uint8_t> message, Done done) override
    {
        if (!inner)
            return NotOpen(std::move(done), "Send failed");
        inner->Send(std::move(message), std::move(done));
    }

    void Receive(std::span<std::uint8_t> buffer, Received done) override
    {
        if (!inner) {
            auto result = NotOpenResult("Receive failed");
            boost::asio::post(context.Io(), [done = std::move(done), result] { done(result, 0); });
            return;
        }
        inner->Receive(buffer, std::move(done));
    }

    void Close(std::uint16_t code, std::string reason, Done done) override
    {
        if (!inner)
            return NotOpen(std::move(done), "Close failed");
        inner->Close(code, std::move(reason), std::move(done));
    }

    void Abort() override
    {
        // Remembered here as well, since an abort before Connect has no inner connection to record
        // it and must still make a later Connect fail.
        aborted = true;
        if (inner)
            inner->Abort();
    }

    [[nodiscard]] std::size_t QueuedBytes() const override { return inner ? inner->QueuedBytes() : 0; }

private:
    NetResult NotOpenResult(std::string_view what) const
    {
        if (aborted)
            return NetResult::Abort(std::string(what) + ": the connection was aborted");
        return NetResult::Failure(std::string(what) + ": the connection is not open");
    }
    void NotOpen(Done done, std::string_view what)
    {
        // The result is built now and captured by value: when the handler runs, this object may be
        // gone.
        boost::asio::post(context.Io(), [done = std::move(done), result = NotOpenResult(what)] { done(result); });
    }

    // Held by reference, so the context must outlive this object.
    NetContext& context;
    std::shared_ptr<WebSocket> inner;
    bool aborted = false;
};

} // namespace

std::shared_ptr<WebSocket> CreateWebSocket(NetContext& context) { return std::make_shared<ClientWebSocket>(context); }

} // namespace Engine::Net
