/*
 * Measures, paints and handles input for the picture and the value controls. Measuring shapes the
 * texts to find a preferred size; painting shapes them again and divides the content box between
 * label and control, mirrored for right-to-left text. User input ends in the same SetValue that
 * code calls, which stores the value before raising ValueChanged. The slider takes its track from
 * one method for both painting and pointer input, so the two agree.
 */
#include "Engine/UI/Controls.h"

#include "Engine/UI/Label.h"
#include "Engine/UI/Painter.h"
#include "Engine/UI/UiDocument.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

using Engine::Render::FillMode;

namespace {

// Shared by the controls: Knob also fills the unchecked toggle and the dropdown box, and Accent
// marks the filled track and the checked toggle.
constexpr Color Accent{0.18f, 0.53f, 0.87f, 1};
constexpr Color Track{0.78f, 0.80f, 0.84f, 1};
constexpr Color Knob{1, 1, 1, 1};
constexpr Color Frame{0.55f, 0.58f, 0.64f, 1};
constexpr float LabelGap = 12;

// Borrows the shaped text without owning it. For empty text the pointer is null and the width 0,
// so test the pointer before reading a height.
struct TextPart {
    const Engine::Text::ShapedText* shaped = nullptr;
    float width = 0;
};

TextPart ShapeText(const Element& element, std::string_view text)
{
    if (text.empty())
        return {};
    const auto& shaped = ShaperOf(element).Shape(text, TextStyleFor(element, text, 0));
    // Rounded up so that a box of this width is never a fraction narrower than its text.
    return {&shaped, std::ceil(shaped.width)};
}

// Splits a control's content box into its label part (at the start side) and the rest.
void SplitLabel(const Element& element, const Rect& content, float labelWidth, Rect& labelBox, Rect& rest)
{
    // Without a label the gap is dropped too, and the control gets the whole content box.
    if (labelWidth <= 0) {
        labelBox = {content.x, content.y, 0, content.height};
        rest = content;
        return;
    }
    // A long label may take at most half the box. With a content width of 300 and a label of 200,
    // the label gets 150 and the control 300 - 150 - 12 = 138.
    const float width = std::min(labelWidth, content.width * 0.5f);
    if (element.Computed().RightToLeft()) {
        labelBox = {content.Right() - width, content.y, width, content.height};
        rest = {content.x, content.y, std::max(0.0f, content.width - width - LabelGap), content.height};
    } else {
        labelBox = {content.x, content.y, width, content.height};
        rest = {content.x + width + LabelGap, content.y, std::max(0.0f, content.width - width - LabelGap), content.height};
    }
}

void DrawLabel(Painter& painter, const Element& element, const TextPart& part, const Rect& box, TextAlign align)
{
    if (part.shaped == nullptr)
        return;
    painter.DrawText(TextBlock{part.shaped, align, VerticalAlign::Middle, element.Computed().color}, box);
}

} // namespace

// ---- Image

Vector2 Image::MeasureContent(float)
{
    // A size set on the sprite wins over the size of its texture.
    if (sprite.size.x > 0 && sprite.size.y > 0)
        return sprite.size;
    if (sprite.texture == Engine::Render::NoTexture)
        return {0, 0};
    const auto size = Document() != nullptr ? Document()->Textures().SizeOf(sprite.texture) : Engine::Platform::Size{};
    // The uv rectangle is a fraction of the texture: a texture 256 wide with a uv width of 0.5
    // measures 128.
    return {static_cast<float>(size.width) * sprite.uv.width, static_cast<float>(size.height) * sprite.uv.height};
}

