#pragma once
// The loopback network run from a test: until a condition holds, and between the app's frames
// for tests that wait on both the frame loop (tasks, starts) and the network (replies).

#include "Engine/Net/NetContext.h"

#include <chrono>

namespace Testing {

// Runs the network until `done` holds; false when it still does not after `cap` rounds of at
// most 20 ms each.
template <class Done>
bool PumpNetworkUntil(Done&& done, int cap = 500)
{
    for (int i = 0; i < cap; ++i) {
        if (done())
            return true;
        Engine::Net::NetContext::Main().RunOneFor(std::chrono::milliseconds(20));
    }
    return done();
}
// Lets whatever is in flight arrive (a frame that must not change anything).
inline void DrainNetwork(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i)
        Engine::Net::NetContext::Main().RunOneFor(std::chrono::milliseconds(2));
}

// Runs `frame` with the network polled before each, until `done` holds; false when it still does
// not after `cap` frames.
template <class Frame, class Done>
bool FramesWithNetworkUntil(Frame&& frame, Done&& done, int cap = 400)
{
    for (int i = 0; i < cap && !done(); ++i) {
        Engine::Net::NetContext::Main().RunOneFor(std::chrono::milliseconds(5));
        frame();
    }
    return done();
}

} // namespace Testing
