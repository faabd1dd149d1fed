/*
 * Builds the frames of both directions and reads those of the client. The JSON builder and
 * EscapeForFrame share AppendEscaped, so a frame and its computed size follow the same escaping.
 * The other two builders append the payload as given, so a caller with JSON has to escape it
 * first. ReadClientFrame takes off the token and leaves the rest to Packet::ViewBytes.
 */
#include "Protocol/Brisko/Core/Frames.h"

#include "Protocol/Brisko/Core/Dto/Packet.h"

#include <algorithm>
#include <utility>

namespace Brisko::Core {
namespace {

constexpr char HexDigit(unsigned value) { return "0123456789abcdef"[value & 0xF]; }

// Copies the payload unchanged; a 200 inside it would end the message early for the reader.
void AppendPayload(std::vector<std::uint8_t>& frame, std::string_view payload)
{
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(Dto::Packet::SignEof);
}

// Appends `json` escaped for a frame to `out` (a string or a byte vector).
template <class Out>
void AppendEscaped(Out& out, std::string_view json)
{
    const auto put = [&out](std::string_view text) { out.insert(out.end(), text.begin(), text.end()); };
    std::size_t plain = 0; // start of the run of bytes written as they are
    // A failed find gives npos, which is larger than any size and so ends the loop.
    for (std::size_t i = json.find(static_cast<char>(Dto::Packet::SignEof)); i < json.size();
         i = json.find(static_cast<char>(Dto::Packet::SignEof), i)) {
        put(json.substr(plain, i - plain));
        // A UTF-8 continuation byte has 10 as its top two bits; the size test comes first because
        // the 200 may be the last byte.
        const bool continued = i + 1 < json.size() && (static_cast<std::uint8_t>(json[i + 1]) & 0xC0) == 0x80;
        if (!continued) {
            put("\\ufffd");
            // Only the stray byte is skipped. The one after it is searched again, as it may be a
            // 200 itself.
            plain = ++i;
            continue;
        }
        // 0xC8 0x80..0xBF is U+0200..U+023F.
        const auto byte = static_cast<std::uint8_t>(json[i]);
        const unsigned codePoint = ((byte & 0x1Fu) << 6) | (static_cast<std::uint8_t>(json[i + 1]) & 0x3Fu);
        const char escape[] = {'\\', 'u', '0', HexDigit(codePoint >> 8), HexDigit(codePoint >> 4), HexDigit(codePoint)};
        put(std::string_view(escape, sizeof escape));
        i += 2;
        plain = i;
    }
    // Writes what follows the last escape, or the whole text when it held no 200.
    put(json.substr(std::min(plain, json.size())));
}

} // namespace

std::string EscapeForFrame(std::string_view json)
{
    std::string out;
    out.reserve(json.size());
    AppendEscaped(out, json);
    return out;
}

std::vector<std::uint8_t> BuildClientJsonFrame(const ConnectionToken& token, std::uint8_t eventId, std::string_view json)
{
    std::vector<std::uint8_t> frame;
    // The 2 is for the id and the end mark. Escapes can outgrow this reserve, since one or two
    // bytes become six; the vector then grows by itself.
    frame.reserve(TokenSize + 2 + json.size());
    frame.insert(frame.end(), token.begin(), token.end());
    frame.push_back(eventId);
    AppendEscaped(frame, json);
    frame.push_back(Dto::Packet::SignEof);
    return frame;
}

// Escapes the whole text just to measure it, so each call costs a pass and a temporary string.
std::size_t ClientJsonFrameSize(std::string_view json) { return TokenSize + 2 + EscapeForFrame(json).size(); }

std::vector<std::uint8_t> BuildClientFrame(const ConnectionToken& token, std::uint8_t eventId, std::string_view payload)
{
    std::vector<std::uint8_t> frame;
    frame.reserve(TokenSize + 2 + payload.size());
    frame.insert(frame.end(), token.begin(), token.end());
    frame.push_back(eventId);
    AppendPayload(frame, payload);
    return frame;
}

std::vector<std::uint8_t> BuildServerFrame(std::uint8_t eventId, std::string_view payload)
{
    std::vector<std::uint8_t> frame;
    frame.reserve(2 + payload.size());
    frame.push_back(eventId);
    AppendPayload(frame, payload);
    return frame;
}

std::optional<ClientFrame> ReadClientFrame(std::span<const std::uint8_t> bytes)
{
    // Eight bytes are enough: they give a token, an id and an empty message.
    if (bytes.size() < TokenSize + 1)
        return std::nullopt;
    ClientFrame frame;
    std::copy_n(bytes.begin(), TokenSize, frame.Token.begin());
    const Dto::Packet::View rest = Dto::Packet::ViewBytes(bytes.subspan(TokenSize));
    frame.EventId = rest.EventId;
    frame.Message.assign(rest.Message);
    return frame;
}

} // namespace Brisko::Core
