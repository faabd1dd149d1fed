/*
 * Shapes UTF-8 text into positioned glyphs and keeps the results in a least-recently-used cache.
 * On a miss, Shape calls ShapeUncached, which decodes the text and hands it to a Layouter. That
 * picks a face per code point, then takes one paragraph at a time: levels first, then line breaks,
 * then reordering and shaping of each line. Indices into the cleaned text tie the stages together:
 * fonts, sizes and glyph clusters use them directly, while levels count from the start of the
 * paragraph. CaretX and IndexAt later map between those indices and x positions.
 */
#include "Engine/Text/TextShaper.h"

#include "Engine/Text/RichText.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <functional>

namespace Engine::Text {

namespace {

// A half-open range of indices into the whole text, in which level, face and size are constant so
// that HarfBuzz can shape it in one call.
struct BidiRun {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    FriBidiLevel level = 0;
    const Font* font = nullptr;
    float size = 0;
};

// Control characters other than the line break have no glyphs; tabs read as spaces.
void Sanitize(StyledText& styled)
{
    // Compacts in place: out never passes i, so nothing is overwritten before it is read. Text and
    // sizes must shrink together, because later steps read both with one index.
    std::size_t out = 0;
    for (std::size_t i = 0; i < styled.text.size(); ++i) {
        char32_t c = styled.text[i];
        if (c == U'\t')
            c = U' ';
        else if ((c < 0x20 && c != U'\n') || c == 0x7F)
            continue;
        styled.text[out] = c;
        styled.sizes[out] = styled.sizes[i];
        ++out;
    }
    styled.text.resize(out);
    styled.sizes.resize(out);
}

// These are the places where a line may break. The no-break space U+00A0 is not among them, so it
// holds its neighbours together.
bool IsSpace(char32_t c) { return c == U' ' || c == 0x200B || c == 0x3000; }

// Holds the working state for one text. It keeps references to the chain and the style, so both
// must outlive it, and the chain needs at least one face because front() is the last resort. The
// HarfBuzz buffer is owned here and reused for each run, which is why copying is disabled.
class Layouter {
public:
    Layouter(const std::vector<const Font*>& chain, const TextStyle& style) : chain(chain), style(style)
    {
        buffer = hb_buffer_create();
    }
    ~Layouter() { hb_buffer_destroy(buffer); }
    Layouter(const Layouter&) = delete;
    Layouter& operator=(const Layouter&) = delete;

    ShapedText LayOut(StyledText styled)
    {
        Sanitize(styled);
        ShapedText out;
        out.text = std::move(styled.text);
        sizes = std::move(styled.sizes);
        // The helpers read the text through this pointer, so it must be set before AssignFonts and
        // is meant for use only while LayOut runs.
        text = &out.text;
        fonts.assign(out.text.size(), nullptr);
        AssignFonts();

        float top = 0;
        bool first = true;
        std::uint32_t begin = 0;
        const auto length = static_cast<std::uint32_t>(out.text.size());
        // The body runs at least once, so an empty text still gives one line with a height. "a\n"
        // gives two: the range 0 to 1, then an empty line at 2.
        while (true) {
            std::uint32_t end = begin;
            while (end < length && out.text[end] != U'\n')
                ++end;
            bool rtl = false;
            // Must come before BreakLines and LayOutLine, since both reach levels through Itemize
            // and the vector holds only the current paragraph.
            ResolveLevels(begin, end, rtl);
            if (first) {
                out.rightToLeft = rtl;
                first = false;
            }
            for (auto [lineBegin, lineEnd] : BreakLines(begin, end)) {
                ShapedLine line = LayOutLine(begin, lineBegin, lineEnd);
                line.rightToLeft = rtl;
                line.top = top;
                top += line.height;
                out.width = std::max(out.width, line.width);
                out.lines.push_back(std::move(line));
            }
            if (end >= length)
                break;
            begin = end + 1;
        }
        out.height = top;
        return out;
    }

private:
    void AssignFonts()
    {
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        const Font* previous = nullptr;
        for (std::size_t i = 0; i < text->size(); ++i) {
            const char32_t c = (*text)[i];
            const hb_script_t script = hb_unicode_script(unicode, c);
            // Spaces, punctuation and marks stay with the face of the text around them, so a run is
            // not split for a character both faces have.
            const bool neutral = script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || c == U'\n';
            const Font* chosen = nullptr;
            // A line break needs no glyph, as it is never part of a shaped run; its face only
            // serves to measure an empty line.
            if (neutral && previous != nullptr && (c == U'\n' || previous->HasGlyph(c)))
                chosen = previous;
            for (std::size_t k = 0; chosen == nullptr && k < chain.size(); ++k)
                if (chain[k]->HasGlyph(c))
                    chosen = chain[k];
            // No face has the character, so it stays with the face before it, which avoids
            // splitting the run for a missing glyph.
            if (chosen == nullptr)
                chosen = previous != nullptr ? previous : chain.front();
            fonts[i] = chosen;
            previous = chosen;
        }
    }

