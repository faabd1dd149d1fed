#pragma once
// Random numbers for the rules, an unbiased shuffle and awaitable wall-clock delays.
//
// Every draw goes through Engine::Core::RandomSource::Current(): the operating system's
// cryptographic generator unless a test or the headless runner installed another source.

#include "Engine/Core/Random.h"
#include "Engine/Core/Task.h"

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Utilities {

class Utils {
public:
    // Uniform in [min, max); min when the two are equal (nothing drawn); std::invalid_argument when
    // min > max.
    [[nodiscard]] static int Random(int min, int max);
    // min + (max - min) * u with u from the top 24 bits of 4 drawn bytes; never max.
    // std::invalid_argument("min must be less than max.") unless min < max.
    [[nodiscard]] static float Random(float min, float max);

    // Shuffles in place without bias and gives the same list back. Up to 255 elements it draws one
    // byte per step and redraws bytes that would favour low values; longer lists draw 32-bit values
    // with the same rejection.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list)
    {
        std::size_t n = list.size();
        while (n >= 2) {
            const std::size_t k = DrawBelow(n);
            --n;
            std::swap(list[k], list[n]);
        }
        return list;
    }

    // Completes after `time` seconds of wall-clock time; the time scale does not slow it.
    [[nodiscard]] static Engine::Core::Task<void> DelayForSeconds(float time);
    // Waits, then calls `action`; a failure of the action ends the task (kept in it, not thrown).
    [[nodiscard]] static Engine::Core::Task<void> After(float time, std::function<void()> action);

private:
    // Uniform in [0, n) by rejection, as Shuffle describes.
    static std::size_t DrawBelow(std::size_t n);
};

} // namespace Utilities
