// tankdice-server: the local game server.
//
//   tankdice-server [--port N] [--host ADDRESS] [--quiet]
//
// Listens on 127.0.0.1:5001 unless told otherwise; --port 0 picks a free port. The first line
// on standard output is "listening on ws://HOST:PORT", so a script or a test can read the port.
// Log lines go to standard error. SIGINT and SIGTERM stop it.

#include "Engine/Core/Scheduler.h"
#include "server/GameServer.h"
#include "server/ServerLoop.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>

namespace {

int Usage()
{
    std::fputs("usage: tankdice-server [--port N] [--host ADDRESS] [--quiet]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Server::ServerOptions options;
    options.Port = 5001;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            unsigned port = 0;
            auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (fault != std::errc() || end != value.data() + value.size() || port > 65535)
                return Usage();
            options.Port = static_cast<std::uint16_t>(port);
        } else if (arg == "--host" && i + 1 < argc) {
            options.Host = argv[++i];
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            return Usage();
        }
    }
    if (!quiet)
        options.Log = [](std::string_view line) { std::cerr << "server | " << line << '\n'; };

    Engine::Net::NetContext context;
    Server::GameServer server(context, options);
    try {
        server.Start();
    } catch (const std::exception& failure) {
        std::cerr << "tankdice-server: cannot listen on " << options.Host << ":" << options.Port << ": " << failure.what() << '\n';
        return 1;
    }
    std::cout << "listening on " << server.Url() << std::endl;

    boost::asio::signal_set signals(context.Io(), SIGINT, SIGTERM);
    bool stopping = false;
    signals.async_wait([&](const boost::system::error_code&, int) { stopping = true; });
    auto& scheduler = Engine::Core::Scheduler::Main();
    while (!stopping)
        Server::RunLoopOnce(context, scheduler);
    server.Stop();
    return 0;
}
