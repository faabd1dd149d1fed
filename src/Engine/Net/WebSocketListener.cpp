// The accepting side: one TCP acceptor; each connection is either a WebSocket upgrade or a plain
// HTTP GET answered with a short text.
#include "Engine/Net/BeastWebSocket.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <deque>
#include <system_error>

namespace Engine::Net {
namespace {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

class AcceptedWebSocket final : public detail::BeastWebSocket<beast::tcp_stream> {
public:
    explicit AcceptedWebSocket(beast::tcp_stream&& stream)
        : BeastWebSocket(std::move(stream)), idleTimer(ws.get_executor())
    {
        binaryOnly = true;
    }

    void Accept(const http::request<http::string_body>& request, const WebSocketListener::Options& options,
                std::function<void(const beast::error_code&)> done)
    {
        state = WebSocketState::Connecting;
        // The stream's own timer would cut an idle connection; the WebSocket's time-outs take over.
        beast::get_lowest_layer(ws).expires_never();
        // Beast's idle time-out sets its timer again at every read, a system call per message;
        // the watch below sets its timer only when it runs out, about twice per idle time-out.
        websocket::stream_base::timeout timeouts;
        timeouts.handshake_timeout = options.UpgradeTimeout;
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws.set_option(timeouts);
        idleTimeout = options.IdleTimeout;
        // Pings, pongs and close frames are signs of life too (the ws and its callback die with this).
        ws.control_callback([this](websocket::frame_type, beast::string_view) { Heard(); });
        ws.async_accept(request, [self = std::static_pointer_cast<AcceptedWebSocket>(shared_from_this()),
                                     done = std::move(done)](beast::error_code ec) {
            if (!ec) {
                self->state = WebSocketState::Open;
                self->ws.binary(true);
                self->Heard();
                self->WatchIdle();
            } else if (!self->aborted) {
                self->state = WebSocketState::Closed;
            }
            done(ec);
        });
    }

private:
    using IdleClock = std::chrono::steady_clock;

    void Heard() override
    {
        lastHeard = IdleClock::now();
        pinged = false;
    }

    void OnAbort() override { idleTimer.cancel(); }

    // Wakes when the silence since the last sign of life reaches half the idle time-out (a ping
    // goes out) and then the whole of it (the connection ends, as Beast's own time-out ends it).
    void WatchIdle()
    {
        if (idleTimeout.count() <= 0 || state != WebSocketState::Open)
            return;
        idleTimer.expires_at(lastHeard + (pinged ? idleTimeout : idleTimeout / 2));
        // A weak hold: an ended connection frees its memory without waiting for the timer.
        idleTimer.async_wait([weak = std::weak_ptr<AcceptedWebSocket>(std::static_pointer_cast<AcceptedWebSocket>(shared_from_this()))](
                                 beast::error_code ec) {
            if (auto self = weak.lock(); self && !ec)
                self->IdleWoke();
        });
    }

    void IdleWoke()
    {
        if (state != WebSocketState::Open)
            return;
        const auto silence = IdleClock::now() - lastHeard;
        if (silence >= idleTimeout) {
            timedOut = true;
            beast::get_lowest_layer(ws).close();
            return;
        }
        if (silence >= idleTimeout / 2 && !pinged) {
            pinged = true;
            ws.async_ping({}, [](beast::error_code) {});
        }
        WatchIdle();
    }

    boost::asio::steady_timer idleTimer;
    std::chrono::milliseconds idleTimeout{0};
    IdleClock::time_point lastHeard{};
    bool pinged = false; // since the last sign of life
};

// Reads one HTTP request and turns the connection into a WebSocket or answers it.
class Upgrade : public std::enable_shared_from_this<Upgrade> {
public:
    Upgrade(tcp::socket socket, std::shared_ptr<const WebSocketListener::Options> options, std::shared_ptr<const bool> stopped)
        : stream(std::move(socket)), options(std::move(options)), stopped(std::move(stopped))
    {
        // A request header larger than this is not one of ours.
        parser.header_limit(8 * 1024);
        parser.body_limit(0);
    }

    void Start()
    {
        // The time-out covers the request and the reply to a plain request.
        stream.expires_after(options->UpgradeTimeout);
        http::async_read(stream, buffer, parser, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->Read(ec); });
    }

    // Still waiting for the whole request.
    [[nodiscard]] bool Waiting() const { return waiting; }
    // Closes the connection to make room for a newer one; `quietly` when the listener counts it.
    void Evict(bool quietly = false)
    {
        evicted = true;
        quiet = quietly;
        stream.close();
    }

private:
    void Read(const beast::error_code& ec)
    {
        waiting = false;
        // The listener's owner may be gone: its callbacks are not called any more.
        if (*stopped)
            return;
        if (ec) {
            if (evicted && quiet)
                return;
            if (evicted)
                Report("Handshake failed: closed to make room for a newer connection, the request still not sent");
            else if (ec == beast::error::timeout)
                Report("Handshake failed: no request within " + std::to_string(options->UpgradeTimeout.count()) + " ms");
            else
                Report("Handshake failed: " + ec.message());
            return;
        }
        const auto& request = parser.get();
        if (websocket::is_upgrade(request)) {
            auto socket = std::make_shared<AcceptedWebSocket>(std::move(stream));
            socket->ws.read_message_max(options->MaxMessageSize);
            socket->Accept(request, *options, [socket, self = shared_from_this()](const beast::error_code& failure) {
                if (*self->stopped) {
                    socket->Abort();
                    return;
                }
                if (failure) {
                    self->Report("WebSocket handshake failed: " + failure.message());
                    return;
                }
                if (self->options->OnAccepted)
                    self->options->OnAccepted(socket);
            });
            return;
        }
        auto response = std::make_shared<http::response<http::string_body>>();
        response->version(request.version());
        response->keep_alive(false);
        if (request.method() != http::verb::get) {
            response->result(http::status::method_not_allowed);
        } else if (!options->OnHttpGet) {
            response->result(http::status::not_found);
        } else {
            const auto reply = options->OnHttpGet(std::string(request.target()));
            response->result(reply.Status);
            response->set(http::field::content_type, reply.ContentType);
            response->body() = reply.Body;
        }
        response->prepare_payload();
        http::async_write(stream, *response, [self = shared_from_this(), response](beast::error_code, std::size_t) {
            beast::error_code ignored;
            self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        });
    }

