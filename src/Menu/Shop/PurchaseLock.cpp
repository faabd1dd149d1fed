/*
 * Holds a purchase lock that ends by Release or after LockSeconds; locking again restarts the
 * time, and releasing an open lock announces nothing.
 */
#include "Menu/Shop/PurchaseLock.h"

#include "Engine/Core/Utilities/Extensions.h"

namespace Menu::Shop {

void PurchaseLock::Lock(Engine::Core::Component& owner)
{
    timeout.Stop();
    locked = true;
    timeout = Utilities::Extensions::After(&owner, LockSeconds, [this] { Release(); });
    Changed.Invoke(true);
}

void PurchaseLock::Release()
{
    timeout.Stop();
    if (!locked)
        return;
    locked = false;
    Changed.Invoke(false);
}

} // namespace Menu::Shop
