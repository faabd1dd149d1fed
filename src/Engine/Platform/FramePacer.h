#pragma once
// Keeps frames at a target rate without drifting and without a catch-up burst after a stall.
//
// Pace(now) gives how long to wait before starting the next frame; the caller does the waiting
// (SDL_Delay in the window backend, nothing in headless runs where frames are driven by a clock).
// When vsync already holds the swap to the display, the waits come out near zero.

namespace Engine::Platform {

class FramePacer {
public:
    explicit FramePacer(int targetFrameRate = 60) { SetTargetFrameRate(targetFrameRate); }

    // Zero or less means unlimited.
    void SetTargetFrameRate(int framesPerSecond);
    [[nodiscard]] int TargetFrameRate() const { return target; }

    // Call once per frame, after presenting, with the steady clock in seconds.
    [[nodiscard]] double Pace(double nowSeconds);

private:
    int target = 60;
    double interval = 1.0 / 60;
    double nextFrame = -1;
};

} // namespace Engine::Platform
