// tankdice-server: the local game server.
//
//   tankdice-server [--port N] [--host ADDRESS] [--quiet] [bounds...]
//
// Listens on 127.0.0.1:5001 unless told otherwise; --port 0 picks a free port. The first line
// on standard output is "listening on ws://HOST:PORT", so a script or a test can read the port.
// Log lines go to standard error. SIGINT and SIGTERM stop it.
//
// The bounds that keep one client from taking the server down are options too (Bounds below):
// their defaults are far beyond what a phone on a slow network meets, and `--help` lists them.

#include "Engine/Core/Scheduler.h"
#include "server/GameServer.h"
#include "server/ServerLoop.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <functional>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// A numeric option: its name, what it bounds, its unit, its range, and where it goes.
struct Bound {
    // Compared with the whole argument, so it includes the leading dashes.
    const char* Name;
    const char* Meaning;
    // Both limits are inclusive and in the unit the user types, not the stored one. They are
    // checked before Set runs, which keeps its casts to integer types in range.
    double Least;
    double Most;
    // Refuses fractions, which the integer casts in Set would otherwise cut off silently.
    bool Whole;
    // Set converts from the user's unit to the stored one and Get converts back. The two must
    // mirror each other, or the usage text shows a default that would not give the same setting
    // when typed.
    std::function<void(Server::ServerOptions&, double)> Set;
    std::function<double(const Server::ServerOptions&)> Get;
};

// Rounds to the nearest millisecond, so a product that floating point leaves just under a whole
// number does not lose one: 0.1 s gives 100 ms.
std::chrono::milliseconds Milliseconds(double seconds) { return std::chrono::milliseconds(std::llround(seconds * 1000)); }
double Seconds(std::chrono::milliseconds duration) { return static_cast<double>(duration.count()) / 1000; }

const std::array<Bound, 12>& Bounds()
{
    using O = Server::ServerOptions;
    // The array size must match the rows. A surplus entry would have a null Name, which the
    // comparison in main cannot take. Units differ by row: 16 for the send queue is stored as
    // 16384 bytes, and 1.5 for the code window as 90 seconds.
    static const std::array<Bound, 12> bounds = {{
        {"--max-sessions", "sessions open at once", 1, 1e6, true,
         [](O& o, double v) { o.Connections.MaxSessions = static_cast<std::size_t>(v); },
         [](const O& o) { return static_cast<double>(o.Connections.MaxSessions); }},
        {"--max-pending-upgrades", "connections still sending their HTTP upgrade", 1, 1e6, true,
         [](O& o, double v) { o.Connections.MaxPendingUpgrades = static_cast<std::size_t>(v); },
         [](const O& o) { return static_cast<double>(o.Connections.MaxPendingUpgrades); }},
        {"--upgrade-timeout", "seconds for the HTTP upgrade and a closing handshake", 0.1, 3600, false,
         [](O& o, double v) { o.Connections.UpgradeTimeout = Milliseconds(v); },
         [](const O& o) { return Seconds(o.Connections.UpgradeTimeout); }},
        {"--handshake-timeout", "seconds from the upgrade to the client's name map", 0.1, 3600, false,
         [](O& o, double v) { o.Connections.HandshakeSeconds = v; }, [](const O& o) { return o.Connections.HandshakeSeconds; }},
        {"--idle-timeout", "seconds of silence that end a connection, a ping at half; 0: never", 0, 86400, false,
         [](O& o, double v) { o.Connections.IdleTimeout = Milliseconds(v); },
         [](const O& o) { return Seconds(o.Connections.IdleTimeout); }},
        {"--send-queue-kib", "KiB of replies waiting for a client before it is disconnected", 16, 1 << 20, true,
         [](O& o, double v) { o.Connections.SendQueueBytes = static_cast<std::size_t>(v) * 1024; },
         [](const O& o) { return static_cast<double>(o.Connections.SendQueueBytes / 1024); }},
        {"--drop-lines-per-minute", "log lines of one connection's dropped frames per minute", 0, 1e6, true,
         [](O& o, double v) { o.Connections.DropLinesPerMinute = static_cast<int>(v); },
         [](const O& o) { return static_cast<double>(o.Connections.DropLinesPerMinute); }},
        {"--code-attempts", "wrong phone codes per number and window", 1, 1000, true,
         [](O& o, double v) { o.Catalogue.CodeAttempts = static_cast<int>(v); },
         [](const O& o) { return static_cast<double>(o.Catalogue.CodeAttempts); }},
        {"--codes-per-number", "new phone codes per number and window", 1, 1000, true,
         [](O& o, double v) { o.Catalogue.CodesPerNumber = static_cast<int>(v); },
         [](const O& o) { return static_cast<double>(o.Catalogue.CodesPerNumber); }},
        {"--codes-per-connection", "new phone codes per connection and window", 1, 1000, true,
         [](O& o, double v) { o.Catalogue.CodesPerConnection = static_cast<int>(v); },
         [](const O& o) { return static_cast<double>(o.Catalogue.CodesPerConnection); }},
        {"--code-window-minutes", "the window of the three phone-code counts", 1, 100000, false,
         [](O& o, double v) { o.Catalogue.CodeWindowSeconds = v * 60; },
         [](const O& o) { return o.Catalogue.CodeWindowSeconds / 60; }},
        {"--tokens-per-account", "login tokens kept per account, the oldest dropped", 1, 1000, true,
         [](O& o, double v) { o.Catalogue.TokensPerAccount = static_cast<std::size_t>(v); },
         [](const O& o) { return static_cast<double>(o.Catalogue.TokensPerAccount); }},
    }};
    return bounds;
}

