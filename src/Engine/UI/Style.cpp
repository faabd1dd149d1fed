/*
 * Merges optional style properties into one another and into the final values of an element. A
 * single table pairs each optional field with its computed counterpart, and both merging functions
 * walk it with their own lambda. A computed style begins with InheritFrom and is then overwritten
 * by ApplyTo once per source, so a later call wins over an earlier one. Direction stays outside
 * the table and is handled separately.
 */
#include "Engine/UI/Style.h"

namespace Engine::UI {

// Returns the style itself so that calls can be chained.
Style& Style::Margin(Length all)
{
    marginLeft = marginTop = marginRight = marginBottom = all;
    return *this;
}

Style& Style::Padding(Length all)
{
    paddingLeft = paddingTop = paddingRight = paddingBottom = all;
    return *this;
}

namespace {

// The one list of properties, walked by both Apply and ApplyTo.
template <class Fn>
void ForEachProperty(Fn&& fn)
{
    // Every call hands over two member pointers, the optional field and the plain one. Their types
    // differ from line to line, so fn has to be generic. A property without a line here would be
    // skipped by both merging functions.
    fn(&Style::display, &ComputedStyle::display);
    fn(&Style::position, &ComputedStyle::position);
    fn(&Style::left, &ComputedStyle::left);
    fn(&Style::top, &ComputedStyle::top);
    fn(&Style::right, &ComputedStyle::right);
    fn(&Style::bottom, &ComputedStyle::bottom);
    fn(&Style::width, &ComputedStyle::width);
    fn(&Style::height, &ComputedStyle::height);
    fn(&Style::minWidth, &ComputedStyle::minWidth);
    fn(&Style::minHeight, &ComputedStyle::minHeight);
    fn(&Style::maxWidth, &ComputedStyle::maxWidth);
    fn(&Style::maxHeight, &ComputedStyle::maxHeight);
    fn(&Style::marginLeft, &ComputedStyle::marginLeft);
    fn(&Style::marginTop, &ComputedStyle::marginTop);
    fn(&Style::marginRight, &ComputedStyle::marginRight);
    fn(&Style::marginBottom, &ComputedStyle::marginBottom);
    fn(&Style::paddingLeft, &ComputedStyle::paddingLeft);
    fn(&Style::paddingTop, &ComputedStyle::paddingTop);
    fn(&Style::paddingRight, &ComputedStyle::paddingRight);
    fn(&Style::paddingBottom, &ComputedStyle::paddingBottom);
    fn(&Style::flexDirection, &ComputedStyle::flexDirection);
    fn(&Style::justifyContent, &ComputedStyle::justifyContent);
    fn(&Style::alignItems, &ComputedStyle::alignItems);
    fn(&Style::alignSelf, &ComputedStyle::alignSelf);
    fn(&Style::flexGrow, &ComputedStyle::flexGrow);
    fn(&Style::flexShrink, &ComputedStyle::flexShrink);
    fn(&Style::flexWrap, &ComputedStyle::flexWrap);
    fn(&Style::gap, &ComputedStyle::gap);
    fn(&Style::gridColumns, &ComputedStyle::gridColumns);
    fn(&Style::overflow, &ComputedStyle::overflow);
    fn(&Style::visibility, &ComputedStyle::visibility);
    fn(&Style::backgroundColor, &ComputedStyle::backgroundColor);
    // The computed side is optional as well; ApplyTo stores the sprite in it, and it stays empty
    // when no source sets an image.
    fn(&Style::backgroundImage, &ComputedStyle::backgroundImage);
    fn(&Style::backgroundImageTint, &ComputedStyle::backgroundImageTint);
    fn(&Style::backgroundPositionX, &ComputedStyle::backgroundPositionX);
    fn(&Style::backgroundPositionY, &ComputedStyle::backgroundPositionY);
    fn(&Style::backgroundSize, &ComputedStyle::backgroundSize);
    fn(&Style::borderColor, &ComputedStyle::borderColor);
    fn(&Style::borderWidth, &ComputedStyle::borderWidth);
    fn(&Style::cornerRadius, &ComputedStyle::cornerRadius);
    fn(&Style::scale, &ComputedStyle::scale);
    fn(&Style::opacity, &ComputedStyle::opacity);
    fn(&Style::color, &ComputedStyle::color);
    fn(&Style::fontSize, &ComputedStyle::fontSize);
    fn(&Style::fontWeight, &ComputedStyle::fontWeight);
    fn(&Style::textAlign, &ComputedStyle::textAlign);
    fn(&Style::verticalAlign, &ComputedStyle::verticalAlign);
    fn(&Style::whiteSpace, &ComputedStyle::whiteSpace);
}

} // namespace

// Unset fields of the other style leave this one's values alone: a width set here survives if the
// other sets only a height.
void Style::Apply(const Style& other)
{
    ForEachProperty([&](auto styleField, auto) {
        if ((other.*styleField).has_value())
            this->*styleField = other.*styleField;
    });
    // Direction has no line in the table, so it is copied by hand, with Inherit and Auto kept as
    // they are.
    if (other.direction)
        direction = other.direction;
}

void ApplyTo(const Style& style, ComputedStyle& computed)
{
    ForEachProperty([&](auto styleField, auto computedField) {
        if ((style.*styleField).has_value())
            computed.*computedField = *(style.*styleField);
    });
}

ComputedStyle InheritFrom(const ComputedStyle* parent)
{
    ComputedStyle computed;
    // The root has no parent and starts from the member defaults.
    if (parent == nullptr)
        return computed;
    // Only these properties pass down; the rest keep their defaults. Under a parent with font size
    // 32 and a red background, a child starts with size 32 and a clear background.
    computed.color = parent->color;
    computed.fontSize = parent->fontSize;
    computed.fontWeight = parent->fontWeight;
    computed.textAlign = parent->textAlign;
    computed.whiteSpace = parent->whiteSpace;
    computed.visibility = parent->visibility;
    computed.direction = parent->direction;
    return computed;
}

} // namespace Engine::UI
