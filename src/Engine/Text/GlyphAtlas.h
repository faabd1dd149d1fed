#pragma once
// Rasterised glyphs packed into one square coverage texture (one byte per pixel), filled on demand.
//
// The renderer uploads Pixels() whenever Version() changed since its last upload. When the atlas is
// full it starts over empty (a new version): glyphs are looked up again every frame, so the next
// draw refills it with only what is on screen.

#include "Engine/Text/Font.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine::Text {

struct AtlasGlyph {
    bool valid = false; // false for glyphs without pixels (spaces)
    int x = 0, y = 0;   // top-left in the atlas, pixels
    int width = 0, height = 0;
    int left = 0, top = 0; // bitmap offset from the pen position (top is up from the baseline)
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 1024);

    [[nodiscard]] const AtlasGlyph& Get(const Font& font, std::uint32_t glyph, int pixelSize);

    [[nodiscard]] int Size() const { return size; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    [[nodiscard]] std::uint64_t Version() const { return version; }
    // Counts the times the atlas started over; a draw list built across a reset must be rebuilt.
    [[nodiscard]] std::uint64_t Resets() const { return resets; }
    [[nodiscard]] std::size_t GlyphCount() const { return glyphs.size(); }
    void Clear();

private:
    struct Key {
        const Font* font;
        std::uint32_t glyph;
        int pixelSize;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    bool Place(int width, int height, int& x, int& y);

    int size;
    std::vector<std::uint8_t> pixels;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    std::uint64_t version = 1;
    std::uint64_t resets = 0;
};

} // namespace Engine::Text
