#pragma once
// Services of the server link kept across scene loads (the client, the handler registry).
//
// A new component takes the class's Instance unless a live one holds it; then it destroys its own
// object at once and the live one goes on undisturbed. The kept object is recorded with the
// registry of kept objects, so it survives single scene loads and a restart destroys it (a root
// object only: children go with their parent).

#include "Engine/Core/GameObject.h"
#include "Services/Managers/DDOLManager.h"

namespace Brisko::Core {

// True when `self` became the Instance.
template <class T>
bool RegisterKeptInstance(T& self, Engine::Core::Ref<T>& instance)
{
    if (instance && instance.Get() != &self) {
        Engine::Core::GameObject::Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    if (self.gameObject().Parent() == nullptr)
        Managers::DDOLManager::Add(self.gameObject());
    return true;
}

} // namespace Brisko::Core
