/*
 * Turns each animatable property of an element into a get/set pair, and each public function into
 * one call that joins a pair, a goal and a duration. Three builders do the joining: one for single
 * numbers, one for a whole vector, one for a single axis of a vector. Every tween carries the key
 * made by Target, the same key that killing and querying use. The closures hold the element by
 * reference, so they rely on that key's life token to end a tween with its element.
 */
#include "Engine/UI/UiTweens.h"

#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/ValueTween.h"

namespace Engine::UI {

namespace Tw = Engine::Tween;

namespace {

// One two-component property of an element, read and written as a whole.
struct Property {
    // Plain function pointers suffice because the accessors capture nothing; the pairs can then be
    // constants and be copied cheaply into each tween's closures.
    Vector2 (*get)(const Element&);
    void (*set)(Element&, Vector2);
};

// The pixel length a size tween starts from: the inline one, else what the layout made of it.
float PixelsOf(const std::optional<Length>& length, float laidOut)
{
    // With an inline width of 120 pixels and a laid-out width of 100 the start is 120; with no
    // inline width, or one in another unit, it is 100.
    return length && length->unit == Unit::Pixel ? length->value : laidOut;
}

constexpr Property WorldPlace{[](const Element& e) { return e.WorldPosition(); },
                              [](Element& e, Vector2 v) { e.SetWorldPosition(v); }};
constexpr Property LocalPlace{[](const Element& e) { return e.LocalPosition(); },
                              [](Element& e, Vector2 v) { e.SetLocalPosition(v); }};
constexpr Property ScaleOf{[](const Element& e) { return e.LocalScale(); },
                           [](Element& e, Vector2 v) { e.SetLocalScale(v); }};
// The first write makes both lengths inline pixels, so later reads return the written value
// without waiting for a layout.
constexpr Property PixelSize{
    [](const Element& e) {
        return Vector2{PixelsOf(e.style.width, e.LayoutRect().width), PixelsOf(e.style.height, e.LayoutRect().height)};
    },
    [](Element& e, Vector2 v) {
        e.style.width = Px(v.x);
        e.style.height = Px(v.y);
    }};

// A one-number property.
struct Scalar {
    float (*get)(const Element&);
    void (*set)(Element&, float);
};

constexpr Scalar OpacityOf{[](const Element& e) { return e.Opacity(); }, [](Element& e, float v) { e.SetOpacity(v); }};
// Separate from PixelSize so that a width tween leaves the height's style alone; going through the
// pair would pin a height that the layout should decide.
constexpr Scalar PixelWidth{[](const Element& e) { return PixelsOf(e.style.width, e.LayoutRect().width); },
                            [](Element& e, float v) { e.style.width = Px(v); }};
constexpr Scalar PixelHeight{[](const Element& e) { return PixelsOf(e.style.height, e.LayoutRect().height); },
                             [](Element& e, float v) { e.style.height = Px(v); }};

Tw::Tween Single(Element& element, Scalar property, float to, float duration)
{
    // The property is captured by value since the parameter is gone once this returns, while the
    // tween goes on calling it.
    return Tw::To<float>(Target(element), [&element, property] { return property.get(element); },
                         [&element, property](float v) { property.set(element, v); }, to, duration);
}

// Each step writes both components, so a running Move overrides whatever else sets x or y of the
// same place.
Tw::Tween Whole(Element& element, Property property, Vector2 to, float duration)
{
    return Tw::To<Vector2>(Target(element), [&element, property] { return property.get(element); },
                           [&element, property](Vector2 v) { property.set(element, v); }, to, duration);
}

// One component of a property; the other is read afresh at every write, so tweens of the two
// axes, or a tween of one axis and code that sets the other, do not overwrite each other.
Tw::Tween OneAxis(Element& element, Property property, float Vector2::*axis, float to, float duration)
{
    return Tw::To<float>(
        Target(element), [&element, property, axis] { return property.get(element).*axis; },
        [&element, property, axis](float v) {
            // If x is being tweened while other code sets y from 20 to 80, this read picks up 80
            // and the write keeps it.
            Vector2 whole = property.get(element);
            whole.*axis = v;
            property.set(element, whole);
        },
        to, duration);
}

} // namespace

Tw::TweenTarget Target(const Element& element) { return Tw::TweenTarget::Tracked(&element, element.LifeToken()); }

// The key names the element and no property, so stopping a Move this way stops a running Fade too.
int KillTweens(const Element& element, bool complete) { return Tw::Kill(Target(element), complete); }

bool IsTweening(const Element& element) { return Tw::IsTweening(Target(element)); }

Tw::Tween Move(Element& element, Vector2 worldTo, float duration) { return Whole(element, WorldPlace, worldTo, duration); }
Tw::Tween MoveX(Element& element, float worldX, float duration) { return OneAxis(element, WorldPlace, &Vector2::x, worldX, duration); }
Tw::Tween MoveY(Element& element, float worldY, float duration) { return OneAxis(element, WorldPlace, &Vector2::y, worldY, duration); }
Tw::Tween MoveLocal(Element& element, Vector2 to, float duration) { return Whole(element, LocalPlace, to, duration); }
Tw::Tween MoveLocalX(Element& element, float to, float duration) { return OneAxis(element, LocalPlace, &Vector2::x, to, duration); }
Tw::Tween MoveLocalY(Element& element, float to, float duration) { return OneAxis(element, LocalPlace, &Vector2::y, to, duration); }

Tw::Tween SlideIn(Element& element, Vector2 offset, float duration)
{
    // Set before the tween is made, so that it starts from the offset: with (0, 300) the element
    // jumps there and runs back to (0, 0). Without this an element already at home would not move.
    element.SetLocalPosition(offset);
    return MoveLocal(element, {0, 0}, duration);
}

// The element stays at the offset afterwards; it is neither hidden nor removed from the tree here.
Tw::Tween SlideOut(Element& element, Vector2 offset, float duration) { return MoveLocal(element, offset, duration); }

Tw::Tween Scale(Element& element, Vector2 to, float duration) { return Whole(element, ScaleOf, to, duration); }
Tw::Tween Scale(Element& element, float uniform, float duration) { return Whole(element, ScaleOf, {uniform, uniform}, duration); }
Tw::Tween ScaleX(Element& element, float to, float duration) { return OneAxis(element, ScaleOf, &Vector2::x, to, duration); }
Tw::Tween ScaleY(Element& element, float to, float duration) { return OneAxis(element, ScaleOf, &Vector2::y, to, duration); }

Tw::Tween Fade(Element& element, float opacity, float duration) { return Single(element, OpacityOf, opacity, duration); }

Tw::Tween Resize(Element& element, Vector2 to, float duration) { return Whole(element, PixelSize, to, duration); }
Tw::Tween Width(Element& element, float to, float duration) { return Single(element, PixelWidth, to, duration); }
Tw::Tween Height(Element& element, float to, float duration) { return Single(element, PixelHeight, to, duration); }

} // namespace Engine::UI
