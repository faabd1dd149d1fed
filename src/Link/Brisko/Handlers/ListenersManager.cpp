/*
 * Keeps the registered handlers in a vector and a matching name map, and turns the id of a
 * received frame into a call on one handler. Registration fills both together: AddListeners makes
 * and checks each table row, then AddListener records it. Dispatch indexes the vector by id and
 * runs the handler. Work that is unfinished when the handler returns moves to a shared task scope,
 * while immediate failures end in LogDispatchFailure.
 */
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

const ListenersManager::ListenerMap::Entry* ListenersManager::ListenerMap::FindById(std::uint8_t id) const
{
    // Id 6 gives position 2, so it needs at least three entries. For ids 0 to 3 the unsigned
    // subtraction wraps to a huge number; the id check below rejects them explicitly.
    const std::size_t position = static_cast<std::size_t>(id) - FirstListenerId;
    return id >= FirstListenerId && position < entries.size() ? &entries[position] : nullptr;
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
        // A repeated name passes even when the registry is full, since it takes no new id;
        // AddListener then refuses it and the new instance is dropped.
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
    // The size must be read before the entry is appended, so that id and position agree: the third
    // handler sees size 2 and gets id 6. The last one allowed sees 251 and gets 255, which still
    // fits the byte.
    nameMap.Add(name, static_cast<std::uint8_t>(FirstListenerId + listeners.Size()));
    listeners.entries.emplace_back(name, std::move(task));
    return true;
}

namespace {

// C++ exceptions carry no stack trace: the log names the handler and the stage instead. The
// handler is looked up again, for the one that failed may have changed the registry.
void LogDispatchFailure(std::string_view failure, std::uint8_t eventId)
{
    std::string trace;
    if (const auto* entry = ListenersManager::Listeners().FindById(eventId)) {
        // The typeid of the dereferenced base gives the concrete handler class, because
        // ListenerBase is polymorphic. An entry without an object gets a placeholder.
        const ListenerBase* handler = entry->second.object.get();
        trace = "   at " + (handler ? boost::core::demangle(typeid(*handler).name()) : std::string("<handler>")) +
                "::OnMessageReceived(" + entry->second.ResponseType + ") for " + entry->first + "\n";
    }
    trace += "   at Brisko::Core::WebSocketClient::CheckListeners (event id " + std::to_string(eventId) + ")";
    Engine::Core::Log::Error("Error in CheckListeners: " + std::string(failure) + "\nStackTrace:\n" + trace + "\n\n");
}

} // namespace

void ListenersManager::Dispatch(const Core::Dto::Packet::View& packet)
{
    const ListenerMap::Entry* entry = listeners.FindById(packet.EventId);
    if (entry == nullptr) {
        LogDispatchFailure("Brisko: Event not found", packet.EventId);
        return;
    }
    const auto& [name, task] = *entry;
    if (!task.Method)
        return;
    try {
        Engine::Core::Task<void> work = task.Method(packet.Message, name);
        // A task that already ended is settled here, so its failure reaches the catch below. An
        // unfinished one must be moved into the scope, or it would be destroyed when this block
        // ends.
        if (work.Done())
            work.RethrowIfFailed();
        else
            HandlerTasks().Spawn(std::move(work));
    } catch (const std::exception& failure) {
        LogDispatchFailure(failure.what(), packet.EventId);
    }
}

void ListenersManager::ClearListeners()
{
    // Pending tasks may still use handler objects that the entries own, so they are dropped before
    // the entries.
    HandlerTasks().Clear();
    listeners.entries.clear();
    nameMap = Core::NameMap();
}

Engine::Core::TaskScope& ListenersManager::HandlerTasks()
{
    static Engine::Core::TaskScope scope("ListenersManager");
    return scope;
}

} // namespace Brisko::Handlers
