#pragma once
// The class-wide live instance of a component class: what the system calls a static `Instance`.
//
// A class publishes `static inline Engine::Core::LiveInstance<X> Instance;` and claims the place
// when it is created (in Awake; in its constructor when it must be found before it wakes). Readers
// use Instance.Get(), Instance-> or `if (Instance)`: a weak reference, absent once the holder is
// destroyed. It converts to a Ref<X> for keeping.
//
//   FirstWins   the first live claimant keeps the place. A later one is refused, and then does
//               what its claim says: destroys its own object (the services kept across scenes do),
//               stays inert, or waits in line and takes the place once every older one is gone.
//   NewestWins  every claimant takes the place; once it is gone the place is empty.
//
// Points of attention:
// - A destroyed holder leaves the place by itself (the reference expires). Only a class whose
//   refused claimants wait in line calls Release, from OnDestroy, to hand the place on at once.
// - Main thread only, like every component.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"

#include <vector>

namespace Engine::Core {

enum class InstancePolicy { FirstWins, NewestWins };

// What a refused claimant of a FirstWins place does.
enum class WhenRefused { DestroyObject, StayInert, WaitInLine };

template <class T, InstancePolicy Policy = InstancePolicy::FirstWins>
class LiveInstance {
public:
    [[nodiscard]] T* Get() const { return holder.Get(); }
    [[nodiscard]] bool Alive() const { return holder.Alive(); }
    explicit operator bool() const { return holder.Alive(); }
    T* operator->() const { return holder.Get(); }
    operator Ref<T>() const { return holder; }

    // True when `self` holds the place after the call: it was free, or `self` held it already.
    bool Claim(T& self, WhenRefused refused = WhenRefused::DestroyObject)
        requires(Policy == InstancePolicy::FirstWins)
    {
        if (holder && holder.Get() != &self) {
            if (refused == WhenRefused::DestroyObject)
                GameObject::Destroy(self.gameObject());
            else if (refused == WhenRefused::WaitInLine)
                line.emplace_back(&self);
            return false;
        }
        holder = &self;
        return true;
    }
    void Claim(T& self)
        requires(Policy == InstancePolicy::NewestWins)
    {
        holder = &self;
    }

    // `self` leaves the line, and the place when it holds it: the oldest one still waiting that is
    // not being destroyed takes it.
    void Release(T& self)
    {
        std::erase_if(line, [&self](const Ref<T>& waiting) { return !waiting || waiting.Get() == &self; });
        if (holder.Get() != &self)
            return;
        holder.Reset();
        while (!line.empty()) {
            const Ref<T> next = line.front();
            line.erase(line.begin());
            if (next && !next->IsDestroying()) {
                holder = next;
                return;
            }
        }
    }

private:
    Ref<T> holder;
    std::vector<Ref<T>> line; // refused claimants waiting, oldest first
};

} // namespace Engine::Core
