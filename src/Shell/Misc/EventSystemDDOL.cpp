/*
 * Adds the event system's object to DDOLManager once Claim accepts it.
 */
#include "Shell/Misc/EventSystemDDOL.h"

#include "Services/Managers/DDOLManager.h"

namespace Misc {

void EventSystemDDOL::Awake()
{
    if (Instance.Claim(*this))
        Managers::DDOLManager::Add(gameObject());
}

} // namespace Misc
