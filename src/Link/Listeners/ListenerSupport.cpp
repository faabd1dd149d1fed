#include "Link/Listeners/ListenerSupport.h"

namespace Listeners {

namespace {

// The UTF-8 length of a white-space character at the start of `text`, or 0.
std::size_t SpaceLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first == ' ' || (first >= 0x09 && first <= 0x0D))
        return 1;
    if (text.size() >= 2 && first == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0))
        return 2; // U+0085, U+00A0
    if (text.size() >= 3) {
        const unsigned second = byte(1);
        const unsigned third = byte(2);
        if (first == 0xE1 && second == 0x9A && third == 0x80)
            return 3; // U+1680
        if (first == 0xE2 && second == 0x80 && ((third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF))
            return 3; // U+2000..U+200A, U+2028, U+2029, U+202F
        if (first == 0xE2 && second == 0x81 && third == 0x9F)
            return 3; // U+205F
        if (first == 0xE3 && second == 0x80 && third == 0x80)
            return 3; // U+3000
    }
    return 0;
}

} // namespace

bool IsBlank(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = SpaceLength(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

} // namespace Listeners
