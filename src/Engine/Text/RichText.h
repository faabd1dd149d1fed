#pragma once
// The one markup tag of the client's own texts: <size=N> ... </size>, N in pixels or N% of the
// surrounding size. Only texts the client writes itself are parsed; texts from the server or from
// players are shown as typed (a label's RichText flag is off for them), so nobody can resize the
// screen with a chat message.

#include <string_view>
#include <string>
#include <vector>

namespace Engine::Text {

struct StyledText {
    std::u32string text;      // the tags removed
    std::vector<float> sizes; // one per code point of text
};

// Unknown or malformed tags stay in the text as they were written; an unclosed <size> lasts to the
// end; a stray </size> is dropped. Sizes are clamped to 1..1000 pixels.
[[nodiscard]] StyledText ParseSizeTags(std::string_view utf8, float baseSize);

} // namespace Engine::Text
