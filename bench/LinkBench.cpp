// Round trips per second of a small event through the whole link, beside two Beast WebSocket
// echoes (plain, and matched to the game server's stream settings and frame sizes), all on one
// io_context on loopback, single threaded, in the same loop as the client polls it. The ratios
// printed at the end are the link's own cost.
//
//   bench_link --benchmark_counters_tabular=true

#include "Link/Brisko/Core/WebSocketClient.h"
#include "Link/Brisko/Handlers/ListenersManager.h"
#include "Protocol/Brisko/Core/Frames.h"
#include "Engine/Core/World.h"
#include "Engine/Net/NetContext.h"
#include "server/GameServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

class AvatarEcho final : public Brisko::Handlers::Listener<std::string> {
public:
    void Config() override { Name = "e5"; }
    Engine::Core::Task<void> OnMessageReceived(std::string) override
    {
        ++received;
        co_return;
    }
    static inline long received = 0;
};

// "e5" with "Default" (the JSON text "\"Default\""): a frame of token, id, text and end mark
// out, and of id, text and end mark back; the echo below sends and answers messages of these sizes.
constexpr std::size_t PayloadBytes = sizeof("\"Default\"") - 1;
constexpr std::size_t ClientFrameBytes = Brisko::Core::TokenSize + 1 + PayloadBytes + 1;
constexpr std::size_t ServerFrameBytes = 1 + PayloadBytes + 1;
static_assert(ClientFrameBytes == 18 && ServerFrameBytes == 11);

template <class Done>
void Spin(Done&& done)
{
    auto& net = Engine::Net::NetContext::Main();
    for (long i = 0; !done(); ++i) {
        net.Poll();
        if (i > 50'000'000)
            throw std::runtime_error("no reply");
    }
}

void BM_LinkRoundTrip(benchmark::State& state)
{
    using Brisko::Core::WebSocketClient;
    Brisko::Handlers::ListenersManager::AddListeners(std::vector{Brisko::Handlers::ListenerTypeOf<AvatarEcho>()});
    Server::GameServer server(Engine::Net::NetContext::Main(), {});
    // An echo, so the figure is the link's own cost and not the catalogue's.
    server.On("e5", [](Server::Session& session, const std::string& message) { session.Send("e5", message); });
    server.Start();
    auto& client = Engine::Core::GameObject::Create("WebSocketClient").AddComponent<WebSocketClient>();
    client.Init(server.Url());
    client.StartConnect();
    Spin([&] { return client.IsReady; });

    const std::string avatar = "Default";
    for (auto _ : state) {
        const long before = AvatarEcho::received;
        client.Send("e5", avatar);
        Spin([&] { return AvatarEcho::received != before; });
    }
    state.counters["round_trips_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    WebSocketClient::Disconnect();
    Engine::Core::World::Main().Reset();
    Engine::Net::NetContext::Main().Poll();
}
BENCHMARK(BM_LinkRoundTrip)->UseRealTime();

// A Beast server that answers every message it reads, in one of two forms:
// - Plain: the bare Beast echo, as Beast's own examples set up a stream, writing back what it read.
// - Matched: set up as the game server sets up its connections (the same time-outs, so the same
//   idle timer and keep-alive pings, binary only, the same largest message), answering with a
//   reply of the size of the server's frame.
// The link must hold its own against both.
enum class EchoForm { Plain, Matched };

class EchoSession : public std::enable_shared_from_this<EchoSession> {
public:
    EchoSession(tcp::socket socket, EchoForm form) : ws(std::move(socket)), form(form) {}
    void Start()
    {
        if (form == EchoForm::Matched) {
            const Server::ConnectionLimits limits;
            websocket::stream_base::timeout timeouts;
            timeouts.handshake_timeout = limits.UpgradeTimeout;
            timeouts.idle_timeout = limits.IdleTimeout;
            timeouts.keep_alive_pings = true;
            ws.set_option(timeouts);
            ws.read_message_max(Brisko::Core::MaxBufferSize);
        }
        ws.async_accept([self = shared_from_this()](beast::error_code ec) {
            if (!ec)
                self->Read();
        });
    }

private:
    void Read()
    {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec)
                return;
            self->ws.binary(true);
            if (self->form == EchoForm::Plain) {
                self->ws.async_write(self->buffer.data(), [self](beast::error_code failure, std::size_t) {
                    self->buffer.consume(self->buffer.size());
                    if (!failure)
                        self->Read();
                });
                return;
            }
            self->buffer.consume(self->buffer.size());
            self->ws.async_write(boost::asio::buffer(ReplySize()), [self](beast::error_code failure, std::size_t) {
                if (!failure)
                    self->Read();
            });
        });
    }
    static const std::vector<std::uint8_t>& ReplySize()
    {
        static const std::vector<std::uint8_t> reply(ServerFrameBytes, 'x');
        return reply;
    }
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    EchoForm form;
};

