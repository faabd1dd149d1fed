#pragma once
// The frame codec of both directions, shared by the client and the local game server.
//
// Client to server, one binary WebSocket message:
//   [0, 7)      the connection token
//   [7]         event id, in the server's numbering (its name map)
//   [8, 8+n)    the payload's JSON text in UTF-8
//   [8+n]       200
// Server to client: see Dto/Packet.h (no token). Both are at most MaxBufferSize bytes.
//
// Points of attention:
// - The payload never contains the byte 200: JSON text is passed through EscapeForFrame, which
//   writes U+0200 to U+023F (whose UTF-8 form begins with 200) as \u escapes. A stray 200 that
//   starts no such character is written as \ufffd.
// - Readers stop at the first 200 and ignore what follows.

#include "Protocol/Brisko/Core/Dto/Packet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brisko::Core {

inline constexpr std::size_t TokenSize = 7;
using ConnectionToken = std::array<std::uint8_t, TokenSize>;

// The largest frame in bytes, both for sending and for the receive buffer.
inline constexpr int MaxBufferSize = 8000;

// The ids both sides reserve before their name maps are exchanged.
struct EventIdConstants {
    static constexpr std::uint8_t NoneEventId = 0;
    static constexpr std::uint8_t JoinEventId = 1;
    static constexpr std::uint8_t AlreadyUsedEventId = 2;
    static constexpr std::uint8_t ListenerNameMapEventId = 3;
};

// JSON text made safe for a frame. Only string contents can hold the affected bytes, and the
// escapes keep the JSON value the same.
[[nodiscard]] std::string EscapeForFrame(std::string_view json);

[[nodiscard]] std::vector<std::uint8_t> BuildClientFrame(const ConnectionToken& token, std::uint8_t eventId, std::string_view payload);
// BuildClientFrame(token, eventId, EscapeForFrame(json)), with the text copied once: straight into
// the frame.
[[nodiscard]] std::vector<std::uint8_t> BuildClientJsonFrame(const ConnectionToken& token, std::uint8_t eventId,
                                                             std::string_view json);
// The length of the frame BuildClientJsonFrame makes of `json`, whatever the token and id.
[[nodiscard]] std::size_t ClientJsonFrameSize(std::string_view json);
[[nodiscard]] std::vector<std::uint8_t> BuildServerFrame(std::uint8_t eventId, std::string_view payload);

struct ClientFrame {
    ConnectionToken Token{};
    std::uint8_t EventId = 0;
    std::string Message;
};

// A frame as the server receives it; none when it is too short to hold a token and an id.
[[nodiscard]] std::optional<ClientFrame> ReadClientFrame(std::span<const std::uint8_t> bytes);

} // namespace Brisko::Core