void Image::PaintContent(Painter& painter)
{
    const Rect content = ContentRect();
    Rect target = content;
    const Vector2 natural = painter.SpriteSize(sprite);
    // Plain colours and sprites without a known size skip the scaling and fill the content box;
    // the size test also keeps the divisions below from dividing by zero.
    if (sprite.texture != Engine::Render::NoTexture && scaleMode != ScaleMode::StretchToFill && natural.x > 0 && natural.y > 0) {
        const float sx = content.width / natural.x;
        const float sy = content.height / natural.y;
        // The smaller factor fits the whole picture inside; the larger covers the box and
        // overflows one side. For a 100x100 picture in a 200x100 box the factors are 2 and 1:
        // fitting gives 100x100, inset by 50 on the left, and cropping gives 200x200, starting 50
        // above the box.
        const float s = scaleMode == ScaleMode::ScaleToFit ? std::min(sx, sy) : std::max(sx, sy);
        target = {content.x + (content.width - natural.x * s) / 2, content.y + (content.height - natural.y * s) / 2,
                  natural.x * s, natural.y * s};
    }
    const bool crop = scaleMode == ScaleMode::ScaleAndCrop && (target.width > content.width || target.height > content.height);
    Sprite shown = sprite;
    if (crop) {
        // Crop through the texture coordinates so the picture keeps its place under fills.
        const float u = (content.x - target.x) / target.width;
        // In that 200x100 example v is 50 / 200 = 0.25 and the uv height is scaled by 100 / 200,
        // so the middle half of the picture is shown.
        const float v = (content.y - target.y) / target.height;
        shown.uv = {sprite.uv.x + u * sprite.uv.width, sprite.uv.y + v * sprite.uv.height,
                    sprite.uv.width * content.width / target.width, sprite.uv.height * content.height / target.height};
        target = content;
    }
    // Screen y grows downwards, so a counter-clockwise angle turns the quad the other way round.
    constexpr float radiansPerDegree = 3.14159265358979f / 180.0f;
    painter.DrawSprite(shown, target, tintColor, fillMethod, fillAmount, fillOrigin, fillClockwise, Computed().cornerRadius,
                       -rotation * radiansPerDegree, material.get());
}

// ---- SliderInt

SliderInt::SliderInt(std::string sliderLabel, int lowValue, int highValue, std::string elementName)
    : Element(std::move(elementName)), label(std::move(sliderLabel)), low(std::min(lowValue, highValue)),
      high(std::max(lowValue, highValue)), current(low)
{
}

// The bounds may come in either order. The current value is clamped again through SetValue, so
// narrowing the range can raise ValueChanged: 80 in a new range of 0 to 50 becomes 50 and reports
// 80 to 50.
void SliderInt::SetRange(int lowValue, int highValue)
{
    low = std::min(lowValue, highValue);
    high = std::max(lowValue, highValue);
    SetValue(current);
}

void SliderInt::SetValue(int newValue)
{
    const int previous = current;
    // Clamped before comparing, so asking for 150 when the value already sits at a maximum of 100
    // raises nothing.
    current = std::clamp(newValue, low, high);
    if (current != previous)
        ValueChanged(ChangeEvent<int>{previous, current});
}

void SliderInt::SetValueWithoutNotify(int newValue) { current = std::clamp(newValue, low, high); }

Vector2 SliderInt::MeasureContent(float)
{
    const TextPart part = ShapeText(*this, label);
    const float textHeight = part.shaped != nullptr ? part.shaped->height : 0;
    // The 200 is the width asked for the track and knob beside the label.
    return {(part.width > 0 ? part.width + LabelGap : 0) + 200, std::max(textHeight, 36.0f)};
}

Rect SliderInt::TrackRect() const
{
    Rect labelBox;
    Rect rest;
    SplitLabel(*this, ContentRect(), ShapeText(*this, label).width, labelBox, rest);
    const float knob = std::min(rest.height, 32.0f);
    // The track is inset by half a knob at each end so the knob stays inside the control at both
    // extremes. A rest 200 wide and 36 high has a knob of 32 and a track from 16 to 184; at the
    // maximum the knob covers 168 to 200.
    return {rest.x + knob / 2, rest.y, std::max(0.0f, rest.width - knob), rest.height};
}

