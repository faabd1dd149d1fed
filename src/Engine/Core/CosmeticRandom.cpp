#include "Engine/Core/CosmeticRandom.h"

#include <cmath>
#include <limits>
#include <random>

namespace Engine::Core {
namespace {

std::mt19937_64& Generator()
{
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

} // namespace

int CosmeticRandom::Range(int min, int max)
{
    if (max <= min)
        return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float CosmeticRandom::Range(float min, float max)
{
    if (!(max > min))
        return min;
    // The half-open distribution over [min, the next float above max) reaches max itself.
    const float above = std::nextafter(max, std::numeric_limits<float>::infinity());
    const float value = std::uniform_real_distribution<float>(min, above)(Generator());
    return value > max ? max : value;
}

float CosmeticRandom::Value() { return Range(0.0f, 1.0f); }

Vector2 CosmeticRandom::InsideUnitCircle()
{
    // Rejection keeps the spread uniform over the disc without a square root bias.
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f)
            return p;
    }
}

void CosmeticRandom::Seed(std::uint64_t seed) { Generator().seed(seed); }

} // namespace Engine::Core
