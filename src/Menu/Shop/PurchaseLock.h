#pragma once
// Holds a shop's purchase taps from the moment one purchase leaves until the server's coin update
// ("e55") answers it, so that quick taps buy once. A refusal brings a toast and no coin update:
// the lock then lets go on its own after LockSeconds.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"

namespace Menu::Shop {

class PurchaseLock {
public:
    static constexpr float LockSeconds = 8;

    [[nodiscard]] bool Locked() const { return locked; }
    // Locks for at most LockSeconds of the owner's time (the wait ends with the owner).
    void Lock(Engine::Core::Component& owner);
    void Release();

    // Raised when the lock is taken or let go, with whether it is now locked.
    Engine::Core::Event<bool> Changed;

private:
    bool locked = false;
    Engine::Core::RoutineHandle timeout;
};

} // namespace Menu::Shop
