#pragma once
// Repeatable randomness for built art only (scattered scenery, lumpy rocks, particle phases): a
// generator of its own per use, so a gallery or a picture comes out the same every time whatever
// else draws from Engine::Core::CosmeticRandom. Never for the rules.

#include <cstdint>

namespace Content {

class ArtRandom {
public:
    explicit ArtRandom(std::uint32_t seed) : state(seed * 747796405u + 2891336453u) {}

    // Uniform in [0, 1).
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0x1000000);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t state;
};

} // namespace Content
