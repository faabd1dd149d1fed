#pragma once
// Probes of rendered pictures for the offscreen drawing tests.

#include "Engine/Platform/Geometry.h"
#include "Engine/Platform/Image.h"

#include <cstdlib>

namespace Testing {

// Pixels in the rectangle that differ clearly from the colour at its corner (its background).
inline int InkIn(const Engine::Platform::Image& image, const Engine::Platform::Rect& r)
{
    const auto background = image.At(static_cast<int>(r.x) + 1, static_cast<int>(r.y) + 1);
    int ink = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.Bottom()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.Right()); ++x) {
            const auto c = image.At(x, y);
            if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 150)
                ++ink;
        }
    return ink;
}

} // namespace Testing
