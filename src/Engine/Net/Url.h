#pragma once
// Network addresses given as absolute URIs: ws and wss for the game server, http and https for
// the address lookup and picture downloads.

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Net {

struct NetAddress {
    bool Secure = false;     // wss or https
    std::string Host;        // name or address, IPv6 without brackets
    std::uint16_t Port = 0;  // the scheme's default when the URI names none
    std::string Target = "/"; // path and query, as sent in the request line

    // "host:port" (IPv6 in brackets): for the Host header and for failure texts. Holds no path or
    // query, which may carry secrets.
    [[nodiscard]] std::string Authority() const;
};

// Addresses come from settings, the environment and the server, so they are outside input: a text
// that is not such an address throws Engine::Core::InputError, whose text says why ("Invalid URI:
// ...") without repeating the address.

// An absolute ws:// or wss:// URI with a host and no fragment.
[[nodiscard]] NetAddress ParseWebSocketUrl(std::string_view text);

// An absolute http:// or https:// URI; a text without "://" is read as http (the lookup address
// is configured as "host:port").
[[nodiscard]] NetAddress ParseHttpUrl(std::string_view text);

} // namespace Engine::Net
