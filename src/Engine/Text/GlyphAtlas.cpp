/*
 * Rasterises glyphs on first request and packs them into one square byte texture, left to right in
 * rows called shelves. Get looks in the map first; on a miss it rasterises, asks Place for a spot,
 * copies the coverage rows in and stores the entry. When Place finds no room, Get calls Clear and
 * tries once more on the empty texture. That drops the stored entries, so a reference returned by
 * an earlier Get is no longer valid after a reset.
 */
#include "Engine/Text/GlyphAtlas.h"

#include <algorithm>
#include <functional>

namespace Engine::Text {

namespace {
constexpr int Padding = 1; // keeps linear filtering from bleeding between neighbours
constexpr int MaximumPixelSize = 512;
} // namespace

GlyphAtlas::GlyphAtlas(int atlasSize) : size(std::max(atlasSize, 64))
{
    pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
}

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const
{
    return std::hash<const void*>{}(key.font) ^ (std::hash<std::uint32_t>{}(key.glyph) * 31u) ^
           (std::hash<int>{}(key.pixelSize) << 20);
}

void GlyphAtlas::Clear()
{
    // The gaps between glyphs are not written by Get, so they are zero only because the whole
    // texture is wiped here.
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{0});
    glyphs.clear();
    shelfX = shelfY = shelfHeight = 0;
    ++version;
    ++resets;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y)
{
    if (width + Padding > size || height + Padding > size)
        return false;
    // With size 64, shelfX 50 and width 20 the sum is 71, so a new shelf starts below the tallest
    // glyph of the current one.
    if (shelfX + width + Padding > size) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + height + Padding > size)
        return false;
    x = shelfX;
    y = shelfY;
    shelfX += width + Padding;
    shelfHeight = std::max(shelfHeight, height + Padding);
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, std::uint32_t glyph, int pixelSize)
{
    // Clamping before the key is built lets sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, MaximumPixelSize);
    const Key key{&font, glyph, pixelSize};
    if (auto it = glyphs.find(key); it != glyphs.end())
        return it->second;

    const GlyphBitmap bitmap = font.Rasterize(glyph, pixelSize);
    AtlasGlyph entry;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    entry.left = bitmap.left;
    entry.top = bitmap.top;
    if (bitmap.width > 0 && bitmap.height > 0) {
        int x = 0;
        int y = 0;
        if (!Place(bitmap.width, bitmap.height, x, y)) {
            Clear();
            // Failing on an empty texture means the bitmap is too big for it; the stored blank
            // entry, with valid false, saves rasterising it again on the next lookup.
            if (!Place(bitmap.width, bitmap.height, x, y))
                return glyphs.emplace(key, AtlasGlyph{}).first->second;
        }
        for (int row = 0; row < bitmap.height; ++row)
            std::copy_n(bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row * bitmap.width), bitmap.width,
                        pixels.begin() + static_cast<std::ptrdiff_t>((y + row) * size + x));
        entry.valid = true;
        entry.x = x;
        entry.y = y;
        ++version;
    }
    return glyphs.emplace(key, entry).first->second;
}

} // namespace Engine::Text
