/*
 * Turns raw bytes from the current random source into uniform integers, floats and shuffle
 * indexes, and offers two wall-clock waits. The integer paths redraw values from the incomplete
 * last block of the range, so the number of bytes used can vary from call to call.
 */
#include "Engine/Core/Utilities/Utils.h"

#include <cmath>
#include <limits>

namespace Utilities {
namespace {

std::uint32_t DrawUInt32()
{
    std::array<std::uint8_t, 4> bytes{};
    Engine::Core::RandomSource::Current().Fill(bytes);
    // Assembled low byte first by shifts, so the same bytes give the same number on any platform:
    // 1, 2, 0, 0 is 513.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::uint64_t DrawUInt64()
{
    return (static_cast<std::uint64_t>(DrawUInt32()) << 32) | DrawUInt32();
}

} // namespace

int Utils::Random(int min, int max)
{
    if (min > max)
        throw std::invalid_argument("'minValue' cannot be greater than maxValue.");
    if (min == max)
        return min;
    // The span of two ints fits in 32 bits unsigned; rejection keeps the draw uniform.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // The largest value accepted, chosen so that limit + 1 is a multiple of span. For a span of
    // 10, 2^64 leaves 6, so the top 6 values are redrawn. The outer remainder makes that 0 when
    // span divides 2^64.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                (std::numeric_limits<std::uint64_t>::max() % span + 1) % span;
    std::uint64_t value = DrawUInt64();
    while (value > limit)
        value = DrawUInt64();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(value % span));
}

float Utils::Random(float min, float max)
{
    // Written as a negation so that NaN bounds are refused too.
    if (!(min < max))
        throw std::invalid_argument("min must be less than max.");
    // A float holds 24 bits exactly, so u stays below 1.
    const std::uint32_t top = DrawUInt32() >> 8;
    const float u = static_cast<float>(top) * (1.0f / 16777216.0f);
    const float result = min + (max - min) * u;
    // Rounding of the product may land on max for very wide ranges; the contract excludes it.
    return result < max ? result : std::nextafter(max, min);
}

// Needs n of at least 1, because it divides by n; Shuffle stops before n falls below 2.
std::size_t Utils::DrawBelow(std::size_t n)
{
    if (n <= 255) {
        std::array<std::uint8_t, 1> byte{};
        // For n = 10 this is 250: bytes 0 to 249 give each remainder 25 times, and higher ones are
        // redrawn.
        const unsigned rejectFrom = 255u - (255u % static_cast<unsigned>(n));
        do {
            Engine::Core::RandomSource::Current().Fill(byte);
        } while (byte[0] >= rejectFrom);
        return byte[0] % n;
    }
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t rejectFrom = range - (range % n);
    std::uint64_t value = DrawUInt32();
    while (value >= rejectFrom)
        value = DrawUInt32();
    return static_cast<std::size_t>(value % n);
}

Engine::Core::Task<void> Utils::DelayForSeconds(float time)
{
    co_await Engine::Core::Delay(static_cast<double>(time));
}

Engine::Core::Task<void> Utils::After(float time, std::function<void()> action)
{
    co_await Engine::Core::Delay(static_cast<double>(time));
    if (action)
        action();
}

} // namespace Utilities
