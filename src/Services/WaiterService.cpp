/*
 * Hands delayed work to one component created on demand, and answers whether the menu exists
 * through a query installed from outside.
 */
#include "Services/WaiterService.h"

#include "Managers/DDOLManager.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Utils.h"

using Engine::Core::GameObject;
using Engine::Core::Ref;

namespace {

std::function<bool()>& MenuQuery()
{
    static std::function<bool()> query;
    return query;
}

} // namespace

WaiterService& WaiterService::Instance()
{
    if (WaiterService* live = _instance.Get())
        return *live;
    GameObject& object = GameObject::Create("[ WaiterService ]");
    WaiterService& waiter = object.AddComponent<WaiterService>();
    _instance.Claim(waiter);
    // Without a registry, Add would queue the object and a later registry would keep it.
    if (Managers::DDOLManager::Instance)
        Managers::DDOLManager::Add(object);
    return waiter;
}

void WaiterService::InvokeInMenu(std::function<void()> action)
{
    Utilities::Extensions::When(&Instance(), [] { return MenuExists(); }, std::move(action));
}

void WaiterService::DestroyAfter(GameObject& targetObject, float time)
{
    // Holds a Ref instead of the pointer, because the object may be destroyed during the wait.
    Instance().Tasks().Spawn(Utilities::Utils::After(time, [target = Ref<GameObject>(&targetObject)] {
        if (GameObject* object = target.Get())
            GameObject::Destroy(*object);
    }));
}

void WaiterService::SetMenuQuery(std::function<bool()> query) { MenuQuery() = std::move(query); }

bool WaiterService::MenuExists()
{
    const auto& query = MenuQuery();
    // Calling an empty std::function throws, so it is tested first and counts as no menu.
    return query && query();
}