    void ResolveLevels(std::uint32_t begin, std::uint32_t end, bool& rtl)
    {
        const auto count = static_cast<FriBidiStrIndex>(end - begin);
        levels.assign(static_cast<std::size_t>(count), 0);
        // FRIBIDI_PAR_ON asks FriBidi to find the direction itself; the call below writes its
        // answer back into base. An empty paragraph skips that call, so Auto then counts as left
        // to right.
        FriBidiParType base = style.Direction == TextDirection::LeftToRight   ? FRIBIDI_PAR_LTR
                              : style.Direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                              : FRIBIDI_PAR_ON;
        if (count > 0) {
            const auto* chars = reinterpret_cast<const FriBidiChar*>(text->data() + begin);
            std::vector<FriBidiCharType> types(static_cast<std::size_t>(count));
            std::vector<FriBidiBracketType> brackets(static_cast<std::size_t>(count));
            fribidi_get_bidi_types(chars, count, types.data());
            fribidi_get_bracket_types(chars, count, types.data(), brackets.data());
            // Zero means failure; the paragraph is then laid out with all levels at 0, in logical
            // order.
            if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &base, levels.data()) == 0)
                std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
        }
        rtl = FRIBIDI_IS_RTL(base);
        paragraphLevel = rtl ? 1 : 0;
    }

    // Runs of one level, face and size in logical order.
    std::vector<BidiRun> Itemize(std::uint32_t paragraphBegin, std::uint32_t begin, std::uint32_t end) const
    {
        std::vector<BidiRun> runs;
        for (std::uint32_t i = begin; i < end; ++i) {
            // Levels start at the paragraph while fonts and sizes cover the whole text, hence the
            // two kinds of index.
            const FriBidiLevel level = levels[i - paragraphBegin];
            if (!runs.empty() && runs.back().level == level && runs.back().font == fonts[i] &&
                runs.back().size == sizes[i]) {
                runs.back().end = i + 1;
                continue;
            }
            runs.push_back(BidiRun{i, i + 1, level, fonts[i], sizes[i]});
        }
        return runs;
    }

