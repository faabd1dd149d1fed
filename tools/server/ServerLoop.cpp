/*
 * Turns the scheduler's next due time into a bounded network wait, then runs timers before
 * deferred work in the same turn.
 */
#include "server/ServerLoop.h"

#include "Engine/Core/Scheduler.h"
#include "Engine/Net/NetContext.h"

#include <algorithm>

namespace Server {

std::chrono::milliseconds NetworkWait(std::optional<Engine::Core::UtcTime> nextDue, Engine::Core::UtcTime now,
                                      std::chrono::milliseconds longest)
{
    if (!nextDue)
        return longest;
    if (*nextDue <= now)
        return std::chrono::milliseconds(0);
    // With the default limit, 0.3 ms left becomes 1 ms and 2 s left becomes 500 ms.
    return std::min(std::chrono::ceil<std::chrono::milliseconds>(*nextDue - now), longest);
}

void RunLoopOnce(Engine::Net::NetContext& network, Engine::Core::Scheduler& scheduler)
{
    network.RunOneFor(NetworkWait(scheduler.NextDue(), Engine::Core::Clock::Current().UtcNow()));
    scheduler.RunDueTimers();
    scheduler.FlushDeferred();
}

} // namespace Server
