#pragma once
// A loopback port that accepts every connection and then says nothing: no WebSocket upgrade, no
// HTTP reply. It runs on the app's network context, so it is served wherever the network is polled.

#include "Engine/Net/NetContext.h"

#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

class SilentServer {
public:
    SilentServer() : acceptor(Engine::Net::NetContext::Main().Io(), {boost::asio::ip::make_address("127.0.0.1"), 0})
    {
        AcceptNext();
    }
    ~SilentServer()
    {
        boost::system::error_code ignored;
        acceptor.close(ignored);
        for (auto& socket : accepted)
            socket->close(ignored);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    [[nodiscard]] std::uint16_t Port() const { return acceptor.local_endpoint().port(); }
    [[nodiscard]] std::string Authority() const { return "127.0.0.1:" + std::to_string(Port()); }
    // Connections taken so far.
    [[nodiscard]] std::size_t Accepted() const { return accepted.size(); }

private:
    void AcceptNext()
    {
        auto socket = std::make_shared<boost::asio::ip::tcp::socket>(acceptor.get_executor());
        acceptor.async_accept(*socket, [this, socket](const boost::system::error_code& error) {
            if (error)
                return;
            accepted.push_back(socket);
            AcceptNext();
        });
    }

    boost::asio::ip::tcp::acceptor acceptor;
    std::vector<std::shared_ptr<boost::asio::ip::tcp::socket>> accepted;
};

} // namespace Testing