    void Shape(const BidiRun& run, std::vector<ShapedGlyph>& out, float& pen)
    {
        hb_buffer_clear_contents(buffer);
        // The whole text is passed with the run as a window into it. HarfBuzz can then see the
        // letters on either side, which matters for Arabic joining at run edges, and the clusters
        // it reports are indices into the whole text.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text->data()), static_cast<int>(text->size()),
                            run.begin, static_cast<int>(run.end - run.begin));
        const bool rtl = (run.level & 1) != 0;
        // Set before the guess below, which fills in only what is still unset. Odd levels are
        // right to left.
        hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer);
        // The language can select localised letter forms in the font, so Arabic script is shaped
        // as Persian whatever the system locale is.
        if (hb_buffer_get_script(buffer) == HB_SCRIPT_ARABIC)
            hb_buffer_set_language(buffer, hb_language_from_string("fa", -1));
        hb_shape(run.font->Shaping(), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        // Converts font units to pixels: at 16 pixels and 2048 units per em, an advance of 1024
        // becomes 8.
        const float scale = run.size / run.font->UnitsPerEm();
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph glyph;
            glyph.font = run.font;
            glyph.glyph = infos[g].codepoint;
            // HarfBuzz returns right-to-left runs already in visual order, so the pen moves
            // rightwards for both directions.
            glyph.x = pen;
            glyph.offsetX = static_cast<float>(positions[g].x_offset) * scale;
            glyph.offsetY = static_cast<float>(positions[g].y_offset) * scale;
            glyph.advance = static_cast<float>(positions[g].x_advance) * scale;
            glyph.size = run.size;
            glyph.cluster = infos[g].cluster;
            glyph.rightToLeft = rtl;
            pen += glyph.advance;
            out.push_back(glyph);
        }
    }

    std::vector<std::pair<std::uint32_t, std::uint32_t>> BreakLines(std::uint32_t begin, std::uint32_t end)
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> lines;
        // Without a wrap width the paragraph is one line. An empty paragraph must also give a
        // line, or blank lines would vanish from the layout.
        if (style.MaxWidth <= 0 || end == begin) {
            lines.emplace_back(begin, end);
            return lines;
        }
        // Widths of the code points as shaped in the whole paragraph; a ligature's width counts on
        // its first code point.
        std::vector<float> advance(end - begin, 0.0f);
        std::vector<ShapedGlyph> glyphs;
        float pen = 0;
        // This shaping only supplies widths for choosing the breaks; LayOutLine shapes each line
        // again for the final glyphs.
        for (const auto& run : Itemize(begin, begin, end))
            Shape(run, glyphs, pen);
        for (const auto& glyph : glyphs)
            if (glyph.cluster >= begin && glyph.cluster < end)
                advance[glyph.cluster - begin] += glyph.advance;

        std::uint32_t lineStart = begin;
        std::uint32_t lastBreak = begin;
        float width = 0;
        for (std::uint32_t i = begin; i < end; ++i) {
            const float w = advance[i - begin];
            // A space never starts a new line itself. It may run past MaxWidth, because LayOutLine
            // trims it from the end of the line.
            if (IsSpace((*text)[i])) {
                width += w;
                lastBreak = i + 1;
                continue;
            }
            // With MaxWidth 50 and 10 per code point, "aaa bbb" overflows at index 5. The line
            // becomes 0 to 4 and the b at index 4 is carried over with width 10. The test i >
            // lineStart keeps at least one code point on each line, even one wider than MaxWidth.
            if (width + w > style.MaxWidth && i > lineStart) {
                // A word with no space before it on the line is cut at i, the code point that did
                // not fit.
                const std::uint32_t at = lastBreak > lineStart ? lastBreak : i;
                lines.emplace_back(lineStart, at);
                lineStart = at;
                lastBreak = at;
                width = 0;
                for (std::uint32_t k = at; k < i; ++k)
                    width += advance[k - begin];
            }
            width += w;
        }
        lines.emplace_back(lineStart, end);
        return lines;
    }

    ShapedLine LayOutLine(std::uint32_t paragraphBegin, std::uint32_t begin, std::uint32_t end)
    {
        ShapedLine line;
        line.begin = begin;
        line.end = end;
        // Spaces where a line was broken take no room at its end.
        std::uint32_t visibleEnd = end;
        // With wrapping on, this also trims the last line of a paragraph. line.end still includes
        // the spaces, so they keep their caret positions.
        if (style.MaxWidth > 0)
            while (visibleEnd > begin && IsSpace((*text)[visibleEnd - 1]))
                --visibleEnd;

        std::vector<BidiRun> runs = Itemize(paragraphBegin, begin, visibleEnd);
        if (!runs.empty()) {
            FriBidiLevel highest = 0;
            FriBidiLevel lowestOdd = 125;
            for (const auto& run : runs) {
                highest = std::max(highest, run.level);
                if ((run.level & 1) != 0)
                    lowestOdd = std::min(lowestOdd, run.level);
            }
            // Reverses stretches of runs from the highest level down to the lowest odd one, as the
            // bidirectional algorithm prescribes. For runs A0 B1 C2 D1 E0, level 2 reverses C
            // alone and level 1 turns B C D into D C B, giving A D C B E. Only whole runs move
            // here, since the glyphs inside them come from Shape in visual order. A line entirely
            // at level 0 skips the loop.
            for (int level = highest; level >= lowestOdd && level > 0; --level) {
                for (std::size_t i = 0; i < runs.size();) {
                    if (runs[i].level < level) {
                        ++i;
                        continue;
                    }
                    std::size_t j = i;
                    while (j < runs.size() && runs[j].level >= level)
                        ++j;
                    std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
                    i = j;
                }
            }
        }
        float pen = 0;
        for (const auto& run : runs) {
            // The runs share one pen, so each starts where the one to its left ended.
            Shape(run, line.glyphs, pen);
            Measure(*run.font, run.size, line);
        }
        // A line with nothing to shape takes its height from the face and size at its start, often
        // the line break itself. After a final line break there is no such code point, so the
        // first face and the style's size are used.
        if (runs.empty()) {
            const float size = begin < sizes.size() ? sizes[begin] : style.Size;
            Measure(begin < fonts.size() ? *fonts[begin] : *chain.front(), size, line);
        }
        line.width = pen;
        line.height = (line.ascent + line.descent + gap) * style.LineSpacing;
        return line;
    }

    void Measure(const Font& font, float size, ShapedLine& line)
    {
        const float scale = size / font.UnitsPerEm();
        // Each call can only raise the values, so the tallest run sets the line. The descender is
        // negated because descent is stored as a positive distance.
        line.ascent = std::max(line.ascent, font.Ascender() * scale);
        line.descent = std::max(line.descent, -font.Descender() * scale);
        gap = std::max(gap, font.LineGap() * scale);
    }

    const std::vector<const Font*>& chain;
    const TextStyle& style;
    hb_buffer_t* buffer = nullptr;
    const std::u32string* text = nullptr;
    std::vector<float> sizes;
    std::vector<const Font*> fonts;
    std::vector<FriBidiLevel> levels;
    FriBidiLevel paragraphLevel = 0;
    float gap = 0;
};

} // namespace

