#include "Services/WaiterService.h"

#include "Engine/Core/Task.h"
#include "Managers/DDOLManager.h"
#include "Engine/Core/Utilities/Extensions.h"

using Engine::Core::GameObject;
using Engine::Core::Ref;

namespace {

std::function<bool()>& MenuQuery()
{
    static std::function<bool()> query;
    return query;
}

Engine::Core::Task<void> DestroyLater(Ref<GameObject> target, float time)
{
    co_await Engine::Core::Delay(time);
    if (GameObject* object = target.Get())
        GameObject::Destroy(*object);
}

} // namespace

WaiterService& WaiterService::Instance()
{
    if (WaiterService* live = _instance.Get())
        return *live;
    GameObject& object = GameObject::Create("[ WaiterService ]");
    WaiterService& waiter = object.AddComponent<WaiterService>();
    _instance = &waiter;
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
    Instance().Tasks().Spawn(DestroyLater(Ref<GameObject>(&targetObject), time));
}

void WaiterService::SetMenuQuery(std::function<bool()> query) { MenuQuery() = std::move(query); }

bool WaiterService::MenuExists()
{
    const auto& query = MenuQuery();
    return query && query();
}
