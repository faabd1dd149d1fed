#pragma once
// Protected storage: a few secret texts by key, kept encrypted by the desktop for this user.
//
// Every call is asynchronous, because the real backend (the desktop Secret Service over D-Bus)
// can take long or wait on an unlock prompt. A call returns at once; its callback runs later, on
// the main thread, from Pump(), which the frame loop calls once a frame (it never blocks). A
// callback never runs inside the call that started it.
//
// Backends: SecretServiceStorage (libsecret) and MemoryProtectedStorage (tests, headless runs).
// ProtectedValue builds the remembered value, the fallback for a missing service and the move of
// an old plain copy on top of this interface.
//
// Points of attention:
// - Stored values never appear in results' Failure texts or in log lines.
// - Calls on the same backend finish in the order they were made only as far as the service
//   guarantees it; callers that need an order wait for one call before the next (ProtectedValue).

#include "Engine/Core/Event.h"
#include "Engine/Core/Installed.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Core {
class World;
}

namespace Engine::Storage {

struct ProtectedResult {
    // False when the storage did not answer or refused (no service, locked, cancelled).
    bool Ok = false;
    // Read: the stored text, empty when nothing is stored under the key.
    std::optional<std::string> Value;
    // When !Ok: the service's reason, for a log line.
    std::string Failure;
};
using ProtectedCallback = std::function<void(ProtectedResult)>;

class ProtectedStorage {
public:
    ProtectedStorage() = default;
    ProtectedStorage(const ProtectedStorage&) = delete;
    ProtectedStorage& operator=(const ProtectedStorage&) = delete;
    virtual ~ProtectedStorage() = default;

    virtual void Read(std::string_view key, ProtectedCallback done) = 0;
    virtual void Write(std::string_view key, std::string value, ProtectedCallback done) = 0;
    // Ok also when nothing was stored.
    virtual void Delete(std::string_view key, ProtectedCallback done) = 0;

    // Delivers the calls that have finished. Cheap when none are pending.
    virtual void Pump() = 0;
    [[nodiscard]] virtual bool HasPendingCalls() const = 0;

    // Calls Pump at the end of every frame of `world` while the subscription lives.
    [[nodiscard]] Core::Subscription PumpEveryFrame(Core::World& world);

    // The storage everything uses; a process-wide in-memory one unless one was installed.
    [[nodiscard]] static ProtectedStorage& Current();
    // Installs a storage (not owned; nullptr restores the in-memory one). Gives back the previous one.
    static ProtectedStorage* Install(ProtectedStorage* storage);
};

using ScopedProtectedStorage = Engine::Core::ScopedInstall<ProtectedStorage>;

} // namespace Engine::Storage