// The caret stands where reading of the glyph begins: the left edge for left to right, the right
// edge for right to left. An index inside a ligature matches no cluster. If a ligature at cluster
// 3 covers 3 and 4, index 4 falls through to the far edge of that glyph.
float ShapedLine::CaretX(std::uint32_t index) const
{
    for (const auto& glyph : glyphs)
        if (glyph.cluster == index)
            return glyph.rightToLeft ? glyph.x + glyph.advance : glyph.x;
    // After the last code point of its run: the far edge of the glyph before the caret.
    const ShapedGlyph* before = nullptr;
    for (const auto& glyph : glyphs)
        if (glyph.cluster < index && (before == nullptr || glyph.cluster > before->cluster))
            before = &glyph;
    // With no glyph before the index, the caret goes to the side where the paragraph starts.
    if (before == nullptr)
        return rightToLeft ? width : 0;
    return before->rightToLeft ? before->x : before->x + before->advance;
}

std::uint32_t ShapedLine::IndexAt(float x) const
{
    std::uint32_t best = begin;
    float bestDistance = 1e30f;
    // The end is included, so the caret can stand after the last code point. The strict comparison
    // below lets the lower index win when two positions are equally near.
    for (std::uint32_t i = begin; i <= end; ++i) {
        const float distance = std::abs(CaretX(i) - x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

std::vector<std::uint32_t> ShapedText::VisualClusters() const
{
    // Follows the lines from top to bottom. A code point that was shaped into several glyphs
    // appears once for each.
    std::vector<std::uint32_t> clusters;
    for (const auto& line : lines)
        for (const auto& glyph : line.glyphs)
            clusters.push_back(glyph.cluster);
    return clusters;
}

// The collection is held by reference and must outlive the shaper. A capacity of at least 1 lets
// the eviction loop in Shape stop once the cache is empty.
TextShaper::TextShaper(const FontCollection& fontCollection, std::size_t cacheCapacity)
    : fonts(fontCollection), capacity(std::max<std::size_t>(cacheCapacity, 1))
{
}

TextShaper::~TextShaper() = default;

std::size_t TextShaper::KeyHash::operator()(const Key& key) const
{
    // Equality compares the whole style, so a field left out of this hash would only cause more
    // collisions, not wrong hits.
    std::size_t h = std::hash<std::string>{}(key.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<float>{}(key.style.Size));
    mix(static_cast<std::size_t>(key.style.Weight));
    mix(static_cast<std::size_t>(key.style.Direction));
    mix(key.style.RichText ? 1u : 0u);
    mix(std::hash<float>{}(key.style.MaxWidth));
    mix(std::hash<float>{}(key.style.LineSpacing));
    return h;
}

ShapedText TextShaper::ShapeUncached(std::string_view utf8, const TextStyle& style) const
{
    // Returns a result with no lines at all, because Layouter cannot work with an empty chain.
    if (fonts.Empty())
        return {};
    StyledText styled;
    if (style.RichText) {
        styled = ParseSizeTags(utf8, style.Size);
    } else {
        styled.text = DecodeUtf8(utf8);
        styled.sizes.assign(styled.text.size(), style.Size);
    }
    Layouter layouter(fonts.Faces(style.Weight), style);
    return layouter.LayOut(std::move(styled));
}

const ShapedText& TextShaper::Shape(std::string_view utf8, const TextStyle& style)
{
    Key key{std::string(utf8), style};
    if (auto it = cache.find(key); it != cache.end()) {
        // splice moves the list node without invalidating iterators, so the one stored in the
        // entry stays good.
        recency.splice(recency.begin(), recency, it->second.order);
        return it->second.shaped;
    }
    // Evicts before inserting, so the new entry cannot be the one removed. The map entry goes
    // first, because its key is read from the list node that pop_back destroys.
    while (cache.size() >= capacity) {
        cache.erase(recency.back());
        recency.pop_back();
    }
    // The list takes its copy while key is still intact; the map then gets the moved original and
    // an iterator to the new front node.
    recency.push_front(key);
    auto [it, inserted] = cache.emplace(std::move(key), Entry{ShapeUncached(utf8, style), recency.begin()});
    return it->second.shaped;
}

void TextShaper::ClearCache()
{
    // Both containers are emptied together, since each entry points into the list. References
    // returned by Shape end here.
    cache.clear();
    recency.clear();
}

TextShaper& TextShaper::Shared()
{
    // Declared before the shaper, so it is built first and destroyed last, as the shaper refers to
    // it.
    static std::unique_ptr<FontCollection> collection = FontCollection::LoadDefault();
    static TextShaper shaper(*collection);
    return shaper;
}

} // namespace Engine::Text
