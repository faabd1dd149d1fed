#pragma once
// A board cell: the integer coordinate of a tile on the board grid.
//
// Arithmetic never has undefined behaviour: a zero divisor gives 0 (per component, or both), and
// float products and quotients are truncated toward zero and saturated to the int range.

#include "Engine/Core/Math.h"

#include <cstddef>
#include <functional>
#include <string>

namespace GameCore {

struct XY {
    int X = 0;
    int Y = 0;

    constexpr XY() = default;
    constexpr XY(int x, int y) : X(x), Y(y) {}

    void SetX(int x) { X = x; }
    void SetY(int y) { Y = y; }

    friend XY operator+(XY a, XY b);
    friend XY operator-(XY a, XY b);
    friend XY operator*(XY a, XY b);
    friend XY operator/(XY a, XY b);
    friend XY operator*(XY a, int k);
    friend XY operator*(int k, XY a) { return a * k; }
    friend XY operator*(XY a, float k);
    friend XY operator*(float k, XY a) { return a * k; }
    friend XY operator/(XY a, int k);
    friend XY operator/(XY a, float k);
    friend constexpr bool operator==(XY a, XY b) { return a.X == b.X && a.Y == b.Y; }

    // Text of the pair, "(X, Y)".
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] Engine::Core::Vector2 Vector2() const { return {static_cast<float>(X), static_cast<float>(Y)}; }
    // The board lies in the horizontal x-z plane of the scene.
    [[nodiscard]] Engine::Core::Vector3 Vector3() const { return {static_cast<float>(X), 0.0f, static_cast<float>(Y)}; }
    [[nodiscard]] std::size_t Hash() const;
};

} // namespace GameCore

template <>
struct std::hash<GameCore::XY> {
    std::size_t operator()(const GameCore::XY& v) const noexcept { return v.Hash(); }
};
