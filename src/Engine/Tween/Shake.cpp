/*
 * Builds a random zigzag of offsets and reads it back at a given progress. MakeShakePath makes the
 * random draws once, and SampleShakePath only interpolates, so replaying a path repeats the same
 * motion.
 */
#include "Engine/Tween/Shake.h"

#include "Engine/Core/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine::Tween {
namespace {

using Core::Vector3;

Vector3 RandomUnit()
{
    // Uniform on the sphere: a uniform height and a uniform angle around it.
    const float z = Core::CosmeticRandom::Range(-1.0f, 1.0f);
    const float angle = Core::CosmeticRandom::Range(0.0f, 360.0f) * Core::Deg2Rad;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// `direction` turned by `degrees` towards a random perpendicular.
Vector3 Turn(Vector3 direction, float degrees)
{
    // The cross product with a random vector is a random perpendicular. It vanishes when the two
    // are nearly parallel, and then a fixed axis that is not close to `direction` takes over.
    Vector3 axis = Vector3::Cross(direction, RandomUnit());
    if (axis.Length() < 1e-4f)
        axis = Vector3::Cross(direction, std::abs(direction.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0});
    return (Core::Quaternion::AngleAxis(degrees, axis) * direction).Normalized();
}

} // namespace

std::vector<Vector3> MakeShakePath(float duration, const ShakeSettings& settings)
{
    // 0.5 s at 10 points per second makes 5 segments and 6 points. The minimum of 2 leaves at
    // least one point away from rest.
    const int segments = std::max(2, static_cast<int>(std::lround(std::max(0.0f, duration) * settings.vibrato)));
    const float randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
    const bool harmonic = settings.mode == ShakeRandomness::Harmonic;
    std::vector<Vector3> path;
    path.reserve(static_cast<std::size_t>(segments) + 1);
    path.push_back(Vector3::Zero());
    Vector3 direction = RandomUnit();
    for (int i = 1; i < segments; ++i) {
        if (i > 1) {
            const float turn = harmonic ? Core::CosmeticRandom::Range(0.0f, randomness * 0.5f)
                                        : Core::CosmeticRandom::Range(0.0f, randomness);
            direction = Turn(-direction, turn);
        }
        float magnitude = harmonic ? 1.0f : Core::CosmeticRandom::Range(0.5f, 1.0f);
        // With 5 segments the inner points are scaled by 0.8, 0.6, 0.4 and 0.2.
        if (settings.fadeOut)
            magnitude *= static_cast<float>(segments - i) / static_cast<float>(segments);
        // Strength scales each axis by itself, so an axis with strength 0 stays still.
        path.push_back(Vector3::Scale(direction, settings.strength) * magnitude);
    }
    path.push_back(Vector3::Zero());
    return path;
}

Vector3 SampleShakePath(const std::vector<Vector3>& path, float t)
{
    if (path.size() < 2)
        return Vector3::Zero();
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(path.size() - 1);
    // The cap keeps index + 1 inside the path at t = 1: with 6 points, scaled is 5, index 4 and
    // the blend 1. At t = 0.5 scaled is 2.5, halfway between points 2 and 3.
    const auto index = std::min(static_cast<std::size_t>(scaled), path.size() - 2);
    return Vector3::Lerp(path[index], path[index + 1], scaled - static_cast<float>(index));
}

} // namespace Engine::Tween
