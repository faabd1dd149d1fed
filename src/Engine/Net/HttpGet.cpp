/*
 * Fetches one http or https address and hands the reply to a callback. HttpGet parses the address
 * and picks a Request over a plain or a TLS stream; the Request then goes through lookup, connect,
 * TLS handshake where needed, write and read, each step started by the handler of the one before.
 * Success and failure both end in Finish. Only the pending handlers own a started Request, so it
 * goes away with the last of them.
 */
#include "Engine/Net/HttpGet.h"

#include "Engine/Core/Errors.h"

#include "Engine/Net/SocketOptions.h"
#include "Engine/Net/Url.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>


namespace Engine::Net {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

// Keeps the buffer, request and parser as members, because the operations use them after the
// method that started them has returned.
template <class Stream>
class Request final : public std::enable_shared_from_this<Request<Stream>> {
public:
    template <class... Args>
    Request(NetAddress address, std::function<void(HttpResponse)> done, HttpGetOptions options, boost::asio::io_context& io,
        Args&&... streamArgs)
        : resolver(io), stream(std::forward<Args>(streamArgs)...), address(std::move(address)), done(std::move(done)),
          options(options)
    {
        // Has to be set before reading begins. A longer body makes the read fail, and that error
        // reaches Finish like a broken connection.
        parser.body_limit(options.MaxBodySize);
    }

    void Start()
    {
        // Set once for the whole exchange: connect, handshake, write and read share one deadline,
        // and the time spent on the lookup counts towards it.
        Arm();
        resolver.async_resolve(address.Host, std::to_string(address.Port),
            [self = this->shared_from_this()](beast::error_code ec, const tcp::resolver::results_type& endpoints) {
                if (ec)
                    return self->Unreachable(ec);
                beast::get_lowest_layer(self->stream).async_connect(endpoints,
                    [self](beast::error_code failure, const tcp::endpoint&) {
                        if (failure)
                            return self->Unreachable(failure);
                        // The connect may open a socket for each endpoint it tries, so the option
                        // is set on the one that stayed.
                        detail::SetNoDelay(beast::get_lowest_layer(self->stream).socket());
                        self->Secure();
                    });
            });
    }

private:
    void Arm()
    {
        // Seconds become whole milliseconds: 1.5 gives 1500. With 0 or less no expiry is set.
        if (options.TimeoutSeconds > 0)
            beast::get_lowest_layer(stream).expires_after(std::chrono::milliseconds(static_cast<long long>(options.TimeoutSeconds * 1000)));
    }

    void Secure()
    {
        // Chosen at compile time: a tcp_stream has no handshake or native handle, so the other
        // branch would not compile for it.
        if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
            Write();
        } else {
            // Must come before the handshake, whose first message carries the name.
            if (!detail::SetServerName(stream.native_handle(), address.Host))
                return Unreachable(boost::asio::error::invalid_argument);
            // The context from NetContext::Tls has the certificate chain checked; this adds that
            // the certificate must be for the host asked for. Without it, a valid certificate of
            // another host would pass.
            stream.set_verify_callback(boost::asio::ssl::host_name_verification(address.Host));
            stream.async_handshake(boost::asio::ssl::stream_base::client, [self = this->shared_from_this()](beast::error_code ec) {
                if (ec)
                    return self->Unreachable(ec);
                self->Write();
            });
        }
    }

    void Write()
    {
        request.method(http::verb::get);
        request.target(address.Target);
        request.version(11);
        request.set(http::field::host, address.Authority());
        request.set(http::field::user_agent, "tankdice");
        // Asks the server to close after the reply, since this connection serves one request.
        request.keep_alive(false);
        http::async_write(stream, request, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec)
                return self->Finish(NetResult::Failure("HTTP request to " + self->address.Authority() + " failed: " + ec.message()));
            http::async_read(self->stream, self->buffer, self->parser, [self](beast::error_code failure, std::size_t) {
                if (failure)
                    return self->Finish(NetResult::Failure("HTTP request to " + self->address.Authority() + " failed: " + failure.message()));
                self->Replied();
            });
        });
    }

    void Replied()
    {
        auto& reply = parser.get();
        response.Status = reply.result_int();
        // Moved before the status is judged, so the body of an error page still reaches the
        // callback. A 404 ends as a failure; a 302 counts as success with its own body.
        response.Body = std::move(reply.body());
        if (response.Status >= 400)
            return Finish(NetResult::Failure("HTTP error " + std::to_string(response.Status) + " " + std::string(reply.reason())));
        Finish(NetResult::Success());
    }

    void Unreachable(const beast::error_code& ec)
    {
        Finish(NetResult::Failure("Unable to connect to " + address.Authority() + ": " + ec.message()));
    }

    void Finish(NetResult result)
    {
        // The outcome is already settled, so an error from closing is dropped.
        beast::error_code ignored;
        beast::get_lowest_layer(stream).socket().close(ignored);
        response.Result = std::move(result);
        // Emptying done before the call lets the callback run once at most.
        if (auto callback = std::exchange(done, {}))
            callback(std::move(response));
    }

    tcp::resolver resolver;
    Stream stream;
    NetAddress address;
    std::function<void(HttpResponse)> done;
    HttpGetOptions options;
    beast::flat_buffer buffer;
    http::request<http::empty_body> request;
    http::response_parser<http::string_body> parser;
    HttpResponse response;
};

} // namespace

void HttpGet(NetContext& context, std::string_view url, std::function<void(HttpResponse)> done, HttpGetOptions options)
{
    std::optional<NetAddress> address;
    std::string reason;
    try {
        address = ParseHttpUrl(url);
    } catch (const Core::InputError& refusal) {
        reason = refusal.what();
    }
    auto& io = context.Io();
    if (!address) {
        HttpResponse refused;
        refused.Result = NetResult::Failure(reason);
        // Posted so that the callback runs from the context and not inside HttpGet, just as for a
        // request that started.
        boost::asio::post(io, [done = std::move(done), refused = std::move(refused)]() mutable { done(std::move(refused)); });
        return;
    }
    // The first io is for the resolver, the second for the stream. Tls is asked for only on the
    // secure path, so a plain request does not load the trust store.
    if (address->Secure)
        std::make_shared<Request<beast::ssl_stream<beast::tcp_stream>>>(std::move(*address), std::move(done), options, io, io, context.Tls())->Start();
    else
        std::make_shared<Request<beast::tcp_stream>>(std::move(*address), std::move(done), options, io, io)->Start();
}

} // namespace Engine::Net