void SliderInt::SetFromPoint(Vector2 point)
{
    // The pointer position is taken back through the element's world transform, because TrackRect
    // is in untransformed layout coordinates.
    const Vector2 local = WorldTransform().Inverse(point);
    const Rect track = TrackRect();
    // With no track width or a single possible value there is no position to work out, and the
    // division below would fail on a zero width.
    if (track.width <= 0 || high == low) {
        SetValue(low);
        return;
    }
    // Clamping holds the value at an end while the pointer is dragged past it. In a range of 0 to
    // 10, a fraction of 0.26 gives 2.6 and rounds to 3.
    const float t = std::clamp((local.x - track.x) / track.width, 0.0f, 1.0f);
    SetValue(low + static_cast<int>(std::lround(t * static_cast<float>(high - low))));
}

void SliderInt::OnPointerDown(const PointerData& data)
{
    // Without a document no drag starts, so the move and up handlers do nothing either.
    if (Document() == nullptr)
        return;
    dragging = true;
    Document()->CapturePointer(*this);
    // The press itself already sets the value; no movement is needed.
    SetFromPoint(data.position);
    data.StopPropagation();
}

void SliderInt::OnPointerMove(const PointerData& data)
{
    if (dragging)
        SetFromPoint(data.position);
}

void SliderInt::OnPointerUp(const PointerData& data)
{
    if (!dragging)
        return;
    SetFromPoint(data.position);
    dragging = false;
    // Checked again because the element may have left its document since the press, for example
    // through a ValueChanged handler.
    if (Document() != nullptr)
        Document()->ReleasePointer(*this);
}

void SliderInt::PaintContent(Painter& painter)
{
    const TextPart part = ShapeText(*this, label);
    Rect labelBox;
    Rect rest;
    SplitLabel(*this, ContentRect(), part.width, labelBox, rest);
    DrawLabel(painter, *this, part, labelBox, TextAlign::Start);

    const Rect track = TrackRect();
    const float thickness = 8;
    const float y = track.y + (track.height - thickness) / 2;
    // The guard avoids 0 / 0 for a single-value range. The casts matter as well: integer division
    // would give 0 for everything below the maximum, where 15 in 10 to 20 should give 0.5.
    const float t = high == low ? 0.0f : static_cast<float>(current - low) / static_cast<float>(high - low);
    painter.FillRect({track.x, y, track.width, thickness}, Track, thickness / 2);
    painter.FillRect({track.x, y, track.width * t, thickness}, Accent, thickness / 2);
    // Must stay the same formula as in TrackRect, whose inset is half of this size.
    const float knob = std::min(rest.height, 32.0f);
    const Rect knobRect{track.x + track.width * t - knob / 2, track.y + (track.height - knob) / 2, knob, knob};
    // Painted after both bars so that the knob covers the point where they meet.
    painter.FillRect(knobRect, Knob, knob / 2);
    painter.StrokeRect(knobRect, Accent, 3, knob / 2);
}

// ---- Toggle

void Toggle::SetValue(bool newValue)
{
    if (newValue == on)
        return;
    on = newValue;
    // The event is raised only on a change, so the previous value is simply the opposite of the
    // new one.
    ValueChanged(ChangeEvent<bool>{!on, on});
}

Vector2 Toggle::MeasureContent(float)
{
    const TextPart part = ShapeText(*this, label);
    const float textHeight = part.shaped != nullptr ? part.shaped->height : 0;
    return {32 + (part.width > 0 ? LabelGap + part.width : 0), std::max(textHeight, 32.0f)};
}

void Toggle::PaintContent(Painter& painter)
{
    const Rect content = ContentRect();
    const float box = std::min(32.0f, content.height);
    const bool rtl = Computed().RightToLeft();
    const Rect boxRect{rtl ? content.Right() - box : content.x, content.y + (content.height - box) / 2, box, box};
    painter.FillRect(boxRect, on ? Accent : Knob, 6);
    painter.StrokeRect(boxRect, on ? Accent : Frame, 2, 6);
    // The mark is centred, since 0.28 + 0.44 + 0.28 = 1: a box of 32 has a mark of about 14, inset
    // by about 9.
    if (on)
        painter.FillRect({boxRect.x + box * 0.28f, boxRect.y + box * 0.28f, box * 0.44f, box * 0.44f}, Knob, 3);
    const TextPart part = ShapeText(*this, label);
    const Rect labelBox{rtl ? content.x : content.x + box + LabelGap, content.y,
                        std::max(0.0f, content.width - box - LabelGap), content.height};
    // The label is aligned towards the box in both directions: in right-to-left layouts the box
    // sits at the right edge and the text ends beside it.
    DrawLabel(painter, *this, part, labelBox, rtl ? TextAlign::Right : TextAlign::Left);
}

