#pragma once
// A multicast event: handlers run in subscription order; a handler may unsubscribe itself (or any
// other) while the event is being raised, and handlers added during a raise wait for the next one.
//
// A handler may also destroy the event itself (it releases the event's owner): the raise under
// way then ends after that handler, since the handlers still to come belong to an event that is
// gone. The raise never reads the event object after a handler has run.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::Core {

// Unsubscribes when destroyed or reset; movable, not copyable. Safe to outlive its event.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept : unsubscribe(std::exchange(other.unsubscribe, {})) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            unsubscribe = std::exchange(other.unsubscribe, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset()
    {
        if (auto fn = std::exchange(unsubscribe, {}))
            fn();
    }
    // Leaves the handler subscribed for the event's whole life.
    void Release() { unsubscribe = {}; }
    [[nodiscard]] bool Active() const { return static_cast<bool>(unsubscribe); }

private:
    std::function<void()> unsubscribe;
};

// A bag of subscriptions that all end together, for components that subscribe to many events.
class SubscriptionSet {
public:
    void Add(Subscription subscription) { items.push_back(std::move(subscription)); }
    SubscriptionSet& operator+=(Subscription subscription)
    {
        Add(std::move(subscription));
        return *this;
    }
    void Clear() { items.clear(); }
    [[nodiscard]] std::size_t Size() const { return items.size(); }

private:
    std::vector<Subscription> items;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // A raise under way holds the state: emptying it ends that raise.
    ~Event() { state->handlers.clear(); }

    [[nodiscard]] Subscription Subscribe(Handler handler)
    {
        const std::uint64_t id = ++state->nextId;
        state->handlers.push_back(Entry{id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<State> weak = state;
        return Subscription([weak, id] {
            if (auto alive = weak.lock())
                alive->Remove(id);
        });
    }

    // For handlers that live as long as the event itself.
    void SubscribeForever(Handler handler) { Subscribe(std::move(handler)).Release(); }

    [[nodiscard]] bool HasSubscribers() const { return !state->handlers.empty(); }
    [[nodiscard]] std::size_t SubscriberCount() const { return state->handlers.size(); }
    void Clear() { state->handlers.clear(); }

    void Invoke(Args... args) const
    {
        // Walk a snapshot so that handlers may change the list; a handler removed during this raise
        // (its entry gone from the live list) is skipped.
        // Only locals from here on: a handler may destroy this event.
        const std::shared_ptr<State> live = state;
        const std::vector<Entry> snapshot = live->handlers;
        for (const auto& entry : snapshot) {
            if (!live->Contains(entry.id))
                continue;
            (*entry.handler)(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State {
        std::vector<Entry> handlers;
        std::uint64_t nextId = 0;
        void Remove(std::uint64_t id)
        {
            for (auto it = handlers.begin(); it != handlers.end(); ++it)
                if (it->id == id) {
                    handlers.erase(it);
                    return;
                }
        }
        [[nodiscard]] bool Contains(std::uint64_t id) const
        {
            for (const auto& entry : handlers)
                if (entry.id == id)
                    return true;
            return false;
        }
    };
    std::shared_ptr<State> state;
};

} // namespace Engine::Core
