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
    // The fixed-step phase (World::Step): steps of fixedDeltaTime seconds of scaled time, as many
    // each frame as the frame's deltaTime holds; none while it is 0 or less.
    static inline float fixedDeltaTime = 0.02f;
    static inline double fixedTime = 0;
    static inline std::int64_t fixedStepCount = 0;

    static void Reset()
    {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = timeSinceLevelLoad = 0;
        timeScale = 1;
        maximumDeltaTime = 1.0f / 3.0f;
        frameCount = 0;
        fixedDeltaTime = 0.02f;
        fixedTime = 0;
        fixedStepCount = 0;
    }
};

} // namespace Engine::Core