// ---- DropdownField

void DropdownField::SetValue(const std::string& newValue)
{
    if (newValue == current)
        return;
    // The new value is stored before the event, so handlers reading value() see it. The parameter
    // is not read after this, which matters when it refers to an entry of choices that a handler
    // changes.
    std::string previous = std::exchange(current, newValue);
    ValueChanged(ChangeEvent<std::string>{std::move(previous), current});
}

int DropdownField::index() const
{
    // When a choice occurs twice, the first match is given.
    const auto it = std::find(choices.begin(), choices.end(), current);
    return it == choices.end() ? -1 : static_cast<int>(it - choices.begin());
}

void DropdownField::SetIndex(int newIndex)
{
    // An index outside the choices, -1 included, leaves the value as it is.
    if (newIndex >= 0 && static_cast<std::size_t>(newIndex) < choices.size())
        SetValue(choices[static_cast<std::size_t>(newIndex)]);
}

Vector2 DropdownField::MeasureContent(float)
{
    const TextPart labelPart = ShapeText(*this, label);
    float widest = 0;
    float height = 36;
    for (const auto& choice : choices) {
        const TextPart part = ShapeText(*this, choice);
        // Measured over all choices rather than the current one, so picking another choice does
        // not change the preferred width.
        widest = std::max(widest, part.width);
        if (part.shaped != nullptr)
            height = std::max(height, part.shaped->height);
    }
    // Painting takes 48 of the 56 for margins and arrow. With a widest choice of 100 the box is
    // 156 wide and the value gets 108.
    return {(labelPart.width > 0 ? labelPart.width + LabelGap : 0) + widest + 56, height + 8};
}

void DropdownField::OnClick()
{
    // The menu callback holds a bare pointer to this field, so the field must still exist when a
    // choice is made. The index passed is -1 when the current value is not among the choices.
    if (Document() != nullptr)
        Document()->OpenMenu(*this, choices, index(), [this](int chosen) { SetIndex(chosen); });
}

void DropdownField::PaintContent(Painter& painter)
{
    const TextPart labelPart = ShapeText(*this, label);
    Rect labelBox;
    Rect box;
    SplitLabel(*this, ContentRect(), labelPart.width, labelBox, box);
    DrawLabel(painter, *this, labelPart, labelBox, TextAlign::Start);

    painter.FillRect(box, Knob, 6);
    painter.StrokeRect(box, Frame, 2, 6);
    const bool rtl = Computed().RightToLeft();
    const float arrow = 12;
    // A small downward triangle drawn as a radial fill would need a sprite; three stacked bars read
    // as an arrow at this size.
    const float ax = rtl ? box.x + 12 : box.Right() - 12 - arrow;
    // The three bars are 9 high together, so starting 4 above the middle roughly centres them.
    const float ay = box.y + box.height / 2 - 4;
    for (int i = 0; i < 3; ++i) {
        // Each bar is 2.5 shorter on both sides than the one above, giving widths of 12, 7 and 2.
        const float inset = static_cast<float>(i) * 2.5f;
        painter.FillRect({ax + inset, ay + static_cast<float>(i) * 3, arrow - 2 * inset, 3}, Frame);
    }
    const TextPart value = ShapeText(*this, current);
    // Keeps 12 free on the text's start side and 36 on the arrow's side, where the arrow takes up
    // 12 to 24 from the edge. The two swap sides in right-to-left layouts.
    const Rect valueBox{rtl ? box.x + 36 : box.x + 12, box.y, std::max(0.0f, box.width - 48), box.height};
    DrawLabel(painter, *this, value, valueBox, TextAlign::Start);
}

} // namespace Engine::UI
