/*
 * Turns an element's text into shaped text for measuring and painting. TextStyleFor builds the
 * shaping settings from the computed style and ShaperOf picks the shaper; measuring, natural width
 * and painting all pass through both, so they differ only in the width they wrap to.
 */
#include "Engine/UI/Label.h"

#include "Engine/Text/RichText.h"
#include "Engine/UI/Painter.h"
#include "Engine/UI/UiDocument.h"

#include <cmath>

namespace Engine::UI {

using Engine::Text::TextDirection;

TextDirection TextDirectionFor(const Element& element, std::string_view text)
{
    switch (element.DeclaredDirection()) {
    case Direction::LeftToRight: return TextDirection::LeftToRight;
    case Direction::RightToLeft: return TextDirection::RightToLeft;
    default: break;
    }
    const TextDirection detected = Engine::Text::DetectDirection(text);
    // Auto means the text itself does not settle it, so the computed direction decides.
    if (detected != TextDirection::Auto)
        return detected;
    return element.Computed().RightToLeft() ? TextDirection::RightToLeft : TextDirection::LeftToRight;
}

Engine::Text::TextShaper& ShaperOf(const Element& element)
{
    return element.Document() != nullptr ? element.Document()->Shaper() : Engine::Text::TextShaper::Shared();
}

Engine::Text::TextStyle TextStyleFor(const Element& element, std::string_view text, float maxWidth, bool richText)
{
    const auto& c = element.Computed();
    Engine::Text::TextStyle style;
    style.Size = c.fontSize;
    style.Weight = c.fontWeight == FontWeight::Bold ? Engine::Text::FontWeight::Bold : Engine::Text::FontWeight::Regular;
    style.RichText = richText;
    // 0 stands for no wrapping; an unbounded or used-up width ends there too.
    style.MaxWidth = c.whiteSpace == WhiteSpace::Normal && std::isfinite(maxWidth) && maxWidth > 0 ? maxWidth : 0;
    // The tags' own letters ("size") must not make a Persian text read left to right.
    style.Direction = richText ? TextDirectionFor(element, Engine::Text::EncodeUtf8(Engine::Text::ParseSizeTags(text, c.fontSize).text))
                               : TextDirectionFor(element, text);
    return style;
}

Vector2 Label::MeasureContent(float availableWidth)
{
    const auto& shaped = ShaperOf(*this).Shape(text, TextStyleFor(*this, text, availableWidth, richText));
    // Whole units up, so a label measured at its natural width never wraps when laid out at it.
    return {std::ceil(shaped.width), std::ceil(shaped.height)};
}

float Label::NaturalWidth()
{
    const auto& c = Computed();
    const float basis = Parent() != nullptr ? Parent()->LayoutRect().width : 0;
    // Width 0 keeps the text on one line even where the style wraps. A shaped width of 41.2 with
    // padding 8 on each side and border 1 gives 42 + 16 + 2 = 60.
    const auto& shaped = ShaperOf(*this).Shape(text, TextStyleFor(*this, text, 0, richText));
    return std::ceil(shaped.width) + c.paddingLeft.Resolve(basis) + c.paddingRight.Resolve(basis) + 2 * c.borderWidth;
}

// The extra half unit absorbs rounding: text measured at 120 must not wrap because the content box
// came out as 119.99.
const Engine::Text::ShapedText& Label::Shaped() { return ShaperOf(*this).Shape(text, TextStyleFor(*this, text, ContentRect().width + 0.5f, richText)); }

void Label::PaintContent(Painter& painter)
{
    if (text.empty())
        return;
    const auto& c = Computed();
    TextBlock block{&Shaped(), c.textAlign, c.verticalAlign, c.color};
    painter.DrawText(block, ContentRect());
}

} // namespace Engine::UI
