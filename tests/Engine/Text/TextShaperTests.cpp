/*
 * Checks the way from UTF-8 text to glyphs on screen: decoding, size tags, direction, line
 * breaking, shaping, font loading and the glyph atlas. The shaping tests look at lines of glyphs
 * in visual order, where each glyph's cluster is the index of its code point in the decoded text,
 * so logical and screen order can be compared. Font collections are built once and shared between
 * tests, while shapers and atlases are made afresh in each test that needs one. The UTF-8 and size
 * tag tests need no font.
 */
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextShaper.h"
#include "Engine/Text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace {

using namespace Engine::Text;

// The fonts the client uses, and DejaVu alone (what a machine without the npm font gets).
struct Fonts {
    std::unique_ptr<FontCollection> standard = FontCollection::LoadDefault();
    std::unique_ptr<FontCollection> dejavu = [] {
        auto collection = std::make_unique<FontCollection>();
        std::string error;
        collection->Add(FontWeight::Regular, Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error));
        return collection;
    }();
};

// Built on first use and kept until the process ends, so the font files are loaded once however
// many tests ask. Shapers take these collections by reference or pointer-like use, so tests hold
// no copies of them.
Fonts& SharedFonts()
{
    static Fonts fonts;
    return fonts;
}

// The downward loop starts one above `from` and decrements inside its test, because an unsigned `i
// >= to` would never turn false for `to` = 0. Range(3, 0) starts at 4 and pushes 3, 2, 1, 0, then
// stops when 0 > 0 fails.
std::vector<std::uint32_t> Range(std::uint32_t from, std::uint32_t to) // inclusive, either direction
{
    std::vector<std::uint32_t> out;
    if (from <= to)
        for (std::uint32_t i = from; i <= to; ++i)
            out.push_back(i);
    else
        for (std::uint32_t i = from + 1; i-- > to;)
            out.push_back(i);
    return out;
}

// Runs each TEST_P body twice: false picks the default collection, true the one with DejaVu alone.
class ShapingTest : public ::testing::TestWithParam<bool> {
protected:
    const FontCollection& Collection() const { return GetParam() ? *SharedFonts().dejavu : *SharedFonts().standard; }
};

// "بازی Tank 42 شروع": code points 0-3 Persian, 5-8 Latin, 10-11 digits, 13-16 Persian.
TEST_P(ShapingTest, MixedPersianLatinAndDigitsComeOutInReadingOrder)
{
    ASSERT_FALSE(Collection().Empty());
    TextShaper shaper(Collection());
    const ShapedText shaped = shaper.ShapeUncached("بازی Tank 42 شروع", TextStyle{.Size = 20});
    ASSERT_EQ(shaped.lines.size(), 1u);
    EXPECT_TRUE(shaped.rightToLeft);
    EXPECT_GT(shaped.width, 100.0f);
    EXPECT_GT(shaped.height, 20.0f);
    for (const auto& glyph : shaped.lines[0].glyphs)
        EXPECT_NE(glyph.glyph, 0u) << "missing glyph for code point " << glyph.cluster;

    // Left to right on screen: the last Persian word (its letters right to left), the Latin and
    // digits in their own order, then the first Persian word.
    std::vector<std::uint32_t> expected = Range(16, 13);
    // Code points 12 and 4 are the spaces around the Latin run, and 5 to 11 hold "Tank 42" with
    // its inner space. The whole list becomes 16..13, 12, 5..11, 4, 3..0.
    for (auto part : {Range(12, 12), Range(5, 11), Range(4, 4), Range(3, 0)})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(shaped.VisualClusters(), expected);

    // Pen positions grow left to right and the advances add up to the width.
    const auto& glyphs = shaped.lines[0].glyphs;
    EXPECT_TRUE(std::is_sorted(glyphs.begin(), glyphs.end(), [](auto& a, auto& b) { return a.x < b.x; }));
    // Float rounding depends on the order of addition, so the sum runs over the glyphs in screen
    // order and is compared with a few units of tolerance.
    const float sum = std::accumulate(glyphs.begin(), glyphs.end(), 0.0f, [](float s, auto& g) { return s + g.advance; });
    EXPECT_FLOAT_EQ(sum, shaped.width);
}

