/*
 * Loads font files, gives HarfBuzz and FreeType the same mapped bytes, and gathers the loaded
 * fonts in fallback order. Font::Load maps the file first and builds both libraries' objects over
 * it without copying, so the mapping has to live as long as they do. LoadDefault picks the folders
 * and hands each loaded font to FontCollection::Add, whose call order is the fallback order.
 * Rasterize changes the size and glyph slot of the font's FreeType face although it is const.
 */
#include "Engine/Text/Font.h"

#include "Engine/Core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace Engine::Text {

namespace {

// A failed start is remembered as null, so it is not retried and later loads fail as well.
FT_Library FreeTypeLibrary()
{
    // One library for the process; FreeType faces are only touched from the main thread.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            return static_cast<FT_Library>(nullptr);
        return lib;
    }();
    return library;
}

// The font file mapped read-only rather than read into memory: FreeType and HarfBuzz touch only
// the tables and glyphs a text needs, and those pages are shared with the system's file cache.
struct MappedFile {
    const unsigned char* data = nullptr;
    std::size_t size = 0;

    MappedFile() = default;
    // A copy would unmap the same pages twice.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile()
    {
        if (data != nullptr)
            munmap(const_cast<unsigned char*>(data), size);
    }

    // Gives the reason on failure, empty on success.
    std::string Open(const std::filesystem::path& file)
    {
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return "cannot open " + file.string();
        struct stat info {};
        std::string failure;
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            failure = "cannot open " + file.string();
        } else if (info.st_size <= 0) {
            failure = "empty font file " + file.string();
        } else {
            void* mapped = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped == MAP_FAILED) {
                failure = "cannot map " + file.string();
            } else {
                data = static_cast<const unsigned char*>(mapped);
                size = static_cast<std::size_t>(info.st_size);
            }
        }
        // The mapping stays valid after its descriptor is closed.
        close(fd);
        return failure;
    }
};

} // namespace

struct Font::Impl {
    MappedFile data; // declared first: released after the faces that read it
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;
    mutable int pixelSize = 0;

    // Load can return early and leave some of these null. They go in reverse order of creation,
    // and all before data unmaps the file under them.
    ~Impl()
    {
        if (hbFont != nullptr)
            hb_font_destroy(hbFont);
        if (hbFace != nullptr)
            hb_face_destroy(hbFace);
        if (blob != nullptr)
            hb_blob_destroy(blob);
        if (face != nullptr)
            FT_Done_Face(face);
    }
};

Font::Font() : impl(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error)
{
    std::unique_ptr<Font> font(new Font());
    Impl& impl = *font->impl;
    if (std::string failure = impl.data.Open(file); !failure.empty()) {
        error = std::move(failure);
        return nullptr;
    }
    FT_Library library = FreeTypeLibrary();
    if (library == nullptr) {
        error = "FreeType did not start";
        return nullptr;
    }
    // Index 0 takes the first face of the file. FreeType keeps pointing at the bytes and makes no
    // copy.
    if (FT_New_Memory_Face(library, impl.data.data, static_cast<FT_Long>(impl.data.size), 0, &impl.face) != 0) {
        impl.face = nullptr;
        error = "not a font file: " + file.string();
        return nullptr;
    }
    impl.blob = hb_blob_create(reinterpret_cast<const char*>(impl.data.data), static_cast<unsigned>(impl.data.size),
                               HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    impl.hbFace = hb_face_create(impl.blob, 0);
    impl.hbFont = hb_font_create(impl.hbFace);
    const unsigned upem = hb_face_get_upem(impl.hbFace);
    // Positions then come out in font units: with 1000 units per em, an advance of 500 at 20
    // pixels is 500 * 20 / 1000 = 10 pixels.
    hb_font_set_scale(impl.hbFont, static_cast<int>(upem), static_cast<int>(upem));
    hb_ot_font_set_funcs(impl.hbFont);

    font->path = file;
    // Family "DejaVu Sans" with style "Bold" becomes "DejaVu Sans Bold"; a font without a family
    // name is called after its file.
    font->name = impl.face->family_name != nullptr ? impl.face->family_name : file.stem().string();
    if (impl.face->style_name != nullptr)
        font->name += std::string(" ") + impl.face->style_name;
    font->unitsPerEm = static_cast<float>(upem);
    hb_font_extents_t extents{};
    if (hb_font_get_h_extents(impl.hbFont, &extents) != 0) {
        font->ascender = static_cast<float>(extents.ascender);
        font->descender = static_cast<float>(extents.descender);
        font->lineGap = static_cast<float>(extents.line_gap);
    }
    return font;
}

// Glyph 0 is the font's missing-glyph shape, so mapping to it counts as not having the character.
bool Font::HasGlyph(char32_t codePoint) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(impl->hbFont, codePoint, &glyph) != 0 && glyph != 0;
}

