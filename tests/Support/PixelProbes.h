#pragma once
// Probes of rendered pictures for the offscreen drawing tests.

#include "Engine/Platform/Geometry.h"
#include "Engine/Platform/Image.h"

#include <cstdint>
#include <cstdlib>
#include <set>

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

// How many distinct colours (5 bits a channel) every third pixel shows: a picture that is not
// blank or flat has hundreds.
inline std::size_t DistinctColours(const Engine::Platform::Image& image)
{
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.Height(); y += 3)
        for (int x = 0; x < image.Width(); x += 3) {
            const auto c = image.At(x, y);
            colours.insert((static_cast<std::uint32_t>(c.r >> 3) << 10) | (static_cast<std::uint32_t>(c.g >> 3) << 5) | (c.b >> 3));
        }
    return colours.size();
}

} // namespace Testing
