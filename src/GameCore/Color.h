#pragma once
// An integer colour of four channels, each meant to lie in 0..255, as the rules and the wire carry it.

#include "Engine/Core/Math.h"

namespace GameCore {

struct Color {
    int R = 0;
    int G = 0;
    int B = 0;
    int A = 0;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b, int a) : R(r), G(g), B(b), A(a) {}

    // The four 8-bit channels of a platform colour, unchanged.
    [[nodiscard]] static Color FromSystemColor(Engine::Core::Color32 color);
    // Each float channel times 255, truncated toward zero; non-finite or huge values saturate.
    [[nodiscard]] static Color FromEngineColor(Engine::Core::Color color);
    // Each channel divided by 255.
    [[nodiscard]] Engine::Core::Color ToEngineColor() const;

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace GameCore