hb_font_t* Font::Shaping() const { return impl->hbFont; }

// Takes a glyph index, not a code point. Gives an empty bitmap when the size is not positive or a
// FreeType step fails.
GlyphBitmap Font::Rasterize(std::uint32_t glyph, int pixelSize) const
{
    GlyphBitmap bitmap;
    if (pixelSize <= 0)
        return bitmap;
    // The size is remembered only after FreeType accepted it, so a refused size is tried again.
    if (impl->pixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
            return bitmap;
        impl->pixelSize = pixelSize;
    }
    if (FT_Load_Glyph(impl->face, glyph, FT_LOAD_TARGET_LIGHT) != 0)
        return bitmap;
    if (FT_Render_Glyph(impl->face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return bitmap;
    // The slot belongs to the face and the next load overwrites it, so the pixels are copied out.
    const FT_GlyphSlot slot = impl->face->glyph;
    const FT_Bitmap& source = slot->bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = slot->bitmap_left;
    bitmap.top = slot->bitmap_top;
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    // Source rows can be padded, so they step by pitch while the copy is packed: with width 5 and
    // pitch 8, row 2 is read from offset 16 and written at 10.
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.coverage[static_cast<std::size_t>(y * bitmap.width + x)] =
                source.buffer[static_cast<std::ptrdiff_t>(y) * source.pitch + x];
    return bitmap;
}

// A null font is ignored. The plain pointer is listed before font is moved from, and stays valid
// as owned grows because the Font itself does not move.
void FontCollection::Add(FontWeight weight, std::unique_ptr<Font> font)
{
    if (!font)
        return;
    (weight == FontWeight::Bold ? bold : regular).push_back(font.get());
    owned.push_back(std::move(font));
}

// The choice is for the whole list: one loaded bold face is enough to leave the regular ones out.
const std::vector<const Font*>& FontCollection::Faces(FontWeight weight) const
{
    return weight == FontWeight::Bold && !bold.empty() ? bold : regular;
}

std::unique_ptr<FontCollection> FontCollection::LoadDefault()
{
    std::vector<std::filesystem::path> folders;
    if (const char* env = std::getenv("TANKDICE_FONT_DIR"); env != nullptr && *env != '\0')
        folders.emplace_back(env);
#ifdef TANKDICE_FONT_CACHE_DIR
    folders.emplace_back(TANKDICE_FONT_CACHE_DIR);
#endif
    std::filesystem::path fallbackFolder = "/usr/share/fonts/truetype/dejavu";
#ifdef TANKDICE_FALLBACK_FONT_DIR
    fallbackFolder = TANKDICE_FALLBACK_FONT_DIR;
#endif

    auto collection = std::make_unique<FontCollection>();
    std::string loaded;
    // A missing file is skipped silently and one that fails to load is logged; neither stops the
    // search.
    auto tryLoad = [&](FontWeight weight, const std::filesystem::path& file) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
            return false;
        std::string error;
        auto font = Font::Load(file, error);
        if (!font) {
            Engine::Core::Log::Warning("Fonts | " + error);
            return false;
        }
        loaded += (loaded.empty() ? "" : ", ") + font->Name();
        collection->Add(weight, std::move(font));
        return true;
    };

    bool persian = false;
    for (const auto& folder : folders) {
        // The regular file decides the folder; its bold partner is optional and is looked for in
        // that folder only.
        if (tryLoad(FontWeight::Regular, folder / "Vazirmatn-Regular.ttf")) {
            tryLoad(FontWeight::Bold, folder / "Vazirmatn-Bold.ttf");
            persian = true;
            break;
        }
    }
    tryLoad(FontWeight::Regular, fallbackFolder / "DejaVuSans.ttf");
    tryLoad(FontWeight::Bold, fallbackFolder / "DejaVuSans-Bold.ttf");

    // Empty looks at the regular faces only. The caller gets a collection without regular faces
    // here, not null.
    if (collection->Empty()) {
        Engine::Core::Log::Error("Fonts | no font found: neither Vazirmatn nor DejaVu Sans is installed");
        return collection;
    }
    if (!persian)
        Engine::Core::Log::Warning("Fonts | Vazirmatn not found (run scripts/fetch-fonts.sh); using DejaVu Sans");
    Engine::Core::Log::Info("Fonts | " + loaded);
    return collection;
}

} // namespace Engine::Text
