/*
 * Converts between UTF-8 and code points, steps through UTF-8 by code point, and finds the
 * direction of a text. Reading goes through DecodeOne, so decoding, counting and stepping forward
 * agree on where a code point ends, even in malformed input. Writing goes through AppendUtf8.
 */
#include "Engine/Text/Utf8.h"

#include <fribidi.h>

namespace Engine::Text {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one code point at `i`, advancing `i`; malformed input gives U+FFFD and skips one byte.
char32_t DecodeOne(std::string_view text, std::size_t& i)
{
    // The caller must make sure that i is inside the text. Each path moves i forward by at least
    // one byte, which the loops below rely on to finish.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // The smallest value this length may encode. C0 80 would decode to 0, which is below 0x80, so
    // the overlong form is refused.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        ++i;
        return Replacement;
    }
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return Replacement;
    }
    for (int k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        // Only the lead is skipped, so the byte that broke the sequence is read again as a
        // possible lead.
        if (!IsContinuation(byte)) {
            ++i;
            return Replacement;
        }
        // C3 A9 gives 3 shifted left by 6 plus 0x29, which is 0xE9.
        value = (value << 6) | (byte & 0x3Fu);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += static_cast<std::size_t>(length);
    return value;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    // A code point takes at least one byte, so this is enough room for the whole result.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out.push_back(DecodeOne(text, i));
    return out;
}

void AppendUtf8(std::string& out, char32_t c)
{
    // Surrogates and values past the Unicode range have no valid UTF-8 form, so U+FFFD is written
    // in their place.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = Replacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

std::size_t NextCodePoint(std::string_view text, std::size_t offset)
{
    if (offset >= text.size())
        return text.size();
    DecodeOne(text, offset);
    return offset;
}

std::size_t PreviousCodePoint(std::string_view text, std::size_t offset)
{
    if (offset > text.size())
        offset = text.size();
    if (offset == 0)
        return 0;
    // Step back over continuation bytes (at most three), then check that the sequence found really
    // ends at `offset`; a stray continuation byte counts as one code point of its own.
    std::size_t start = offset - 1;
    for (int k = 0; k < 3 && start > 0 && IsContinuation(static_cast<unsigned char>(text[start])); ++k)
        --start;
    // For "a" followed by a stray 0x80 and offset 2, start reaches 0, but decoding there ends at
    // 1. The answer is therefore 1, the stray byte alone.
    std::size_t probe = start;
    DecodeOne(text, probe);
    return probe == offset ? start : offset - 1;
}

std::size_t CodePointCount(std::string_view text)
{
    std::size_t count = 0;
    // A malformed byte counts as one, which matches the length of DecodeUtf8's result.
    for (std::size_t i = 0; i < text.size(); ++count)
        DecodeOne(text, i);
    return count;
}

std::size_t ByteOffsetOfCodePoint(std::string_view text, std::size_t index)
{
    std::size_t i = 0;
    // An index beyond the last code point gives the size of the text.
    for (std::size_t n = 0; n < index && i < text.size(); ++n)
        DecodeOne(text, i);
    return i;
}

TextDirection DetectDirection(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = DecodeOne(text, i);
        const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
        // The first letter decides. Digits and punctuation are passed over, so "123" alone gives
        // Auto.
        if (FRIBIDI_IS_LETTER(type) && FRIBIDI_IS_RTL(type))
            return TextDirection::RightToLeft;
        if (FRIBIDI_IS_LETTER(type))
            return TextDirection::LeftToRight;
    }
    return TextDirection::Auto;
}

} // namespace Engine::Text
