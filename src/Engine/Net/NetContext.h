#pragma once
// The network's event loop, polled from the frame loop.
//
// Every socket of the client lives on one io_context that no thread of its own runs: the frame
// loop calls Poll once per frame, and the completion handlers (and the coroutines they resume)
// run inside that call, on the main thread. Tests and tools that have nothing else to do block
// for the next completion with RunOneFor instead of spinning.
//
// Points of attention:
// - Poll and RunOneFor must not be called from inside a completion handler: asio forbids running
//   a context re-entrantly. Code that may run in both places asks IsPolling first.
// - The main context is created on first use and never destroyed, so class-wide connection
//   objects can still release their sockets during static destruction at exit.
// - Name resolution runs on asio's private resolver thread; its completion is still delivered
//   through Poll on the main thread.

#include <chrono>
#include <cstddef>
#include <memory>

namespace boost::asio {
class io_context;
namespace ssl {
class context;
}
} // namespace boost::asio

namespace Engine::Net {

class NetContext {
public:
    NetContext();
    ~NetContext();
    NetContext(const NetContext&) = delete;
    NetContext& operator=(const NetContext&) = delete;

    // The context of the main thread.
    [[nodiscard]] static NetContext& Main();

    // Runs every handler that is ready, without waiting. Gives the number run.
    std::size_t Poll();
    // Waits at most `limit` for one handler and runs it, then runs whatever else is ready.
    std::size_t RunOneFor(std::chrono::milliseconds limit);
    // True while Poll or RunOneFor runs (inside a completion handler).
    [[nodiscard]] bool IsPolling() const;

    [[nodiscard]] boost::asio::io_context& Io();
    // Client TLS settings for wss and https: the system's trust store, the peer's certificate and
    // host name verified.
    [[nodiscard]] boost::asio::ssl::context& Tls();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Engine::Net