TEST_P(ShapingTest, PersianLettersJoin)
{
    TextShaper shaper(Collection());
    // Sheen alone versus at the start of a word: joining picks a different (initial) form.
    const auto alone = shaper.ShapeUncached("ش", {});
    const auto word = shaper.ShapeUncached("شروع", {});
    ASSERT_EQ(alone.lines[0].glyphs.size(), 1u);
    const auto& glyphs = word.lines[0].glyphs;
    // Glyphs are stored left to right on screen, so the word's first letter is looked up by its
    // cluster, not taken from the front of the list.
    const auto first = std::find_if(glyphs.begin(), glyphs.end(), [](auto& g) { return g.cluster == 0; });
    ASSERT_NE(first, glyphs.end());
    EXPECT_NE(first->glyph, alone.lines[0].glyphs[0].glyph);
    EXPECT_TRUE(first->rightToLeft);
    // Rightmost on screen.
    EXPECT_EQ(glyphs.back().cluster, 0u);
}

// The generator turns the bool into a readable suffix, so a failure names the font set that caused
// it.
INSTANTIATE_TEST_SUITE_P(Fonts, ShapingTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DejaVuOnly" : "Standard"; });

TEST(TextShaper, DirectionFollowsTheFirstStrongLetterUnlessForced)
{
    TextShaper shaper(*SharedFonts().standard);
    // Digits are not strong letters: the first text is decided by its "S", the second by the first
    // letter after its digits. The third shows that an explicit direction beats the Latin letters.
    EXPECT_FALSE(shaper.ShapeUncached("Score: ۱۲", {}).rightToLeft);
    EXPECT_TRUE(shaper.ShapeUncached("۱۲ امتیاز", {}).rightToLeft);
    EXPECT_TRUE(shaper.ShapeUncached("Tank", TextStyle{.Direction = TextDirection::RightToLeft}).rightToLeft);
    // In a right-to-left paragraph a caret before the first letter stands at the right edge.
    const auto rtl = shaper.ShapeUncached("سلام", {});
    EXPECT_FLOAT_EQ(rtl.lines[0].CaretX(0), rtl.width);
    // Index 4 stands after the last of the four letters, which in right-to-left text is the left
    // edge, x = 0.
    EXPECT_FLOAT_EQ(rtl.lines[0].CaretX(4), 0.0f);
    const auto ltr = shaper.ShapeUncached("ab", {});
    EXPECT_FLOAT_EQ(ltr.lines[0].CaretX(0), 0.0f);
    EXPECT_FLOAT_EQ(ltr.lines[0].CaretX(2), ltr.width);
    // A point beyond the right edge maps to the caret position after the last letter, not to an
    // index outside the text.
    EXPECT_EQ(ltr.lines[0].IndexAt(ltr.width + 5), 2u);
}

TEST(TextShaper, WrapsAtSpacesWithinTheWidthAndKeepsLogicalOrderAcrossLines)
{
    TextShaper shaper(*SharedFonts().standard);
    const std::string text = "این یک متن طولانی است که باید در چند خط نوشته شود";
    const auto oneLine = shaper.ShapeUncached(text, TextStyle{.Size = 16});
    // With a limit of 1/2.5 of the full width, two lines could hold only 0.8 of the text, so at
    // least three are needed.
    const auto wrapped = shaper.ShapeUncached(text, TextStyle{.Size = 16, .MaxWidth = oneLine.width / 2.5f});
    ASSERT_GE(wrapped.lines.size(), 3u);
    std::uint32_t expectedBegin = 0;
    for (const auto& line : wrapped.lines) {
        EXPECT_LE(line.width, oneLine.width / 2.5f + 0.01f);
        // Each line must start where the one before ended, so no code point is lost or repeated.
        // The space at a break belongs to the end of the earlier line, which is why the code point
        // before a later line's begin has to be a space.
        EXPECT_EQ(line.begin, expectedBegin);
        EXPECT_TRUE(line.begin == 0 || wrapped.text[line.begin - 1] == U' ') << "broken inside a word";
        expectedBegin = line.end;
    }
    EXPECT_EQ(expectedBegin, wrapped.text.size());
    EXPECT_FLOAT_EQ(wrapped.height, wrapped.lines.back().top + wrapped.lines.back().height);

    // A word longer than the width is cut between letters rather than overflowing.
    const auto narrow = shaper.ShapeUncached("abcdefghij", TextStyle{.Size = 16, .MaxWidth = 30});
    EXPECT_GT(narrow.lines.size(), 1u);
    // Hard line breaks make paragraphs of their own.
    EXPECT_EQ(shaper.ShapeUncached("one\nدو\n", {}).lines.size(), 3u);
}

TEST(TextShaper, SizeTagsApplyOnlyToRichText)
{
    TextShaper shaper(*SharedFonts().standard);
    const std::string text = "<size=32>بزرگ</size> small";
    const auto rich = shaper.ShapeUncached(text, TextStyle{.Size = 16, .RichText = true});
    EXPECT_EQ(rich.text, U"بزرگ small");
    // Clusters count in the text with the tags taken out: 0 to 3 are the four Persian letters at
    // size 32, the rest keep the style's 16.
    for (const auto& glyph : rich.lines[0].glyphs)
        EXPECT_FLOAT_EQ(glyph.size, glyph.cluster < 4 ? 32.0f : 16.0f);
    const auto plain = shaper.ShapeUncached(text, TextStyle{.Size = 16});
    EXPECT_EQ(EncodeUtf8(plain.text), text);
}

TEST(RichText, ParsesSizeTagsAndLeavesAnythingElseAlone)
{
    struct Case {
        const char* input;
        std::u32string text;
        std::vector<float> sizes;
    };
    // The base size is 10, and there is one size per code point left in the text. Percentages
    // refer to the enclosing size: 50% of 10 gives 5, and 200% inside it gives 10 again. An
    // unclosed tag lasts to the end, a closing tag without a partner vanishes, a size that is no
    // number leaves the tag as text, and 99999 is cut to 1000.
    const std::vector<Case> cases = {
        {"a<size=20>b</size>c", U"abc", {10, 20, 10}},
        {"<size=50%>a<size=200%>b</size></size>", U"ab", {5, 10}},
        {"<size=20>open", U"open", {20, 20, 20, 20}},
        {"</size>x", U"x", {10}},
        {"<size=abc>x", U"<size=abc>x", std::vector<float>(11, 10)},
        {"<b>x</b>", U"<b>x</b>", std::vector<float>(8, 10)},
        {"<size=99999>x", U"x", {1000}},
    };
    for (const auto& c : cases) {
        const StyledText styled = ParseSizeTags(c.input, 10);
        EXPECT_EQ(styled.text, c.text) << c.input;
        EXPECT_EQ(styled.sizes, c.sizes) << c.input;
    }
}

TEST(TextShaper, CachesByTextAndStyleWithinItsCapacity)
{
    // Room for two entries. The same text at size 32 is an entry of its own, so "third" is the
    // third distinct one and has to push another out.
    TextShaper shaper(*SharedFonts().standard, 2);
    const float width = shaper.Shape("سلام", {}).width;
    EXPECT_FLOAT_EQ(shaper.Shape("سلام", {}).width, width);
    EXPECT_EQ(shaper.CacheSize(), 1u);
    EXPECT_GT(shaper.Shape("سلام", TextStyle{.Size = 32}).width, width);
    (void)shaper.Shape("third", {});
    EXPECT_EQ(shaper.CacheSize(), 2u);
}

// A file that cannot serve as a font gives no font and says why; a good one draws from its mapping.
TEST(Font, FilesThatAreNoFontGiveTheirReason)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / "font-load-test";
    std::filesystem::create_directories(folder);
    // Opening for output creates the file and closing it at once leaves it with zero bytes, which
    // has a message different from a file with wrong content.
    std::ofstream(folder / "empty.ttf").close();
    std::ofstream(folder / "text.ttf") << "not a font";
    struct Case {
        std::filesystem::path file;
        std::string reason;
    };
    // A folder must be turned down like a missing file, although POSIX lets a directory be opened
    // for reading.
    const Case cases[] = {
        {folder / "missing.ttf", "cannot open "},
        {folder, "cannot open "},
        {folder / "empty.ttf", "empty font file "},
        {folder / "text.ttf", "not a font file: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Font::Load(c.file, error), nullptr) << c.file;
        EXPECT_EQ(error, c.reason + c.file.string());
    }
    std::string error;
    const auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error);
    ASSERT_NE(font, nullptr) << error;
    EXPECT_TRUE(font->HasGlyph(U'\u0628'));
    EXPECT_FALSE(font->Rasterize(36, 24).coverage.empty()) << "a glyph drawn from the mapped file";
}

