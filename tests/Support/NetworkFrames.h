#pragma once
// Frames of the app with the network running between them, for tests that wait on both the
// frame loop (tasks, starts) and the loopback network (replies).

#include "Engine/Net/NetContext.h"

#include <chrono>

namespace Testing {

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
