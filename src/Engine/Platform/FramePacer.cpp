#include "Engine/Platform/FramePacer.h"

namespace Engine::Platform {

void FramePacer::SetTargetFrameRate(int framesPerSecond)
{
    target = framesPerSecond;
    interval = framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0;
    nextFrame = -1;
}

double FramePacer::Pace(double now)
{
    if (interval <= 0)
        return 0;
    if (nextFrame < 0) {
        nextFrame = now + interval;
        return interval;
    }
    // A frame that overran by more than a whole interval restarts the schedule from now: the lost
    // time is not made up with a burst of short frames.
    if (now > nextFrame + interval) {
        nextFrame = now + interval;
        return interval;
    }
    const double wait = nextFrame > now ? nextFrame - now : 0.0;
    nextFrame += interval;
    return wait;
}

} // namespace Engine::Platform
