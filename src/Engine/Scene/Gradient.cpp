/*
 * Reads colour gradients and curves at a given time and draws random start values. Gradients and
 * curves share one sampling routine, which blends linearly between neighbouring keys and relies on
 * the keys being in time order. The constructors and SetKeys sort once, so evaluation can use a
 * binary search. Colour and alpha are sampled separately and joined at the end.
 */
#include "Engine/Scene/Gradient.h"

#include "Engine/Core/Random.h"

#include <algorithm>

namespace Engine::Scene {
namespace {

template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get value)
{
    if (keys.empty())
        return fallback;
    if (time <= keys.front().time)
        return value(keys.front());
    if (time >= keys.back().time)
        return value(keys.back());
    // Finds the first key strictly later than time. The two end checks above ensure that it exists
    // and has a key before it. With keys at 0, 0.5 and 1, time 0.75 lies between the last two and
    // gives t = 0.5.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const auto previous = next - 1;
    const float span = next->time - previous->time;
    const float t = span > 0 ? (time - previous->time) / span : 0.0f;
    return value(*previous) + (value(*next) - value(*previous)) * t;
}

struct Rgb {
    float r, g, b;
    friend Rgb operator+(Rgb x, Rgb y) { return {x.r + y.r, x.g + y.g, x.b + y.b}; }
    friend Rgb operator-(Rgb x, Rgb y) { return {x.r - y.r, x.g - y.g, x.b - y.b}; }
    friend Rgb operator*(Rgb x, float s) { return {x.r * s, x.g * s, x.b * s}; }
};

template <class Key>
void SortByTime(std::vector<Key>& keys)
{
    // Stable, so keys with equal times keep the caller's order; two such keys between others make
    // a hard step to the second one's value.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
{
    SetKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::Constant(Core::Color color) { return Gradient({{color, 0}}, {{color.a, 0}}); }

Gradient Gradient::Between(Core::Color from, Core::Color to)
{
    return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas)
{
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
}

Core::Color Gradient::Evaluate(float time) const
{
    const Rgb rgb = Sample(colorKeys, time, Rgb{1, 1, 1}, [](const GradientColorKey& k) {
        return Rgb{k.color.r, k.color.g, k.color.b};
    });
    const float alpha = Sample(alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

Curve::Curve(std::vector<CurveKey> list) : keys(std::move(list)) { SortByTime(keys); }

float Curve::Evaluate(float time) const
{
    return Sample(keys, time, 1.0f, [](const CurveKey& k) { return k.value; });
}

// Equal ends skip the random draw, and reversed ends are put in order first.
float FloatRange::Pick() const { return min == max ? min : Core::CosmeticRandom::Range(std::min(min, max), std::max(min, max)); }

Core::Color ColorRange::Pick() const
{
    if (a == b)
        return a;
    // One draw serves all the channels, so the result lies on the straight blend from a to b.
    return Core::Color::Lerp(a, b, Core::CosmeticRandom::Range(0.0f, 1.0f));
}

} // namespace Engine::Scene
