#pragma once
// The frame clock: what components read during a frame.

#include <cstdint>

namespace Engine::Core {

struct Time {
    // Scaled by timeScale and capped by maximumDeltaTime.
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline double time = 0;
    static inline double unscaledTime = 0;
    static inline double timeSinceLevelLoad = 0;
    static inline float timeScale = 1;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline std::int64_t frameCount = 0;

    static void Reset()
    {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = timeSinceLevelLoad = 0;
        timeScale = 1;
        maximumDeltaTime = 1.0f / 3.0f;
        frameCount = 0;
    }
};

} // namespace Engine::Core
