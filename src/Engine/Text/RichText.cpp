/*
 * Turns UTF-8 with size tags into plain code points and a parallel list of sizes. ParseSizeTags
 * walks the decoded text once with a stack of sizes: OpenTag recognises an opening tag and its
 * size is pushed, a closing tag pops, and other characters are copied with the size on top of the
 * stack.
 */
#include "Engine/Text/RichText.h"

#include "Engine/Text/Utf8.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace Engine::Text {

namespace {

// Parses "<size=N>" or "<size=N%>" at `at`; gives the tag's length and its size.
std::optional<std::pair<std::size_t, float>> OpenTag(std::u32string_view text, std::size_t at, float current)
{
    constexpr std::u32string_view prefix = U"<size=";
    if (text.substr(at, prefix.size()) != prefix)
        return std::nullopt;
    const std::size_t close = text.find(U'>', at + prefix.size());
    // The prefix takes 6 of these 16 characters, which leaves at most 10 for the value.
    if (close == std::u32string_view::npos || close - at > 16)
        return std::nullopt;
    std::string value;
    for (std::size_t i = at + prefix.size(); i < close; ++i) {
        if (text[i] > 0x7F)
            return std::nullopt;
        value.push_back(static_cast<char>(text[i]));
    }
    const bool percent = !value.empty() && value.back() == '%';
    if (percent)
        value.pop_back();
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must fill the whole value, so "12px" is refused and stays visible as text.
    if (error != std::errc() || end != value.data() + value.size() || value.empty())
        return std::nullopt;
    // Percentages compound when nested: 150% inside 20 gives 30, and 50% inside that gives 15.
    const float size = percent ? current * number / 100.0f : number;
    return std::pair{close - at + 1, std::clamp(size, 1.0f, 1000.0f)};
}

} // namespace

StyledText ParseSizeTags(std::string_view utf8, float baseSize)
{
    const std::u32string source = DecodeUtf8(utf8);
    constexpr std::u32string_view closeTag = U"</size>";
    StyledText out;
    // The base size at the bottom is not popped, so stack.back() stays valid after stray closing
    // tags.
    std::vector<float> stack{baseSize};
    for (std::size_t i = 0; i < source.size();) {
        if (source[i] == U'<') {
            if (auto open = OpenTag(source, i, stack.back())) {
                stack.push_back(open->second);
                i += open->first;
                continue;
            }
            if (std::u32string_view(source).substr(i, closeTag.size()) == closeTag) {
                if (stack.size() > 1)
                    stack.pop_back();
                i += closeTag.size();
                continue;
            }
        }
        out.text.push_back(source[i]);
        out.sizes.push_back(stack.back());
        ++i;
    }
    return out;
}

} // namespace Engine::Text
