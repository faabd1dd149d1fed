#pragma once
// Values over a normalised time (0 to 1): colour gradients and curves, as particles, trails and
// animation clips use them, plus the random ranges of particle start values.

#include "Engine/Core/Math.h"

#include <vector>

namespace Engine::Scene {

struct GradientColorKey {
    Core::Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

// Colour and alpha keys are kept apart, so a caller can recolour a gradient and keep its fade
// (a trail tinted in a player's colour keeps its alpha keys).
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    [[nodiscard]] static Gradient Constant(Core::Color color);
    // From `from` at 0 to `to` at 1, alpha included.
    [[nodiscard]] static Gradient Between(Core::Color from, Core::Color to);

    // Keys are sorted by time; an empty list reads as white or opaque.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    [[nodiscard]] const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    [[nodiscard]] const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }
    [[nodiscard]] Core::Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
};

struct CurveKey {
    float time = 0;
    float value = 0;
};

// Piecewise linear; holds its end values outside its keys; no keys reads as 1.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);
    [[nodiscard]] static Curve Constant(float value) { return Curve({{0, value}}); }
    [[nodiscard]] static Curve Linear(float from, float to) { return Curve({{0, from}, {1, to}}); }

    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<CurveKey>& Keys() const { return keys; }

private:
    std::vector<CurveKey> keys;
};

// A start value drawn uniformly from [min, max] with the engine's cosmetic random range.
struct FloatRange {
    float min = 0;
    float max = 0;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float min_, float max_) : min(min_), max(max_) {}
    [[nodiscard]] float Pick() const;
};

// A start colour somewhere between two colours.
struct ColorRange {
    Core::Color a = Core::Color::White();
    Core::Color b = Core::Color::White();
    ColorRange() = default;
    ColorRange(Core::Color color) : a(color), b(color) {}
    ColorRange(Core::Color a_, Core::Color b_) : a(a_), b(b_) {}
    [[nodiscard]] Core::Color Pick() const;
};

[[nodiscard]] inline Core::Color operator*(Core::Color x, Core::Color y)
{
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

} // namespace Engine::Scene
