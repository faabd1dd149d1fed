#include "Protocol/Brisko/Core/Frames.h"

#include "Protocol/Brisko/Core/Dto/Packet.h"

#include <algorithm>

namespace Brisko::Core {
namespace {

constexpr char HexDigit(unsigned value) { return "0123456789abcdef"[value & 0xF]; }

void AppendPayload(std::vector<std::uint8_t>& frame, std::string_view payload)
{
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(Dto::Packet::SignEof);
}

} // namespace

std::string EscapeForFrame(std::string_view json)
{
    if (json.find(static_cast<char>(Dto::Packet::SignEof)) == std::string_view::npos)
        return std::string(json);
    std::string out;
    out.reserve(json.size() + 16);
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(json[i]);
        if (byte != Dto::Packet::SignEof) {
            out.push_back(json[i]);
            continue;
        }
        const bool continued = i + 1 < json.size() && (static_cast<std::uint8_t>(json[i + 1]) & 0xC0) == 0x80;
        if (!continued) {
            out += "\\ufffd";
            continue;
        }
        // 0xC8 0x80..0xBF is U+0200..U+023F.
        const unsigned codePoint = ((byte & 0x1Fu) << 6) | (static_cast<std::uint8_t>(json[i + 1]) & 0x3Fu);
        out += "\\u0";
        out.push_back(HexDigit(codePoint >> 8));
        out.push_back(HexDigit(codePoint >> 4));
        out.push_back(HexDigit(codePoint));
        ++i;
    }
    return out;
}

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
    if (bytes.size() < TokenSize + 1)
        return std::nullopt;
    ClientFrame frame;
    std::copy_n(bytes.begin(), TokenSize, frame.Token.begin());
    const Dto::Packet rest = Dto::Packet::FromBytes(bytes.subspan(TokenSize));
    frame.EventId = rest.EventId;
    frame.Message = rest.Message;
    return frame;
}

} // namespace Brisko::Core
