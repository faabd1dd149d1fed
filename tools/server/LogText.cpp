/*
 * Walks arbitrary bytes front to back and builds one printable line from them. Decode reports the
 * code point and length at the current position, and LogText either copies those bytes unchanged
 * or writes an escape. A byte that starts no well-formed sequence is escaped alone, so reading
 * resumes at the very next byte.
 */
#include "server/LogText.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace Server {

namespace {

// The code point of the UTF-8 sequence at the front of `text` and its length; length 0 when the
// bytes there are no well-formed sequence.
std::pair<char32_t, std::size_t> Decode(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // `text` must not be empty; LogText calls this only while bytes remain.
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    // The lead byte's marker, the bits it carries and the least point its length may hold.
    struct Form {
        unsigned char Mask, Marker;
        std::size_t Length;
        char32_t Least;
    };
    // At most one form matches a lead byte. A stray continuation byte such as 0x80 matches none
    // and is refused.
    static constexpr std::array<Form, 3> forms = {{{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}}};
    const Form* form = nullptr;
    for (const Form& candidate : forms)
        if ((lead & candidate.Mask) == candidate.Marker)
            form = &candidate;
    if (form == nullptr)
        return {0, 0};
    const std::size_t length = form->Length;
    const char32_t least = form->Least;
    char32_t point = lead & static_cast<unsigned char>(~form->Mask);
    if (text.size() < length)
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {0, 0};
        // Each continuation byte adds six bits: D8 B3 gives 0x18, then 0x18 << 6 | 0x33 = 0x633.
        point = (point << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and points past Unicode are not UTF-8.
    if (point < least || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        return {0, 0};
    return {point, length};
}

bool Reorders(char32_t point)
{
    return point == 0x2028 || point == 0x2029 || (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

std::string Hex(const char* format, unsigned value)
{
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), format, value);
    return text.data();
}

} // namespace

std::string LogText(std::string_view line)
{
    std::string out;
    out.reserve(line.size());
    std::size_t points = 0;
    std::size_t at = 0;
    while (at < line.size()) {
        // Tested before decoding, so a line of exactly MaxLogLine points gets no cut mark. An
        // ill-formed byte counts as one point, and escapes can make the output longer than the
        // limit.
        if (points == MaxLogLine) {
            out += "... (" + std::to_string(line.size() - at) + " more bytes)";
            break;
        }
        ++points;
        const auto [point, length] = Decode(line.substr(at));
        if (length == 0) {
            // The cast keeps a negative char from being sign-extended into eight hex digits.
            out += Hex("\\x%02X", static_cast<unsigned char>(line[at]));
            ++at;
            continue;
        }
        if (point == '\n')
            out += "\\n";
        else if (point == '\r')
            out += "\\r";
        else if (point == '\t')
            out += "\\t";
        else if (point == '\\')
            out += "\\\\";
        else if (point < 0x20 || point == 0x7F)
            out += Hex("\\x%02X", static_cast<unsigned>(point));
        else if ((point >= 0x80 && point <= 0x9F) || Reorders(point))
            out += Hex("\\u{%04X}", static_cast<unsigned>(point));
        else
            out.append(line.substr(at, length));
        at += length;
    }
    return out;
}

} // namespace Server
