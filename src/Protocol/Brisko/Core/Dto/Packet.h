#pragma once
// One frame received from the game server.
//
// Wire form, one WebSocket message of at most 8000 bytes:
//   [0]        event id, in the client's own numbering (its name map)
//   [1, 1+n)   the payload: JSON text in UTF-8
//   [1+n]      200 (SignEof)
// Points of attention:
// - Bytes after the first 200 are ignored. A frame with no 200 after its id, or with the 200
//   right after it, carries the empty text.
// - 200 starts the UTF-8 form of U+0200 to U+023F, so such a character in a payload would cut it:
//   senders write them as \u escapes (Frames.h).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Brisko::Core::Dto {

struct Packet {
    static constexpr std::uint8_t SignEof = 200;

    std::uint8_t EventId = 0;
    std::string Message;

    // The same frame read in place: its message views the frame's bytes (for a reader that is
    // done with it before the bytes are reused).
    struct View {
        std::uint8_t EventId = 0;
        std::string_view Message;
    };

    // An empty frame gives id 0, which the client ignores.
    [[nodiscard]] static Packet FromBytes(std::span<const std::uint8_t> bytes);
    [[nodiscard]] static View ViewBytes(std::span<const std::uint8_t> bytes);

    friend bool operator==(const Packet&, const Packet&) = default;
};

} // namespace Brisko::Core::Dto
