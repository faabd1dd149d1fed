#pragma once
// One font file, open for shaping (HarfBuzz) and for rasterising glyphs (FreeType).
//
// Shaping works in font units (the HarfBuzz font is scaled to units per em), so one loaded face
// measures text at any size; only rasterising sets a pixel size on the FreeType face.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct hb_font_t;

namespace Engine::Text {

enum class FontWeight { Regular, Bold };

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0; // from the pen position to the bitmap's left edge, pixels
    int top = 0;  // from the baseline up to the bitmap's top edge, pixels
    std::vector<std::uint8_t> coverage; // width * height, rows from the top
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Gives nullptr and an error text when the file cannot be read or is not a font.
    [[nodiscard]] static std::unique_ptr<Font> Load(const std::filesystem::path& path, std::string& error);

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] const std::filesystem::path& Path() const { return path; }
    [[nodiscard]] float UnitsPerEm() const { return unitsPerEm; }
    // Vertical metrics in font units; descender is negative (below the baseline).
    [[nodiscard]] float Ascender() const { return ascender; }
    [[nodiscard]] float Descender() const { return descender; }
    [[nodiscard]] float LineGap() const { return lineGap; }

    [[nodiscard]] bool HasGlyph(char32_t codePoint) const;
    [[nodiscard]] hb_font_t* Shaping() const;
    [[nodiscard]] GlyphBitmap Rasterize(std::uint32_t glyph, int pixelSize) const;

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::string name;
    std::filesystem::path path;
    float unitsPerEm = 1000;
    float ascender = 800;
    float descender = -200;
    float lineGap = 0;
};

// The fonts of the client in fallback order per weight: Vazirmatn first (fetched from the npm
// registry into the font cache), then DejaVu Sans, which also covers Persian.
class FontCollection {
public:
    void Add(FontWeight weight, std::unique_ptr<Font> font);
    // Never empty for a collection that loaded; bold falls back to the regular faces.
    [[nodiscard]] const std::vector<const Font*>& Faces(FontWeight weight) const;
    [[nodiscard]] bool Empty() const { return regular.empty(); }

    // Looks in $TANKDICE_FONT_DIR, then the build's font cache, then the DejaVu folder. Writes one
    // log line naming the faces found, and a warning when the Persian font is missing.
    [[nodiscard]] static std::unique_ptr<FontCollection> LoadDefault();

private:
    std::vector<std::unique_ptr<Font>> owned;
    std::vector<const Font*> regular;
    std::vector<const Font*> bold;
};

} // namespace Engine::Text
