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
    // A raise under way holds the state: marking every handler removed ends that raise after the
    // handler that is running (which is not destroyed under itself).
    ~Event() { state->RemoveAll(); }

    [[nodiscard]] Subscription Subscribe(Handler handler)
    {
        const std::uint64_t id = ++state->nextId;
        state->handlers.push_back(Entry{id, std::make_unique<Handler>(std::move(handler))});
        ++state->live;
        std::weak_ptr<State> weak = state;
        return Subscription([weak, id] {
            if (auto alive = weak.lock())
                alive->Remove(id);
        });
    }

    // For handlers that live as long as the event itself.
    void SubscribeForever(Handler handler) { Subscribe(std::move(handler)).Release(); }

    [[nodiscard]] bool HasSubscribers() const { return state->live > 0; }
    [[nodiscard]] std::size_t SubscriberCount() const { return state->live; }
    void Clear() { state->RemoveAll(); }

    void Invoke(Args... args) const
    {
        // The live list is walked by position: handlers added meanwhile (newer ids, at the end)
        // wait for the next raise, and one removed meanwhile is only marked until the outermost
        // raise ends, so it is skipped and no handler is destroyed while it runs. The state is
        // held for the case that a handler destroys the event itself.
        const auto keepAlive = state;
        State& raised = *keepAlive;
        const std::uint64_t lastId = raised.nextId;
        ++raised.raising;
        struct EndOfRaise {
            State& raised;
            ~EndOfRaise()
            {
                if (--raised.raising == 0 && raised.marked)
                    raised.Compact();
            }
        } endOfRaise{raised};
        for (std::size_t i = 0; i < raised.handlers.size() && raised.handlers[i].id <= lastId; ++i)
            if (Handler* handler = raised.handlers[i].handler.get(); !raised.handlers[i].removed)
                (*handler)(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        std::uint64_t id;
        // Apart from the list, so a handler stays where it is when the list grows under it.
        std::unique_ptr<Handler> handler;
        bool removed = false;
    };
    struct State {
        std::vector<Entry> handlers;
        std::uint64_t nextId = 0;
        std::size_t live = 0;
        int raising = 0;     // raises under way, nested ones included
        bool marked = false; // entries removed during a raise wait for its end
        void Remove(std::uint64_t id)
        {
            for (auto it = handlers.begin(); it != handlers.end(); ++it)
                if (it->id == id && !it->removed) {
                    --live;
                    if (raising > 0) {
                        it->removed = true;
                        marked = true;
                    } else {
                        handlers.erase(it);
                    }
                    return;
                }
        }
        void RemoveAll()
        {
            if (raising == 0) {
                handlers.clear();
            } else {
                for (auto& entry : handlers)
                    entry.removed = true;
                marked = !handlers.empty();
            }
            live = 0;
        }
        void Compact()
        {
            std::erase_if(handlers, [](const Entry& entry) { return entry.removed; });
            marked = false;
        }
    };
    std::shared_ptr<State> state;
};

} // namespace Engine::Core
