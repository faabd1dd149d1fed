#include "Link/Brisko/Handlers/ListenersManager.h"

#include "Engine/Core/Log.h"
#include "Services/Managers/DDOLManager.h"

#include <boost/core/demangle.hpp>

#include <typeinfo>

namespace Brisko::Handlers {

const BriskoTask* ListenersManager::ListenerMap::Find(std::string_view name) const
{
    for (const auto& [entryName, task] : entries)
        if (entryName == name)
            return &task;
    return nullptr;
}

void ListenersManager::Awake()
{
    // Kept across scene loads as a root object; a child goes with its parent.
    if (Instance.Claim(*this) && gameObject().Parent() == nullptr)
        Managers::DDOLManager::Add(gameObject());
}

void ListenersManager::AddListeners() { AddListeners(AppListenerTable()); }

void ListenersManager::AddListeners(std::span<const ListenerType> table)
{
    for (const auto& type : table) {
        BriskoTask task = type.Create();
        const std::string name = task.object ? task.object->Name : std::string();
        if (name.empty())
            throw std::invalid_argument("Listener name is null or empty. Listener: " + type.FullName);
        if (listeners.Find(name) == nullptr && listeners.Size() >= MaxListeners)
            throw std::invalid_argument("Brisko: more than " + std::to_string(MaxListeners) +
                                        " listeners do not fit the one-byte event ids. Listener: " + type.FullName);
        AddListener(name, std::move(task));
    }
}

bool ListenersManager::AddListener(const std::string& name, BriskoTask task)
{
    if (listeners.Find(name) != nullptr || listeners.Size() >= MaxListeners)
        return false;
    listeners.entries.emplace_back(name, std::move(task));
    return true;
}

Core::NameMap ListenersManager::GetListenerNameMap()
{
    Core::NameMap map;
    unsigned id = FirstListenerId;
    for (const auto& entry : listeners.entries)
        map.Add(entry.first, static_cast<std::uint8_t>(id++));
    return map;
}

void ListenersManager::Dispatch(const Core::Dto::Packet& packet)
{
    std::string trace = "   at Brisko::Core::WebSocketClient::CheckListeners (event id " + std::to_string(packet.EventId) + ")";
    try {
        const Core::NameMap map = GetListenerNameMap();
        const std::string* name = map.FindName(packet.EventId);
        if (name == nullptr)
            throw std::out_of_range("Brisko: Event not found");
        const BriskoTask* entry = listeners.Find(*name);
        if (entry == nullptr)
            return;
        if (!entry->Method)
            return;
        const ListenerBase* handler = entry->object.get();
        trace = "   at " + (handler ? boost::core::demangle(typeid(*handler).name()) : std::string("<handler>")) +
                "::OnMessageReceived(" + entry->ResponseType + ") for " + *name + "\n" + trace;
        Engine::Core::Task<void> work = entry->Method(packet.Message, *name);
        if (work.Done())
            work.RethrowIfFailed();
        else
            HandlerTasks().Spawn(std::move(work));
    } catch (const std::exception& failure) {
        Engine::Core::Log::Error(std::string("Error in CheckListeners: ") + failure.what() + "\nStackTrace:\n" + trace + "\n\n");
        throw DispatchError(failure.what(), trace);
    }
}

void ListenersManager::ClearListeners()
{
    HandlerTasks().Clear();
    listeners.entries.clear();
}

Engine::Core::TaskScope& ListenersManager::HandlerTasks()
{
    static Engine::Core::TaskScope scope("ListenersManager");
    return scope;
}

} // namespace Brisko::Handlers