void EchoRoundTrips(benchmark::State& state, EchoForm form)
{
    auto& io = Engine::Net::NetContext::Main().Io();
    tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    acceptor.async_accept([form](beast::error_code ec, tcp::socket socket) {
        if (ec)
            return;
        socket.set_option(tcp::no_delay(true));
        std::make_shared<EchoSession>(std::move(socket), form)->Start();
    });
    websocket::stream<beast::tcp_stream> ws(io);
    if (form == EchoForm::Plain) {
        beast::get_lowest_layer(ws).connect(acceptor.local_endpoint());
    } else {
        // Found as the link's client finds its server: through the asynchronous resolver. Its
        // thread makes the process multi-threaded, which changes what the C library's locks and
        // system calls cost, so the benchmarks run alike in any order.
        tcp::resolver resolver(io);
        std::optional<tcp::resolver::results_type> found;
        resolver.async_resolve("127.0.0.1", std::to_string(acceptor.local_endpoint().port()),
                               [&](beast::error_code ec, tcp::resolver::results_type results) {
                                   if (!ec)
                                       found = std::move(results);
                               });
        Spin([&] { return found.has_value(); });
        beast::get_lowest_layer(ws).connect(*found);
    }
    beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true));
    bool open = false;
    ws.async_handshake("127.0.0.1", "/", [&](beast::error_code ec) { open = !ec; });
    Spin([&] { return open; });
    ws.binary(true);

    const std::vector<std::uint8_t> message(ClientFrameBytes, 'x');
    beast::flat_buffer reply;
    for (auto _ : state) {
        bool back = false;
        ws.async_write(boost::asio::buffer(message), [](beast::error_code, std::size_t) {});
        ws.async_read(reply, [&](beast::error_code, std::size_t) { back = true; });
        Spin([&] { return back; });
        reply.consume(reply.size());
    }
    state.counters["round_trips_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    beast::get_lowest_layer(ws).close();
    acceptor.close();
    Engine::Net::NetContext::Main().Poll();
}

void BM_BeastEchoRoundTrip(benchmark::State& state) { EchoRoundTrips(state, EchoForm::Plain); }
BENCHMARK(BM_BeastEchoRoundTrip)->UseRealTime();

void BM_MatchedEchoRoundTrip(benchmark::State& state) { EchoRoundTrips(state, EchoForm::Matched); }
BENCHMARK(BM_MatchedEchoRoundTrip)->UseRealTime();

// The console's table, then the link's speed as a share of each echo's (the median of the
// repetitions when there are several): 1 is as fast as the echo.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.run_name.function_name].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto link = Median("BM_LinkRoundTrip");
        for (const char* echo : {"BM_BeastEchoRoundTrip", "BM_MatchedEchoRoundTrip"}) {
            const auto other = Median(echo);
            if (link && other)
                std::printf("link / %s: %.3f\n", echo, *other / *link);
        }
    }

private:
    std::optional<double> Median(const std::string& name)
    {
        auto found = seconds.find(name);
        if (found == seconds.end() || found->second.empty())
            return std::nullopt;
        auto& all = found->second;
        std::sort(all.begin(), all.end());
        const std::size_t half = all.size() / 2;
        return all.size() % 2 == 1 ? all[half] : (all[half - 1] + all[half]) / 2;
    }
    std::map<std::string, std::vector<double>> seconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
