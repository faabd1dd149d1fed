/*
 * Computes small pictures from formulas, pixel by pixel, and returns each as a new image. Most are
 * plain white with the shape held in alpha; the treads, grain, crack and chequers carry their own
 * greys or colours. Square shapes mostly go through Paint, which hands a shading function the
 * pixel's position as fractions, while the others loop over whole pixels or stamp discs. Shades
 * pass through Smooth for soft edges and through Byte, which clamps, so formulas may overshoot 1.
 * The seeded pictures draw their random numbers in a fixed sequence, so reordering the loops or
 * draws changes the picture a seed gives.
 */
#include "Content/Models/ArtTextures.h"

#include "Content/ArtRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Content::Models::Art {

namespace {

using Engine::Core::Color32;

constexpr float Pi = std::numbers::pi_v<float>;



std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Color32 Grey(float v, float alpha = 1) { return {Byte(v), Byte(v), Byte(v), Byte(alpha)}; }

// Calls shade(u, v) for every pixel centre, u and v from 0 to 1 (v down).
template <class Shade>
Image Paint(int size, Shade shade)
{
    // Sampling at pixel centres keeps shapes symmetric about 0.5: at size 64, u runs from 0.0078
    // to 0.9922 and never reaches 0 or 1.
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.Set(x, y, shade((static_cast<float>(x) + 0.5f) / static_cast<float>(size), (static_cast<float>(y) + 0.5f) / static_cast<float>(size)));
    return image;
}

// Eases from 0 at edge0 to 1 at edge1, flat at both ends; a quarter of the way gives 0.156. The
// edges must differ, or the division is by zero.
float Smooth(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Signed distance to a rounded square centred on the origin: negative inside, zero on the outline,
// positive outside. With half 0.45 and radius 0.1, the centre gives -0.35 - 0.1 = -0.45.
float RoundedBoxDistance(float x, float y, float half, float radius)
{
    const float qx = std::abs(x) - half + radius;
    const float qy = std::abs(y) - half + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

} // namespace

Image Treads()
{
    // Links across the track, darker gaps between them; u runs along the track.
    Image image(64, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            // The pattern repeats every 8 pixels, so 64 columns hold eight whole links and the
            // picture joins itself end to end. Phase moves in eighths: columns 0 to 5 fall below
            // 0.7 and form the link, 6 and 7 the gap.
            const float phase = std::fmod(static_cast<float>(x), 8.0f) / 8.0f;
            // The sine rounds the link, from 0.55 at its start to about 0.7 in the middle.
            const float link = phase < 0.7f ? 0.55f + 0.15f * std::sin(phase / 0.7f * Pi) : 0.22f;
            const float edge = (y == 0 || y == 15) ? 0.8f : 1.0f;
            image.Set(x, y, Grey(link * edge));
        }
    return image;
}

Image Grain(std::uint32_t seed)
{
    ArtRandom noise(seed);
    Image image(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float n = noise.Next();
            // Faint diagonal bands of plus or minus 0.03 over the speckle. The sum can pass 1,
            // which Byte clamps.
            const float ripple = 0.03f * std::sin((static_cast<float>(x) * 0.6f + static_cast<float>(y) * 0.25f) * 0.35f);
            image.Set(x, y, Grey(0.9f + 0.08f * n + ripple));
        }
    return image;
}

Image SoftCircle()
{
    return Paint(64, [](float u, float v) {
        // Doubled so that d is 1 at the middle of each side; the corners reach about 1.4, and the
        // clamp below keeps pow from a negative base, which would give NaN.
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
        const float a = std::pow(std::clamp(1 - d, 0.0f, 1.0f), 1.6f);
        return Color32{255, 255, 255, Byte(a)};
    });
}

Image Puff(std::uint32_t seed)
{
    ArtRandom noise(seed);
    // Seven outline radii spaced evenly round the puff; the shading blends between neighbours.
    std::array<float, 7> lumps{};
    for (float& l : lumps)
        l = 0.75f + 0.25f * noise.Next();
    return Paint(64, [&lumps](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float angle = std::atan2(dy, dx) / (2 * Pi) + 0.5f;
        const float k = angle * static_cast<float>(lumps.size());
        // An angle of exactly 1 makes k equal 7, and the remainder brings it back to lump 0. The
        // next index wraps too, so lump 6 blends into lump 0 without a seam.
        const auto i = static_cast<std::size_t>(k) % lumps.size();
        const float t = k - std::floor(k);
        const float reach = lumps[i] + (lumps[(i + 1) % lumps.size()] - lumps[i]) * Smooth(0, 1, t);
        // Dividing by the reach moves the point where alpha hits zero: with a reach of 0.8, the
        // puff ends at 0.8 of the half width.
        const float d = std::hypot(dx, dy) * 2 / reach;
        const float a = std::clamp(1 - d, 0.0f, 1.0f);
        return Color32{255, 255, 255, Byte(std::pow(a, 0.8f))};
    });
}

Image Ring()
{
    return Paint(128, [](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
        // A bright line at radius 0.86 that fades out 0.08 to either side, from 0.78 to 0.94.
        const float band = 1 - Smooth(0.0f, 0.08f, std::abs(d - 0.86f));
        const float glow = 0.35f * std::clamp(1 - std::abs(d - 0.8f) / 0.25f, 0.0f, 1.0f);
        // The wider glow would still be about 0.07 at d = 1, so it is cut there to keep the
        // corners clear.
        return Color32{255, 255, 255, Byte(std::max(band, glow) * (d < 1 ? 1.0f : 0.0f))};
    });
}

Image Crack(std::uint32_t seed)
{
    ArtRandom noise(seed);
    Image image(128, 128, {0, 0, 0, 0});
    // Stamps a soft disc. Keeping the larger of the old and new alpha stops overlapping stamps
    // from building up into dark blobs along a branch.
    auto stamp = [&image](float x, float y, float radius, float alpha) {
        const int r = static_cast<int>(std::ceil(radius));
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int px = static_cast<int>(x) + dx;
                const int py = static_cast<int>(y) + dy;
                const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                if (d > radius)
                    continue;
                const Color32 old = image.At(px, py);
                const auto a = static_cast<std::uint8_t>(std::max<int>(old.a, Byte(alpha * (1 - d / (radius + 0.5f)))));
                image.Set(px, py, {25, 20, 18, a});
            }
    };
    // Branches from the middle, each wandering outwards and thinning.
    for (int branch = 0; branch < 7; ++branch) {
        // Branches start a seventh of a turn apart, plus a random offset, so they spread all round
        // without looking regular.
        float angle = static_cast<float>(branch) / 7.0f * 2 * Pi + noise.Next() * 0.6f;
        float x = 64, y = 64;
        float width = 2.6f;
        // Over sixty steps the width falls from 2.6 to about 0.54 at the last stamp.
        for (int step = 0; step < 60 && width > 0.4f; ++step) {
            stamp(x, y, width, 0.9f);
            angle += (noise.Next() - 0.5f) * 0.7f;
            x += std::cos(angle) * 1.2f;
            y += std::sin(angle) * 1.2f;
            width -= 0.035f;
        }
    }
    // Covers the point where the branches meet; stamped last, it still cannot weaken them, since
    // stamp keeps the larger alpha.
    stamp(64, 64, 7, 0.8f);
    return image;
}

Image Chevron()
{
    return Paint(64, [](float u, float v) {
        // A downward arrow head with a soft edge.
        const float x = std::abs(u - 0.5f);
        // The band shifts to larger v away from the centre line: it spans 0.18 to 0.52 in the
        // middle and 0.576 to 0.916 at x = 0.36.
        const float top = 0.18f + x * 1.1f;
        const float bottom = 0.52f + x * 1.1f;
        const float inside = (v > top && v < bottom && x < 0.36f) ? 1.0f : 0.0f;
        // Distance to the nearest border; times 40, alpha is full 0.025 inside it, about 1.6
        // pixels.
        const float edge = std::min({v - top, bottom - v, 0.36f - x});
        return Color32{255, 255, 255, Byte(inside * std::clamp(edge * 40.0f, 0.0f, 1.0f))};
    });
}

Image HexCells()
{
    return Paint(64, [](float u, float v) {
        // Distance to the nearest edge of a hexagonal tiling.
        const float sx = u * 4.0f;
        const float sy = v * 4.0f * 1.1547f;
        const float r = std::fmod(sy, 2.0f);
        const float row = std::floor(sy);
        // Every second row shifts by half a cell, which staggers the cells like a honeycomb.
        const float ox = std::fmod(row, 2.0f) < 1.0f ? 0.0f : 0.5f;
        const float cx = std::fmod(sx + ox, 1.0f) - 0.5f;
        const float cy = std::fmod(r, 1.0f) - 0.5f;
        const float hex = std::max(std::abs(cx) * 1.0f, std::abs(cx) * 0.5f + std::abs(cy) * 0.866f);
        // Cell middles keep a quarter of the alpha, and it climbs to full as the distance goes
        // from 0.38 to 0.46.
        const float line = Smooth(0.38f, 0.46f, hex);
        return Color32{255, 255, 255, Byte(0.25f + 0.75f * line)};
    });
}

Image Chequers()
{
    Image image(64, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            // Squares of 8 pixels, eight across and two down; (8, 0) gives 1 + 0, which is odd and
            // so light.
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            image.Set(x, y, dark ? Color32{30, 30, 34, 230} : Color32{250, 250, 250, 230});
        }
    return image;
}

Image CornerArc()
{
    return Paint(64, [](float u, float v) {
        // Measured from the picture's top left corner, so only a quarter of the circle shows. The
        // band is full from 0.57 to 0.67 and gone at 0.52 and 0.72.
        const float d = std::hypot(u, v);
        const float band = 1 - Smooth(0.0f, 0.05f, std::abs(d - 0.62f) - 0.05f);
        return Color32{255, 255, 255, Byte(band)};
    });
}

Image Spark()
{
    return Paint(64, [](float u, float v) {
        const float x = std::abs(u - 0.5f) * 2, y = std::abs(v - 0.5f) * 2;
        const float core = std::pow(std::clamp(1 - std::hypot(x, y), 0.0f, 1.0f), 2.0f);
        // One upright and one level ray, each an eighth of the half width to its side and fading
        // towards its tips. They add up past 1 near the middle, where Byte clamps.
        const float rays = std::pow(std::clamp(1 - x * 8, 0.0f, 1.0f), 2.0f) * (1 - y) +
                           std::pow(std::clamp(1 - y * 8, 0.0f, 1.0f), 2.0f) * (1 - x);
        return Color32{255, 255, 255, Byte(std::max(core, rays * 0.8f))};
    });
}

Image Star()
{
    return Paint(64, [](float u, float v) {
        const float x = u - 0.5f, y = v - 0.5f;
        const float angle = std::atan2(y, x);
        // The cosine's absolute value peaks every 72 degrees, giving five points; cubing it
        // narrows them. The reach runs from 0.26 to 0.46, so the soft edge still fits inside the
        // picture.
        const float reach = 0.26f + 0.2f * std::pow(std::abs(std::cos(angle * 2.5f)), 3.0f);
        const float d = std::hypot(x, y);
        return Color32{255, 255, 255, Byte(1 - Smooth(reach - 0.02f, reach + 0.01f, d))};
    });
}

Image Shard()
{
    return Paint(64, [](float u, float v) {
        // A diamond, steeper across than down. At the top and bottom rows the second term is only
        // about 0.6, so the tips are cut off flat.
        const float d = std::abs(u - 0.5f) * 2.2f + std::abs(v - 0.5f) * 1.2f;
        return Color32{255, 255, 255, Byte(1 - Smooth(0.9f, 0.98f, d))};
    });
}

Image Confetti()
{
    return Paint(32, [](float u, float v) {
        // Stretching v by 1.8 squashes the square into a strip 0.9 wide and 0.5 high.
        const float d = RoundedBoxDistance((u - 0.5f) * 1.0f, (v - 0.5f) * 1.8f, 0.45f, 0.1f);
        return Color32{255, 255, 255, Byte(1 - Smooth(-0.02f, 0.02f, d))};
    });
}

Image SoftLine()
{
    Image image(8, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 8; ++x) {
            // Only y matters, so all columns are alike; the outermost rows come out at alpha 1 of
            // 255.
            const float across = std::abs((static_cast<float>(y) + 0.5f) / 32.0f - 0.5f) * 2;
            image.Set(x, y, Color32{255, 255, 255, Byte(std::pow(1 - across, 1.5f))});
        }
    return image;
}

} // namespace Content::Models::Art
