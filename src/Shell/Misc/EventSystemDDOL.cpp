#include "Shell/Misc/EventSystemDDOL.h"

#include "Services/Managers/DDOLManager.h"

namespace Misc {

void EventSystemDDOL::Awake()
{
    if (_instance && _instance.Get() != this) {
        Engine::Core::GameObject::Destroy(gameObject());
        return;
    }
    Managers::DDOLManager::Add(gameObject());
    _instance = this;
}

} // namespace Misc