TEST(Utf8, DecodesMalformedInputAsReplacementCharacters)
{
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), U"a\u00E9");
    // The literal is split because a hex escape takes as many hex digits as follow, and "b" is
    // one.
    EXPECT_EQ(DecodeUtf8("\xFF" "b"), U"\uFFFDb");
    // Each byte that cannot be decoded gives its own U+FFFD, so two stray bytes give two and the
    // three bytes of the surrogate give three.
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");     // cut short
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");     // overlong
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD"); // surrogate
    EXPECT_EQ(EncodeUtf8(U"سلام"), "سلام");

    // The characters take 1, 2 and 4 bytes, so the boundaries fall at 0, 1, 3 and 7. Stepping back
    // from 0 stays at 0.
    const std::string text = "aس😀";
    std::vector<std::size_t> forward{0};
    while (forward.back() < text.size())
        forward.push_back(NextCodePoint(text, forward.back()));
    EXPECT_EQ(forward, (std::vector<std::size_t>{0, 1, 3, 7}));
    EXPECT_EQ(PreviousCodePoint(text, 7), 3u);
    EXPECT_EQ(PreviousCodePoint(text, 3), 1u);
    EXPECT_EQ(PreviousCodePoint(text, 0), 0u);
    EXPECT_EQ(CodePointCount(text), 3u);
    EXPECT_EQ(ByteOffsetOfCodePoint(text, 2), 3u);
    EXPECT_EQ(DetectDirection("123 سلام"), TextDirection::RightToLeft);
    EXPECT_EQ(DetectDirection("12 ok"), TextDirection::LeftToRight);
    EXPECT_EQ(DetectDirection("12"), TextDirection::Auto);
}

