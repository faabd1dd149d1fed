/*
 * Edits one line of UTF-8 text with a caret, and draws it with an optional label, placeholder or
 * mask. Typing, Backspace, Delete and SetValue build a new string and pass it to Change, which
 * stores text and caret and raises ValueChanged. The caret is a byte offset that must stay on a
 * code point boundary, while the shaped line counts code points, so clicks and painting convert
 * between the two. Painting also updates the horizontal scroll that the next click relies on.
 */
#include "Engine/UI/TextField.h"

#include "Engine/Text/Utf8.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Painter.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

using Engine::Platform::Key;
namespace Text = Engine::Text;

namespace {
constexpr float BoxPadding = 10;
constexpr float LabelGap = 12;
constexpr Color Placeholder{0.55f, 0.57f, 0.62f, 1};
constexpr Color Caret{0.18f, 0.53f, 0.87f, 1};

// Drops what a one-line field cannot hold: line breaks, tabs and other control characters.
std::string Clean(std::string_view typed)
{
    // Works on decoded code points, so a character of several bytes is kept or dropped whole. "a",
    // a line break and "b" become "ab".
    std::string out;
    for (char32_t c : Text::DecodeUtf8(typed))
        if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0x2028 && c != 0x2029)
            Text::AppendUtf8(out, c);
    return out;
}
} // namespace

// Puts the caret at the end even when the text stays the same, and ignores isReadOnly, which only
// holds back user edits.
void TextField::SetValue(const std::string& newValue)
{
    std::string cleaned = Clean(newValue);
    // A negative maxLength means no limit. The limit counts code points, so it is turned into a
    // byte offset before cutting.
    if (maxLength >= 0 && Text::CodePointCount(cleaned) > static_cast<std::size_t>(maxLength))
        cleaned.resize(Text::ByteOffsetOfCodePoint(cleaned, static_cast<std::size_t>(maxLength)));
    const std::size_t end = cleaned.size();
    Change(std::move(cleaned), end);
}

void TextField::SetValueWithoutNotify(const std::string& newValue)
{
    text = Clean(newValue);
    caret = text.size();
}

void TextField::SetCursorIndex(std::size_t index)
{
    index = std::min(index, text.size());
    // Snap back to the start of the code point the index falls into.
    while (index > 0 && index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80)
        --index;
    caret = index;
}

void TextField::Change(std::string newText, std::size_t newCaret)
{
    // The caret is set before the comparison, so it moves even if the text is unchanged, and
    // handlers of ValueChanged already see the new caret and text.
    caret = std::min(newCaret, newText.size());
    if (newText == text)
        return;
    std::string previous = std::exchange(text, std::move(newText));
    ValueChanged(ChangeEvent<std::string>{std::move(previous), text});
}

void TextField::Insert(std::string_view typed)
{
    if (isReadOnly)
        return;
    std::string cleaned = Clean(typed);
    if (maxLength >= 0) {
        // The inner minimum keeps the unsigned subtraction from wrapping when the text is already
        // over the limit: with a limit of 5 and 7 code points, the room is 5 - 5 = 0.
        const std::size_t room = static_cast<std::size_t>(maxLength) - std::min(Text::CodePointCount(text), static_cast<std::size_t>(maxLength));
        if (Text::CodePointCount(cleaned) > room)
            cleaned.resize(Text::ByteOffsetOfCodePoint(cleaned, room));
    }
    // Nothing is left if the input was all control characters or the field is full.
    if (cleaned.empty())
        return;
    std::string next = text;
    next.insert(caret, cleaned);
    Change(std::move(next), caret + cleaned.size());
}

void TextField::OnTextInput(std::string_view typed) { Insert(typed); }

void TextField::OnKey(const Engine::Platform::KeyEvent& key)
{
    if (!key.down)
        return;
    // Text without a direction of its own falls back to the direction of the element.
    const bool rtl = Text::DetectDirection(text) == Text::TextDirection::RightToLeft ||
                     (Text::DetectDirection(text) == Text::TextDirection::Auto && Computed().RightToLeft());
    switch (key.key) {
    case Key::Backspace:
        if (!isReadOnly && caret > 0) {
            // Removes a whole code point: with the caret at byte 4 after a two-byte letter, bytes
            // 2 and 3 go and the caret lands on 2.
            const std::size_t from = Text::PreviousCodePoint(text, caret);
            std::string next = text;
            next.erase(from, caret - from);
            Change(std::move(next), from);
        }
        break;
    case Key::Delete:
        if (!isReadOnly && caret < text.size()) {
            const std::size_t to = Text::NextCodePoint(text, caret);
            std::string next = text;
            next.erase(caret, to - caret);
            Change(std::move(next), caret);
        }
        break;
    // The arrows move the caret the way they point on screen: in Persian text left is forward.
    case Key::Left: caret = rtl ? Text::NextCodePoint(text, caret) : Text::PreviousCodePoint(text, caret); break;
    case Key::Right: caret = rtl ? Text::PreviousCodePoint(text, caret) : Text::NextCodePoint(text, caret); break;
    case Key::Home: caret = 0; break;
    case Key::End: caret = text.size(); break;
    case Key::Return:
    case Key::KeypadEnter: Submitted(text); break;
    default: break;
    }
}

std::string TextField::Shown() const
{
    if (!isPasswordField)
        return text;
    std::string masked;
    // One mask character per code point, not per byte, so caret positions in the masked line match
    // those in the value.
    for (std::size_t i = 0, n = Text::CodePointCount(text); i < n; ++i)
        Text::AppendUtf8(masked, maskChar);
    return masked;
}