    void Report(const std::string& text) const
    {
        if (options->OnError)
            options->OnError(text);
    }

    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    http::request_parser<http::string_body> parser;
    std::shared_ptr<const WebSocketListener::Options> options;
    std::shared_ptr<const bool> stopped;
    bool waiting = true;
    bool evicted = false;
    bool quiet = false;
};

class Listener final : public WebSocketListener, public std::enable_shared_from_this<Listener> {
public:
    Listener(NetContext& context, Options settings)
        : acceptor(context.Io()), retry(context.Io()), options(std::make_shared<const Options>(std::move(settings)))
    {
        const tcp::endpoint endpoint(boost::asio::ip::make_address(options->Host), options->Port);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen();
        port = acceptor.local_endpoint().port();
    }

    [[nodiscard]] std::uint16_t Port() const override { return port; }

    void Stop() override
    {
        *stopped = true;
        beast::error_code ignored;
        acceptor.close(ignored);
        retry.cancel();
        for (const auto& entry : waiting)
            if (const auto upgrade = entry.lock())
                upgrade->Evict();
        waiting.clear();
    }

    void Accept()
    {
        acceptor.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
            if (*self->stopped)
                return;
            if (ec) {
                self->AcceptFailed(ec);
                return;
            }
            self->AcceptWorked();
            detail::SetNoDelay(socket);
            self->Track(std::make_shared<Upgrade>(std::move(socket), self->options, self->stopped))->Start();
            self->Accept();
        });
    }

private:
    // Accepting fails in bursts (descriptors run out, and the waiting connection stays in the
    // backlog, so trying again at once fails again at once): the first failure of a burst is
    // reported, each next try waits twice as long up to AcceptRetryMax, and the first accept that
    // works without a descriptor freed for it ends the burst and says what it cost.
    void AcceptFailed(const beast::error_code& ec)
    {
        if (failedAccepts++ == 0) {
            Report("Accept failed: " + ec.message() + "; trying again after growing pauses, counting the failures");
            retryDelay = options->AcceptRetry;
        } else {
            retryDelay = std::min(retryDelay * 2, options->AcceptRetryMax);
        }
        // Out of descriptors, the oldest connection that has not sent its request gives its own
        // back, so that one waiting in the backlog gets in at the next try, which comes soon.
        const bool outOfDescriptors =
            ec == boost::asio::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system;
        madeRoom = outOfDescriptors && EvictOldestWaiting(true);
        if (madeRoom) {
            ++closedForRoom;
            retryDelay = options->AcceptRetry;
        }
        retry.expires_after(retryDelay);
        retry.async_wait([self = shared_from_this()](const beast::error_code& cancelled) {
            if (!cancelled && !*self->stopped)
                self->Accept();
        });
    }

    void AcceptWorked()
    {
        if (failedAccepts > 0 && !madeRoom) {
            std::string text = "Accepting again after " + std::to_string(failedAccepts) + " failed accepts";
            if (closedForRoom == 1)
                text += ", 1 connection that had not sent its request closed to make room";
            else if (closedForRoom > 1)
                text += ", " + std::to_string(closedForRoom) + " connections that had not sent their request closed to make room";
            Report(text);
            failedAccepts = 0;
            closedForRoom = 0;
        }
        madeRoom = false;
    }

    void Report(const std::string& text) const
    {
        if (options->OnError)
            options->OnError(text);
    }

    // Keeps the connections still waiting for their request within MaxPendingUpgrades: silent
    // connections would otherwise take every descriptor until their time-outs.
    std::shared_ptr<Upgrade> Track(std::shared_ptr<Upgrade> upgrade)
    {
        std::erase_if(waiting, [](const std::weak_ptr<Upgrade>& entry) {
            const auto live = entry.lock();
            return !live || !live->Waiting();
        });
        while (!waiting.empty() && waiting.size() >= std::max<std::size_t>(options->MaxPendingUpgrades, 1))
            EvictOldestWaiting();
        waiting.push_back(upgrade);
        return upgrade;
    }
    bool EvictOldestWaiting(bool quietly = false)
    {
        while (!waiting.empty()) {
            const auto oldest = waiting.front().lock();
            waiting.pop_front();
            if (oldest && oldest->Waiting()) {
                oldest->Evict(quietly);
                return true;
            }
        }
        return false;
    }

    std::deque<std::weak_ptr<Upgrade>> waiting;
    tcp::acceptor acceptor;
    boost::asio::steady_timer retry;
    std::shared_ptr<const Options> options;
    std::chrono::milliseconds retryDelay{0};
    std::size_t failedAccepts = 0;
    std::size_t closedForRoom = 0; // in the current burst
    bool madeRoom = false;         // the last failure freed a descriptor for the next accept
    std::uint16_t port = 0;
    std::shared_ptr<bool> stopped = std::make_shared<bool>(false);
};

} // namespace

std::shared_ptr<WebSocketListener> WebSocketListener::Start(NetContext& context, Options options)
{
    auto listener = std::make_shared<Listener>(context, std::move(options));
    listener->Accept();
    return listener;
}

} // namespace Engine::Net
