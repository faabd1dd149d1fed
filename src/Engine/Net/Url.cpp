/*
 * Turns address texts into a NetAddress for WebSocket and HTTP connections, or throws InputError.
 * Both public parsers hand their schemes and default ports to ParseAbsolute, which checks the
 * parts and copies what it keeps. Authority joins host and port again for headers and messages.
 */
#include "Engine/Net/Url.h"

#include "Engine/Core/Errors.h"

#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

#include <charconv>

namespace Engine::Net {
namespace {

[[noreturn]] void Refuse(const std::string& reason)
{
    throw Core::InputError(reason);
}

NetAddress ParseAbsolute(std::string_view text, std::string_view plain, std::string_view secure,
    std::uint16_t plainPort, std::uint16_t securePort)
{
    auto parsed = boost::urls::parse_absolute_uri(text);
    if (!parsed)
        Refuse("Invalid URI: the address is not an absolute URI");
    // A view into text, which must outlive it; the returned address holds copies.
    const boost::urls::url_view& url = *parsed;

    NetAddress address;
    const std::string scheme = url.scheme();
    std::string lower;
    for (char c : scheme)
        lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    if (lower == plain) {
        address.Secure = false;
        address.Port = plainPort;
    } else if (lower == secure) {
        address.Secure = true;
        address.Port = securePort;
    } else {
        Refuse("Invalid URI: the scheme must be " + std::string(plain) + " or " + std::string(secure));
    }
    if (!url.has_authority() || url.host_address().empty())
        Refuse("Invalid URI: the address names no host");
    if (url.has_userinfo())
        Refuse("Invalid URI: user information is not accepted in the address");
    address.Host = url.host_address();
    if (url.has_port()) {
        const std::string_view port = url.port();
        unsigned value = 0;
        auto [end, fault] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The value must fit the range: 8080 passes, while 0, 65536 and an empty port after the
        // colon are refused.
        if (port.empty() || fault != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
            Refuse("Invalid URI: the port is not a number from 1 to 65535");
        address.Port = static_cast<std::uint16_t>(value);
    }
    // A request needs a path, so host?x=1 gives the target /?x=1. The text stays percent-encoded.
    address.Target = url.encoded_path().empty() ? std::string("/") : std::string(url.encoded_path());
    if (url.has_query())
        address.Target += "?" + std::string(url.encoded_query());
    return address;
}

} // namespace

std::string NetAddress::Authority() const
{
    // Host is kept without brackets, so they are put back here: ::1 with port 8080 gives
    // [::1]:8080.
    const bool ipv6 = Host.find(':') != std::string::npos;
    return (ipv6 ? "[" + Host + "]" : Host) + ":" + std::to_string(Port);
}

NetAddress ParseWebSocketUrl(std::string_view text)
{
    return ParseAbsolute(text, "ws", "wss", 80, 443);
}

NetAddress ParseHttpUrl(std::string_view text)
{
    if (text.find("://") == std::string_view::npos) {
        // Kept in a variable so that the text lives through the parsing. A bare host:8080/a is
        // read as http on port 8080.
        const std::string withScheme = "http://" + std::string(text);
        return ParseAbsolute(withScheme, "http", "https", 80, 443);
    }
    return ParseAbsolute(text, "http", "https", 80, 443);
}

} // namespace Engine::Net
