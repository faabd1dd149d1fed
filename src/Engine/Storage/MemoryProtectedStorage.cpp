/*
 * Imitates an asynchronous store with a plain map. Read, Write and Delete only queue a closure;
 * Pump runs the queue in call order, and each closure does its map work before handing the result
 * to the callback. A Read queued after a Write therefore sees the new value.
 */
#include "Engine/Storage/MemoryProtectedStorage.h"

namespace Engine::Storage {
namespace {

ProtectedResult Unavailable() { return ProtectedResult{false, std::nullopt, "no protected storage in this run"}; }

} // namespace

void MemoryProtectedStorage::Read(std::string_view key, ProtectedCallback done)
{
    // The key is copied because the caller's view may be gone by the time Pump runs.
    Queue([this, name = std::string(key)] {
        if (!available)
            return Unavailable();
        return ProtectedResult{true, Peek(name), {}};
    },
          std::move(done));
}

void MemoryProtectedStorage::Write(std::string_view key, std::string value, ProtectedCallback done)
{
    Queue([this, name = std::string(key), value = std::move(value)]() mutable {
        if (!available)
            return Unavailable();
        Put(name, std::move(value));
        return ProtectedResult{true, std::nullopt, {}};
    },
          std::move(done));
}

void MemoryProtectedStorage::Delete(std::string_view key, ProtectedCallback done)
{
    Queue([this, name = std::string(key)] {
        if (!available)
            return Unavailable();
        // Deleting a missing key still succeeds.
        if (auto it = items.find(name); it != items.end())
            items.erase(it);
        return ProtectedResult{true, std::nullopt, {}};
    },
          std::move(done));
}

void MemoryProtectedStorage::Pump()
{
    // Calls made by a callback wait for the next pump, as they would on the real service.
    std::vector<std::function<void()>> due = std::move(pending);
    pending.clear();
    for (auto& deliver : due)
        deliver();
}

std::optional<std::string> MemoryProtectedStorage::Peek(std::string_view key) const
{
    auto it = items.find(key);
    if (it == items.end())
        return std::nullopt;
    return it->second;
}

void MemoryProtectedStorage::Queue(std::function<ProtectedResult()> action, ProtectedCallback done)
{
    // Counted when queued, so calls that later fail as unavailable are included.
    ++calls;
    pending.push_back([action = std::move(action), done = std::move(done)] {
        ProtectedResult result = action();
        // Without a callback the action has still run.
        if (done)
            done(std::move(result));
    });
}

} // namespace Engine::Storage
