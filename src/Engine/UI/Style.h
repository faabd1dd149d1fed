#pragma once
// Style properties of UI elements.
//
// `Style` is what a style sheet rule or an element's inline style says: every property is optional,
// and an unset one leaves the decision to the next source. `ComputedStyle` is the result for one
// element: defaults, then the properties inherited from the parent (text colour, font, alignment,
// direction, visibility), then the matching rules by specificity and order, then the inline style.
//
// Lengths are in panel units (the reference resolution), or a percentage of the parent's content
// box. Positions are measured from the top-left, y down.

#include "Engine/Core/Math.h"
#include "Engine/Platform/Geometry.h"
#include "Engine/Render/TextureStore.h"

#include <optional>

namespace Engine::UI {

using Engine::Core::Color;
using Engine::Platform::Rect;
using Engine::Platform::Vector2;

enum class Unit : std::uint8_t { Auto, Pixel, Percent };

struct Length {
    float value = 0;
    Unit unit = Unit::Auto;

    [[nodiscard]] bool IsAuto() const { return unit == Unit::Auto; }
    // Percent of `basis`; Auto gives `fallback`.
    [[nodiscard]] float Resolve(float basis, float fallback = 0) const
    {
        return unit == Unit::Pixel ? value : unit == Unit::Percent ? basis * value / 100.0f : fallback;
    }
    friend bool operator==(Length, Length) = default;
};

[[nodiscard]] constexpr Length Px(float value) { return {value, Unit::Pixel}; }
[[nodiscard]] constexpr Length Percent(float value) { return {value, Unit::Percent}; }
[[nodiscard]] constexpr Length AutoLength() { return {}; }

enum class Display : std::uint8_t { Flex, Grid, None };
enum class Position : std::uint8_t { Relative, Absolute };
enum class FlexDirection : std::uint8_t { Column, ColumnReverse, Row, RowReverse };
enum class Justify : std::uint8_t { FlexStart, Center, FlexEnd, SpaceBetween, SpaceAround, SpaceEvenly };
enum class Align : std::uint8_t { Auto, FlexStart, Center, FlexEnd, Stretch };
enum class Wrap : std::uint8_t { NoWrap, Wrap };
enum class Overflow : std::uint8_t { Visible, Hidden };
enum class Visibility : std::uint8_t { Visible, Hidden };
// Start and End follow the direction of the text (Start is the right edge of Persian text).
enum class TextAlign : std::uint8_t { Start, Center, End, Left, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };
// Layout and text direction. Inherit takes the parent's; Auto looks at the element's own text, or
// for a container the first text inside it, and is right-to-left when that text is Persian.
enum class Direction : std::uint8_t { Inherit, LeftToRight, RightToLeft, Auto };
enum class WhiteSpace : std::uint8_t { Normal, NoWrap };
enum class BackgroundSize : std::uint8_t { Stretch, Contain, Cover, Tile };
enum class FontWeight : std::uint8_t { Regular, Bold };

// A picture or a part of one, from the texture store.
struct Sprite {
    Engine::Render::TextureId texture = Engine::Render::NoTexture;
    Rect uv{0, 0, 1, 1};
    Vector2 size; // natural size in panel units; zero takes the texture's pixel size
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

struct Style {
    std::optional<Display> display;
    std::optional<Position> position;
    std::optional<Length> left, top, right, bottom;
    std::optional<Length> width, height, minWidth, minHeight, maxWidth, maxHeight;
    std::optional<Length> marginLeft, marginTop, marginRight, marginBottom;
    std::optional<Length> paddingLeft, paddingTop, paddingRight, paddingBottom;
    std::optional<FlexDirection> flexDirection;
    std::optional<Justify> justifyContent;
    std::optional<Align> alignItems, alignSelf;
    std::optional<float> flexGrow, flexShrink;
    std::optional<Wrap> flexWrap;
    std::optional<float> gap;        // between children along the line, and between lines
    std::optional<int> gridColumns;  // for Display::Grid
    std::optional<Overflow> overflow;
    std::optional<Visibility> visibility;
    std::optional<Direction> direction;

    std::optional<Color> backgroundColor;
    std::optional<Sprite> backgroundImage;
    std::optional<Color> backgroundImageTint;
    std::optional<float> backgroundPositionX, backgroundPositionY; // panel units from the left / top
    std::optional<BackgroundSize> backgroundSize;
    std::optional<Color> borderColor;
    std::optional<float> borderWidth;
    std::optional<float> cornerRadius;
    std::optional<Vector2> scale; // about the element's centre
    std::optional<float> opacity;

    std::optional<Color> color; // text
    std::optional<float> fontSize;
    std::optional<FontWeight> fontWeight;
    std::optional<TextAlign> textAlign;
    std::optional<VerticalAlign> verticalAlign;
    std::optional<WhiteSpace> whiteSpace;

    // Sets all four sides.
    Style& Margin(Length all);
    Style& Padding(Length all);
    // Copies every property set in `other` over this one.
    void Apply(const Style& other);
};

struct ComputedStyle {
    Display display = Display::Flex;
    Position position = Position::Relative;
    Length left, top, right, bottom;
    Length width, height, minWidth, minHeight, maxWidth, maxHeight;
    Length marginLeft = Px(0), marginTop = Px(0), marginRight = Px(0), marginBottom = Px(0);
    Length paddingLeft = Px(0), paddingTop = Px(0), paddingRight = Px(0), paddingBottom = Px(0);
    FlexDirection flexDirection = FlexDirection::Column;
    Justify justifyContent = Justify::FlexStart;
    Align alignItems = Align::Stretch;
    Align alignSelf = Align::Auto;
    float flexGrow = 0;
    float flexShrink = 1;
    Wrap flexWrap = Wrap::NoWrap;
    float gap = 0;
    int gridColumns = 1;
    Overflow overflow = Overflow::Visible;
    Visibility visibility = Visibility::Visible;
    Direction direction = Direction::LeftToRight; // resolved: LeftToRight or RightToLeft

    Color backgroundColor = Color::Clear();
    std::optional<Sprite> backgroundImage;
    Color backgroundImageTint = Color::White();
    float backgroundPositionX = 0;
    float backgroundPositionY = 0;
    BackgroundSize backgroundSize = BackgroundSize::Stretch;
    Color borderColor = Color::Clear();
    float borderWidth = 0;
    float cornerRadius = 0;
    Vector2 scale{1, 1};
    float opacity = 1;

    Color color = Color::Black();
    float fontSize = 24;
    FontWeight fontWeight = FontWeight::Regular;
    TextAlign textAlign = TextAlign::Start;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    WhiteSpace whiteSpace = WhiteSpace::Normal;

    [[nodiscard]] bool RightToLeft() const { return direction == Direction::RightToLeft; }
};

// Starts a computed style from the parent's inherited properties (or the defaults for the root).
[[nodiscard]] ComputedStyle InheritFrom(const ComputedStyle* parent);
// Writes the set properties of `style` into `computed`; Direction::Inherit and Auto are left to
// the caller, who knows the element's content.
void ApplyTo(const Style& style, ComputedStyle& computed);

} // namespace Engine::UI
