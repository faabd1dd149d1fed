#pragma once
// Lays out a text the way a Persian reader expects: FriBidi finds the bidirectional levels of each
// paragraph, lines are broken in logical order, each line's runs are put in visual order and shaped
// with HarfBuzz (joining, ligatures, mirrored brackets), falling back to the next face of the
// collection for characters the first one lacks.
//
// Everything here is measurement: no pixels are produced, so headless runs lay text out exactly as
// the window does. Glyph positions are in pixels of the requested size, x from the left edge of the
// line, glyphs in visual (left-to-right) order.

#include "Engine/Text/Font.h"
#include "Engine/Text/Utf8.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::Text {

struct TextStyle {
    float Size = 16; // pixels
    FontWeight Weight = FontWeight::Regular;
    TextDirection Direction = TextDirection::Auto; // paragraph direction; Auto takes the first strong letter
    bool RichText = false;                         // honour <size=N> tags (client texts only)
    float MaxWidth = 0;                            // wrap width in pixels; 0 keeps each paragraph on one line
    float LineSpacing = 1.0f;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct ShapedGlyph {
    const Font* font = nullptr;
    std::uint32_t glyph = 0;
    float x = 0;       // pen position on the line
    float offsetX = 0; // shaping offsets (marks), y up from the baseline
    float offsetY = 0;
    float advance = 0;
    float size = 0;    // pixel size this glyph was shaped at
    std::uint32_t cluster = 0; // index of its first code point in ShapedText::text
    bool rightToLeft = false;
};

struct ShapedLine {
    std::vector<ShapedGlyph> glyphs;
    float width = 0;
    float ascent = 0;  // above the baseline, positive
    float descent = 0; // below the baseline, positive
    float height = 0;  // distance to the next line
    float top = 0;     // y of the line's top within the text block
    std::uint32_t begin = 0; // logical code point range
    std::uint32_t end = 0;
    bool rightToLeft = false; // paragraph direction

    [[nodiscard]] float Baseline() const { return top + ascent; }
    // x of a caret standing before the code point `index` (logical order).
    [[nodiscard]] float CaretX(std::uint32_t index) const;
    // Logical index of the caret position nearest to x.
    [[nodiscard]] std::uint32_t IndexAt(float x) const;
};

struct ShapedText {
    std::u32string text; // what was laid out (tags removed)
    std::vector<ShapedLine> lines;
    float width = 0;
    float height = 0;
    bool rightToLeft = false; // direction of the first paragraph

    // The code points of the glyphs in visual order, for tests and debugging.
    [[nodiscard]] std::vector<std::uint32_t> VisualClusters() const;
};

class TextShaper {
public:
    explicit TextShaper(const FontCollection& fonts, std::size_t cacheCapacity = 1024);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Cached by text and style; the reference stays valid until the next call.
    [[nodiscard]] const ShapedText& Shape(std::string_view utf8, const TextStyle& style);
    [[nodiscard]] ShapedText ShapeUncached(std::string_view utf8, const TextStyle& style) const;

    void ClearCache();
    [[nodiscard]] std::size_t CacheSize() const { return cache.size(); }
    [[nodiscard]] const FontCollection& Fonts() const { return fonts; }

    // The collection and shaper of the process, loaded with the default fonts on first use.
    [[nodiscard]] static TextShaper& Shared();

private:
    struct Key {
        std::string text;
        TextStyle style;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        ShapedText shaped;
        std::list<Key>::iterator order;
    };

    const FontCollection& fonts;
    std::size_t capacity;
    std::list<Key> recency; // most recent first
    std::unordered_map<Key, Entry, KeyHash> cache;
};

} // namespace Engine::Text