TEST(GlyphAtlas, RasterisesOnceAndStartsOverWhenFull)
{
    // Glyph numbers mean something only within one font, so the test counts on "Ab" being shaped
    // with the first regular face, the one handed to the atlas below.
    const Font& font = *SharedFonts().standard->Faces(FontWeight::Regular).front();
    TextShaper shaper(*SharedFonts().standard);
    const auto shaped = shaper.ShapeUncached("Ab", {});
    const std::uint32_t a = shaped.lines[0].glyphs[0].glyph;
    const std::uint32_t b = shaped.lines[0].glyphs[1].glyph;

    GlyphAtlas atlas(64);
    const AtlasGlyph first = atlas.Get(font, a, 24);
    ASSERT_TRUE(first.valid);
    EXPECT_GT(first.width, 5);
    EXPECT_GT(first.top, 10);
    int covered = 0;
    // Pixels are stored row after row, Size() to a row, so the glyph's own x and y are offsets
    // added to its corner in the atlas. Counting strongly covered pixels shows that something was
    // really drawn there.
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            covered += atlas.Pixels()[static_cast<std::size_t>((first.y + y) * atlas.Size() + first.x + x)] > 128;
    EXPECT_GT(covered, 10);
    const auto version = atlas.Version();
    // A repeated request returns the same place and leaves the version alone, as no pixels
    // changed.
    EXPECT_EQ(atlas.Get(font, a, 24).x, first.x);
    EXPECT_EQ(atlas.Version(), version);

    // Every size takes a new place, so growing sizes soon fill the small atlas. The loop ends at
    // the first reset, which keeps the count at exactly 1.
    for (int size = 30; size < 60 && atlas.Resets() == 0; size += 2)
        (void)atlas.Get(font, b, size);
    EXPECT_EQ(atlas.Resets(), 1u);
    EXPECT_TRUE(atlas.Get(font, a, 24).valid);
}

} // namespace
