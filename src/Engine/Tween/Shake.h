#pragma once
// The path of a shake: offsets from the rest pose, evenly spaced in time, starting and ending at
// zero. Each point heads roughly away from the previous one, turned by up to `randomness` degrees,
// so the motion reads as a vibration rather than a drift; with fade-out the points shrink towards
// the end. Harmonic randomness keeps every point at full strength and halves the turn, for an even
// rattle (the camera's); Full varies the strength too.

#include "Engine/Core/Math.h"

#include <vector>

namespace Engine::Tween {

enum class ShakeRandomness { Full, Harmonic };

struct ShakeSettings {
    Core::Vector3 strength{1, 1, 1};
    int vibrato = 10;        // points per second
    float randomness = 90;   // degrees, 0 to 180
    bool fadeOut = true;
    ShakeRandomness mode = ShakeRandomness::Full;
};

// Draws from the engine's cosmetic random range.
[[nodiscard]] std::vector<Core::Vector3> MakeShakePath(float duration, const ShakeSettings& settings);
// The offset at t in [0, 1] along a path of MakeShakePath (linear between points).
[[nodiscard]] Core::Vector3 SampleShakePath(const std::vector<Core::Vector3>& path, float t);

} // namespace Engine::Tween