// Returns the exit code for main: help that was asked for goes to standard output with 0, a bad
// command line to standard error with 2.
int Usage(bool asked)
{
    std::FILE* out = asked ? stdout : stderr;
    std::fputs("usage: tankdice-server [--port N] [--host ADDRESS] [--quiet] [--splash PNG | --no-splash] [--skip-tutorial] [bounds...]\n"
               "  --splash PNG  the splash picture the login reply names, served over HTTP (default: the built one)\n"
               "  --skip-tutorial  new accounts start with the tutorial done\n"
               "bounds (default):\n",
               out);
    // Fresh options, so the values shown are the built-in defaults even when earlier arguments
    // have changed some.
    const Server::ServerOptions defaults;
    for (const Bound& bound : Bounds())
        std::fprintf(out, "  %-24s %s (%g)\n", bound.Name, bound.Meaning, bound.Get(defaults));
    return asked ? 0 : 2;
}

bool ReadNumber(std::string_view text, const Bound& bound, double& value)
{
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "5x" fails. from_chars also accepts "inf" and
    // "nan", hence the finite check. A whole bound looks at the value and not the spelling: "1e3"
    // passes as 1000, "2.5" does not.
    return fault == std::errc() && end == text.data() + text.size() && std::isfinite(value) && value >= bound.Least &&
           value <= bound.Most && (!bound.Whole || value == std::floor(value));
}

} // namespace

int main(int argc, char** argv)
{
    Server::ServerOptions options;
    options.Port = 5001;
    bool quiet = false;
    bool skipTutorial = false;
#ifdef TANKDICE_SPLASH_PNG
    // The build may supply a default picture; without one, no splash is set up unless --splash
    // names a file.
    std::string splashFile = TANKDICE_SPLASH_PNG;
#else
    std::string splashFile;
#endif
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto bound = std::find_if(Bounds().begin(), Bounds().end(), [&](const Bound& b) { return arg == b.Name; });
        // A bound given as the last argument has no value; it matches no later branch either and
        // ends in the usage text with code 2.
        if (bound != Bounds().end() && i + 1 < argc) {
            double value = 0;
            if (!ReadNumber(argv[++i], *bound, value))
                return Usage(false);
            bound->Set(options, value);
        } else if (arg == "--port" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            // Parsed wider than the port type so that 65536 is seen and refused; narrowed first,
            // it would wrap to 0 and pick a free port. The unsigned parse also refuses a minus
            // sign.
            unsigned port = 0;
            auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (fault != std::errc() || end != value.data() + value.size() || port > 65535)
                return Usage(false);
            options.Port = static_cast<std::uint16_t>(port);
        } else if (arg == "--host" && i + 1 < argc) {
            options.Host = argv[++i];
        } else if (arg == "--splash" && i + 1 < argc) {
            splashFile = argv[++i];
        } else if (arg == "--no-splash") {
            splashFile.clear();
        } else if (arg == "--skip-tutorial") {
            skipTutorial = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            // Arguments are handled in order, so --help is answered only if nothing before it was
            // refused.
            return Usage(arg == "--help");
        }
    }
    // Decided after the loop, so --quiet works at any position.
    if (!quiet)
        options.Log = [](std::string_view line) { std::cerr << "server | " << line << '\n'; };

    // Declared before the server, so it is destroyed after it on every way out of main.
    Engine::Net::NetContext context;
    Server::GameServer server(context, options);
    try {
        server.Start();
    } catch (const std::exception& failure) {
        std::cerr << "tankdice-server: cannot listen on " << options.Host << ":" << options.Port << ": " << failure.what() << '\n';
        return 1;
    }
    // Printed only once Start has succeeded, and endl flushes it, so a script reading through a
    // pipe gets the line right away.
    std::cout << "listening on " << server.Url() << std::endl;
    server.GetStore().Catalogue.NewAccountsSkipTutorial = skipTutorial;
    // The login reply names the splash picture; its address is this server's own.
    if (!splashFile.empty()) {
        std::ifstream file(splashFile, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration. A file that
        // cannot be opened reads as empty, so it gets the same message as an empty one, and the
        // server carries on without a splash picture.
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.empty()) {
            std::cerr << "tankdice-server: no splash picture at " << splashFile << '\n';
        } else {
            constexpr const char* path = "/pictures/splash-nowruz.png";
            server.Options().Files[path] = std::move(bytes);
            auto& splash = server.GetStore().Catalogue.Splash;
            // Takes the port from the server, not the options: with --port 0 the options still
            // hold 0, while clients need the port actually bound.
            splash.ImageUrl = "http://" + options.Host + ":" + std::to_string(server.Port()) + path;
        }
    }

    // The signals are delivered through the same io_context the loop waits on, so one arriving
    // during a network wait ends that wait instead of sitting out the rest of it.
    boost::asio::signal_set signals(context.Io(), SIGINT, SIGTERM);
    bool stopping = false;
    // A single wait is enough, as the flag is never cleared. The handler refers to the local flag,
    // which therefore has to outlive the loop.
    signals.async_wait([&](const boost::system::error_code&, int) { stopping = true; });
    auto& scheduler = Engine::Core::Scheduler::Main();
    // The flag is read between turns, so the turn that receives the signal still runs its due
    // timers and deferred work before the server stops.
    while (!stopping)
        Server::RunLoopOnce(context, scheduler);
    server.Stop();
    return 0;
}
