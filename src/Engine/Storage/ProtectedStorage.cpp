/*
 * Ties a storage to the frame loop and forwards the process-wide choice of storage to one shared
 * Installed slot.
 */
#include "Engine/Storage/ProtectedStorage.h"

#include "Engine/Core/World.h"
#include "Engine/Storage/MemoryProtectedStorage.h"

namespace Engine::Storage {

using InstalledStorage = Engine::Core::Installed<ProtectedStorage, MemoryProtectedStorage>;

Core::Subscription ProtectedStorage::PumpEveryFrame(Core::World& world)
{
    // The handler captures this, so the subscription must not outlive the storage.
    return world.OnEndOfFrame.Subscribe([this] { Pump(); });
}

ProtectedStorage& ProtectedStorage::Current() { return InstalledStorage::Current(); }

ProtectedStorage* ProtectedStorage::Install(ProtectedStorage* storage) { return InstalledStorage::Install(storage); }

} // namespace Engine::Storage