Rect TextField::BoxRect() const
{
    const Rect content = ContentRect();
    if (label.empty())
        return content;
    const auto& shaped = ShaperOf(*this).Shape(label, TextStyleFor(*this, label, 0));
    // The label takes at most half the width. In a content width of 400, a label 300 wide gets
    // 200, and the box starts at 212 with a width of 188.
    const float width = std::min(std::ceil(shaped.width), content.width * 0.5f);
    if (Computed().RightToLeft())
        return {content.x, content.y, std::max(0.0f, content.width - width - LabelGap), content.height};
    return {content.x + width + LabelGap, content.y, std::max(0.0f, content.width - width - LabelGap), content.height};
}

Vector2 TextField::MeasureContent(float)
{
    const std::string shown = text.empty() ? placeholder : Shown();
    // An "M" stands in when there is neither text nor placeholder, so an empty field keeps the
    // height of a line.
    const auto& shaped = ShaperOf(*this).Shape(shown.empty() ? std::string("M") : shown, TextStyleFor(*this, shown, 0));
    float labelWidth = 0;
    if (!label.empty())
        labelWidth = std::ceil(ShaperOf(*this).Shape(label, TextStyleFor(*this, label, 0)).width) + LabelGap;
    return {labelWidth + std::max(160.0f, std::ceil(shaped.width) + 2 * BoxPadding), std::ceil(shaped.height) + 2 * BoxPadding};
}

void TextField::OnPointerDown(const PointerData& data)
{
    const std::string shown = Shown();
    if (shown.empty()) {
        caret = 0;
        return;
    }
    const auto& shaped = ShaperOf(*this).Shape(shown, TextStyleFor(*this, shown, 0));
    if (shaped.lines.empty())
        return;
    const Rect box = BoxRect();
    // Undoes the element's transform, since the box is in untransformed layout coordinates.
    const Vector2 local = WorldTransform().Inverse(data.position);
    const Rect inner{box.x + BoxPadding, box.y, std::max(0.0f, box.width - 2 * BoxPadding), box.height};
    const auto& line = shaped.lines.front();
    // Must use the same inner box and alignment as PaintContent, less its scroll, or clicks would
    // land beside the drawn letters.
    const float start = Painter::LineStart(line, TextBlock{&shaped, Computed().textAlign}, inner) - scroll;
    const std::uint32_t index = line.IndexAt(local.x - start);
    // Masked text has one code point per code point of the value.
    caret = Text::ByteOffsetOfCodePoint(text, index);
}

void TextField::PaintContent(Painter& painter)
{
    const auto& c = Computed();
    if (!label.empty()) {
        const auto& shaped = ShaperOf(*this).Shape(label, TextStyleFor(*this, label, 0));
        const Rect content = ContentRect();
        painter.DrawText(TextBlock{&shaped, c.RightToLeft() ? TextAlign::Right : TextAlign::Left, VerticalAlign::Middle, c.color},
                         content);
    }
    const Rect box = BoxRect();
    painter.FillRect(box, Color::White(), 6);
    painter.StrokeRect(box, Focused() ? Caret : Color{0.55f, 0.58f, 0.64f, 1}, Focused() ? 3.0f : 2.0f, 6);

    const Rect inner{box.x + BoxPadding, box.y, std::max(0.0f, box.width - 2 * BoxPadding), box.height};
    const bool showingPlaceholder = text.empty();
    const std::string shown = showingPlaceholder ? placeholder : Shown();
    const auto& shaped = ShaperOf(*this).Shape(shown, TextStyleFor(*this, shown, 0));
    TextBlock block{&shaped, c.textAlign, VerticalAlign::Middle, showingPlaceholder ? Placeholder : c.color};

    float caretX = inner.x;
    if (!shaped.lines.empty()) {
        const auto& line = shaped.lines.front();
        const float start = Painter::LineStart(line, block, inner);
        if (!showingPlaceholder) {
            // Position before scrolling. The value's code points up to the caret are counted,
            // which also suits the masked line.
            caretX = start + line.CaretX(static_cast<std::uint32_t>(Text::CodePointCount(std::string_view(text).substr(0, caret))));
            // Keep the caret inside the box by shifting long text.
            if (caretX - scroll > inner.Right())
                scroll = caretX - inner.Right();
            else if (caretX - scroll < inner.x)
                scroll = caretX - inner.x;
            // A line that fits needs no shift, so one left over from longer text is dropped.
            // Otherwise, with an inner box from 10 to 110 and the caret at 150, scroll becomes 40
            // and the caret is drawn at 110.
            if (line.width <= inner.width)
                scroll = 0;
            caretX -= scroll;
        } else {
            // The placeholder is not part of the value, so the caret waits at the edge where
            // reading begins.
            caretX = line.rightToLeft ? inner.Right() : inner.x;
        }
    }
    Rect shifted = inner;
    shifted.x -= scroll;
    // Long text runs past the box on either side, so text and caret are both drawn inside this
    // clip, which has to be popped afterwards.
    painter.PushClip(inner);
    painter.DrawText(block, shifted);
    if (Focused()) {
        // At font size 24 the caret is 31.2 high, or less if the box is too low to leave 8 units
        // free.
        const float height = std::min(inner.height - 8, c.fontSize * 1.3f);
        painter.FillRect({caretX - 1, inner.y + (inner.height - height) / 2, 2, height}, Caret);
    }
    painter.PopClip();
}

} // namespace Engine::UI
