// Feeds random payloads to every handler of the app's table, the way the dispatch hands them a
// server frame: the first byte picks the handler, the rest is the payload text. Every target is
// present (stand-ins that only record), so each handler runs its whole course, the menu's panels
// and the hub included; the level-up's delayed work is run on a manual clock. A payload must end
// in a handled event or a logged failure, never in a crash or a sanitizer report.

#include "Protocol/Brisko/Core/Dto/Packet.h"
#include "Link/Brisko/Handlers/ListenersManager.h"
#include "Link/ClientData.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Link/Listeners/FakeTargets.h"
#include "Services/WaiterService.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

struct Harness {
    Harness()
    {
        Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
        Engine::Core::Clock::Install(&clock);
        Engine::Storage::Preferences::Install(&preferences);
        Brisko::Handlers::ListenersManager::AddListeners();
        targets->RegisterAll();
        WaiterService::SetMenuQuery([] { return Listeners::Targets::Menu() != nullptr; });
    }

    Engine::Core::ManualClock clock;
    Engine::Storage::MemoryPreferences preferences;
    std::unique_ptr<Testing::FakeTargets> targets = std::make_unique<Testing::FakeTargets>();
};

Harness& TheHarness()
{
    static Harness harness;
    return harness;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Harness& harness = TheHarness();
    if (size == 0)
        return 0;
    const auto& entries = Brisko::Handlers::ListenersManager::Listeners().Entries();
    const std::size_t handler = data[0] % entries.size();
    Brisko::Core::Dto::Packet packet;
    packet.EventId = static_cast<std::uint8_t>(Brisko::Handlers::ListenersManager::FirstListenerId + handler);
    packet.Message.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    // A frame that cannot be handled is logged by the dispatch; the connection would carry on.
    Brisko::Handlers::ListenersManager::Dispatch(packet);
    // Let waiting work (the level-up dialog a second later) run, then start the next input afresh.
    harness.clock.Advance(2);
    Engine::Core::World::Main().Step();
    Engine::Core::Scheduler::Main().RunDueTimers();
    Engine::Core::Scheduler::Main().FlushDeferred();
    harness.targets->calls.clear();
    ClientData::Clear();
    return 0;
}
