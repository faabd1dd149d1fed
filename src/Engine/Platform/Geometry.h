#pragma once
// Plain 2D value types shared by input, drawing and the UI tree.
//
// Two coordinate conventions meet here: screen positions of the pointer are in pixels with y counted
// from the bottom of the window (what game code expects), while drawing and UI layout use y growing
// downwards from the top-left corner. Conversions happen in one place each (the UI document, the
// renderer), never ad hoc.

#include "Engine/Core/Math.h"

#include <algorithm>

namespace Engine::Platform {

using Engine::Core::Vector2;

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(Size, Size) = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    [[nodiscard]] float Right() const { return x + width; }
    [[nodiscard]] float Bottom() const { return y + height; }
    [[nodiscard]] Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    [[nodiscard]] bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < Right() && p.y < Bottom(); }
    [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] Rect Intersect(const Rect& other) const
    {
        const float left = std::max(x, other.x);
        const float top = std::max(y, other.y);
        const float right = std::min(Right(), other.Right());
        const float bottom = std::min(Bottom(), other.Bottom());
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Engine::Platform
