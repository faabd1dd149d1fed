#include "Services/Managers/DDOLManager.h"

#include <deque>

namespace Managers {

using Engine::Core::GameObject;
using Engine::Core::Ref;

namespace {

// Created with the class and never destroyed: objects registered while no registry lives.
std::deque<Ref<GameObject>>& DdolQueue()
{
    static std::deque<Ref<GameObject>> queue;
    return queue;
}

// A registry that Clear has doomed still lives until the end of the frame; what is added then
// waits for the next registry instead of staying behind, kept but unrecorded.
DDOLManager* Recording()
{
    DDOLManager* registry = DDOLManager::Instance.Get();
    if (registry == nullptr || registry->IsDestroying() || registry->gameObject().IsDestroying())
        return nullptr;
    return registry;
}

} // namespace

void DDOLManager::Add(GameObject& object)
{
    if (DDOLManager* registry = Recording())
        registry->Record(object);
    else
        DdolQueue().emplace_back(&object);
}

void DDOLManager::Record(GameObject& object)
{
    GameObject::DontDestroyOnLoad(object);
    _ddolObjects.emplace_back(&object);
}

void DDOLManager::Clear()
{
    DDOLManager* registry = Instance.Get();
    if (registry == nullptr)
        return;
    // A destruction hook must not change the list under the walk.
    const auto recorded = registry->_ddolObjects;
    for (const auto& ref : recorded)
        if (GameObject* object = ref.Get())
            GameObject::Destroy(*object);
    GameObject::Destroy(registry->gameObject());
}

std::size_t DDOLManager::QueuedCount() { return DdolQueue().size(); }

std::vector<GameObject*> DDOLManager::KeptObjects() const
{
    std::vector<GameObject*> live;
    for (const auto& ref : _ddolObjects)
        if (GameObject* object = ref.Get())
            live.push_back(object);
    return live;
}

void DDOLManager::Awake()
{
    if (!Instance.Claim(*this))
        return;
    // Its own object survives too, but is not in its list: Clear destroys it last.
    GameObject::DontDestroyOnLoad(gameObject());
}

void DDOLManager::Update()
{
    // A second registry, or one that Clear has doomed, lives until the end of the frame that
    // destroys it; neither may take the queue.
    if (Recording() != this)
        return;
    auto& queue = DdolQueue();
    while (!queue.empty()) {
        const Ref<GameObject> head = queue.front();
        queue.pop_front();
        // An object destroyed while it waited has nothing left to keep.
        if (GameObject* object = head.Get())
            Record(*object);
    }
}

} // namespace Managers
