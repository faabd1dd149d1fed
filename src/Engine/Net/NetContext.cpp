/*
 * Wraps one asio io_context with a guard against nested runs and a TLS context built on demand.
 * Poll and RunOneFor return 0 when a handler calls them; otherwise they raise the polling count,
 * restart a stopped context and run handlers. IsPolling reads the same count.
 */
#include "Engine/Net/NetContext.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>

namespace Engine::Net {

struct NetContext::Impl {
    // One thread runs this context: the hint lets asio skip its internal locking where it can.
    boost::asio::io_context io{1};
    std::unique_ptr<boost::asio::ssl::context> tls;
    int polling = 0;
};

namespace {

// Lowers the count on the way out even when a handler's exception passes through Poll.
class PollingScope {
public:
    explicit PollingScope(int& depth) : depth(depth) { ++depth; }
    ~PollingScope() { --depth; }
    PollingScope(const PollingScope&) = delete;
    PollingScope& operator=(const PollingScope&) = delete;

private:
    int& depth;
};

} // namespace

NetContext::NetContext() : impl(std::make_unique<Impl>()) {}
NetContext::~NetContext() = default;

NetContext& NetContext::Main()
{
    // Never destroyed: see the header.
    static auto* context = new NetContext;
    return *context;
}

std::size_t NetContext::Poll()
{
    if (impl->polling > 0)
        return 0;
    PollingScope scope(impl->polling);
    // A context that ran out of work is stopped, and would run nothing more until restarted.
    if (impl->io.stopped())
        impl->io.restart();
    return impl->io.poll();
}

std::size_t NetContext::RunOneFor(std::chrono::milliseconds limit)
{
    if (impl->polling > 0)
        return 0;
    PollingScope scope(impl->polling);
    if (impl->io.stopped())
        impl->io.restart();
    std::size_t ran = impl->io.run_one_for(limit);
    if (impl->io.stopped())
        impl->io.restart();
    return ran + impl->io.poll();
}

bool NetContext::IsPolling() const { return impl->polling > 0; }

boost::asio::io_context& NetContext::Io() { return impl->io; }

boost::asio::ssl::context& NetContext::Tls()
{
    if (!impl->tls) {
        impl->tls = std::make_unique<boost::asio::ssl::context>(boost::asio::ssl::context::tls_client);
        impl->tls->set_default_verify_paths();
        // Covers the certificate chain; the host name check is added per connection, as
        // Request::Secure does.
        impl->tls->set_verify_mode(boost::asio::ssl::verify_peer);
    }
    return *impl->tls;
}

} // namespace Engine::Net
