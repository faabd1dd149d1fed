#pragma once
// The engine's ordinary (non-cryptographic) random draws, for cosmetic choices of the views: a
// decorative's yaw, a bounce direction, an idle turret's next aim, particle spreads.
//
// It is separate from the rules' source (Random.h), which stays cryptographic and is never seeded
// in production: drawing here never changes what the rules draw. It starts from a seed of the
// system's; tests (and repeatable galleries) call Seed, after which the same calls give the same
// values.

#include "Engine/Core/Math.h"

#include <cstdint>

namespace Engine::Core {

class CosmeticRandom {
public:
    // [min, max) for integers; min when the range is empty.
    [[nodiscard]] static int Range(int min, int max);
    // [min, max] for floats, both ends included; min when max is not above it.
    [[nodiscard]] static float Range(float min, float max);
    // [0, 1], both ends included.
    [[nodiscard]] static float Value();
    // A point uniformly distributed inside the circle of radius 1 about the origin (on its rim
    // included).
    [[nodiscard]] static Vector2 InsideUnitCircle();
    static void Seed(std::uint64_t seed);
};

} // namespace Engine::Core
