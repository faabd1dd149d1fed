#pragma once
// One turn of the tankdice-server program's main loop: wait on the network until something
// arrives or the main scheduler's next timer is due, then run the due timers.
//
// Online matches wait on the main scheduler, so the loop may block on the network only until
// that timer. The wait is rounded up to a whole millisecond: rounded down, a timer due within the
// millisecond gives a wait of zero, and the loop spins on it until it is due.

#include "Engine/Core/Clock.h"

#include <chrono>
#include <optional>

namespace Engine::Core {
class Scheduler;
}
namespace Engine::Net {
class NetContext;
}

namespace Server {

// The longest the loop waits when no timer is due sooner.
inline constexpr std::chrono::milliseconds LongestNetworkWait{500};

// How long the network may block: the time left to `nextDue` rounded up to whole milliseconds,
// zero when it is due already, at most `longest`.
[[nodiscard]] std::chrono::milliseconds NetworkWait(std::optional<Engine::Core::UtcTime> nextDue, Engine::Core::UtcTime now,
                                                    std::chrono::milliseconds longest = LongestNetworkWait);

// Waits on the network (NetworkWait), then runs the scheduler's due timers and deferred work.
void RunLoopOnce(Engine::Net::NetContext& network, Engine::Core::Scheduler& scheduler);

} // namespace Server
