#pragma once
// Where the game server is: the two addresses the connection controller of the start-up scene is
// given, and whether plain ws and http may leave this machine. The built-in values point at the
// local game server; the environment overrides them, and the command line overrides both:
//
//   TANKDICE_SERVER_URL=<ws or wss address>          --server-url <address>   (or --server-url=...)
//   TANKDICE_LOOKUP_URL=<http(s) address or host:port> --lookup-url <address>
//   TANKDICE_ALLOW_INSECURE=1                          --allow-insecure
//
// The lookup address answers an HTTP GET with a replacement WebSocket address, used once when the
// first address cannot be reached.

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ConnectionSettings {
    std::string ServerUrl;
    std::string LookupUrl;
    bool AllowInsecureRemote = false;

    // The built-in values.
    [[nodiscard]] static ConnectionSettings Local();
    // The built-in values, then the environment, then the arguments (argv without the program
    // name). Arguments it does not know are left alone for the rest of the app.
    [[nodiscard]] static ConnectionSettings Load(std::span<const char* const> arguments);
    // Applies the environment variables above that are set and not empty.
    void ReadEnvironment();
    // Applies the options above found among the arguments; an option without its value is ignored
    // with a warning.
    void ReadArguments(std::span<const char* const> arguments);

    // What the start-up scene uses; the app sets it once at start.
    [[nodiscard]] static ConnectionSettings& Current();
};
