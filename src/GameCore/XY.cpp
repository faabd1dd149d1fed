/*
 * Cell arithmetic that stays defined for extreme inputs: integer results are computed in 64 bits
 * and wrapped to 32, while float results go through SaturatingTruncate. Integer divisions share
 * Divide, which handles the two divisors the built-in operator cannot take.
 */
#include "GameCore/XY.h"

#include "Engine/Core/Math.h"

#include <cstdint>

namespace GameCore {
namespace {

// Wrapping, not overflowing: board coordinates are small, and a wrap is defined where overflow is not.
int Wrap(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(v)); }

int Divide(int a, int b)
{
    if (b == 0)
        return 0;
    // INT_MIN becomes 2147483648 in 64 bits and wraps back to INT_MIN.
    if (b == -1)
        return Wrap(-static_cast<std::int64_t>(a)); // INT_MIN / -1 overflows
    return a / b;
}

} // namespace

XY operator+(XY a, XY b) { return {Wrap(std::int64_t{a.X} + b.X), Wrap(std::int64_t{a.Y} + b.Y)}; }
XY operator-(XY a, XY b) { return {Wrap(std::int64_t{a.X} - b.X), Wrap(std::int64_t{a.Y} - b.Y)}; }
// Widening one operand first keeps the full product: 65536 * 65536 is 2^32, which wraps to 0.
XY operator*(XY a, XY b) { return {Wrap(std::int64_t{a.X} * b.X), Wrap(std::int64_t{a.Y} * b.Y)}; }
XY operator/(XY a, XY b) { return {Divide(a.X, b.X), Divide(a.Y, b.Y)}; }
XY operator*(XY a, int k) { return {Wrap(std::int64_t{a.X} * k), Wrap(std::int64_t{a.Y} * k)}; }

XY operator*(XY a, float k)
{
    return {Engine::Core::SaturatingTruncate(static_cast<double>(static_cast<float>(a.X) * k)),
            Engine::Core::SaturatingTruncate(static_cast<double>(static_cast<float>(a.Y) * k))};
}

XY operator/(XY a, int k)
{
    if (k == 0)
        return {0, 0};
    return {Divide(a.X, k), Divide(a.Y, k)};
}

XY operator/(XY a, float k)
{
    // Also matches -0.0f; dividing would give an infinity, or NaN for a zero component.
    if (k == 0.0f)
        return {0, 0};
    return {Engine::Core::SaturatingTruncate(static_cast<double>(static_cast<float>(a.X) / k)),
            Engine::Core::SaturatingTruncate(static_cast<double>(static_cast<float>(a.Y) / k))};
}

std::string XY::ToString() const
{
    // Appended piecewise: g++ 12 reports a false -Wrestrict on a chain of operator+ here.
    std::string text = "(";
    text.append(std::to_string(X)).append(", ").append(std::to_string(Y)).append(")");
    return text;
}

std::size_t XY::Hash() const
{
    // Y passes through uint32_t so a negative value is not sign-extended over X: (1, -1) packs to
    // 0x00000001FFFFFFFF.
    const std::uint64_t packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(X)) << 32) |
                                 static_cast<std::uint32_t>(Y);
    // The multiplier is odd, so distinct cells remain distinct after the wrapping product.
    return std::hash<std::uint64_t>{}(packed * 0x9E3779B97F4A7C15ull);
}

} // namespace GameCore
