/*
 * Holds the running tweens in one list and moves each forward by the frame's scaled or unscaled
 * time. Ending a tween only sets its killed flag; Sweep later takes flagged tweens off the list
 * and releases them, once no step or callback is running. Step and Kill therefore walk a copy of
 * the list, so callbacks may add, kill or detach tweens meanwhile.
 */
#include "Engine/Tween/TweenManager.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

#include <algorithm>

namespace Engine::Tween {

TweenManager& TweenManager::Main()
{
    // The hooks into the World are made on the first call, so nothing is stepped before someone
    // asks for the main manager.
    static TweenManager* main = [] {
        auto* manager = new TweenManager();
        auto& world = Core::World::Main();
        manager->onUpdate = world.OnUpdate.Subscribe(
            [manager] { manager->Step(Core::Time::deltaTime, Core::Time::unscaledDeltaTime); });
        manager->onReset = world.OnReset.Subscribe([manager] { manager->KillAll(); });
        return manager;
    }();
    return *main;
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween)
{
    if (tween)
        active.push_back(std::move(tween));
}

void TweenManager::Detach(const detail::TweenCore* tween)
{
    // Stepping walks a snapshot that skips nested tweens, so erasing here is safe at any time.
    std::erase_if(active, [tween](const auto& t) { return t.get() == tween; });
}

void TweenManager::Step(float deltaTime, float unscaledDeltaTime)
{
    // A callback that calls Step again is ignored; otherwise tweens would advance twice in one
    // frame.
    if (stepping)
        return;
    stepping = true;
    const auto snapshot = active;
    for (const auto& tween : snapshot) {
        // Tested per tween because an earlier callback in this same pass may have killed it or
        // handed it to a sequence.
        if (tween->killed || tween->nested)
            continue;
        if (!tween->target.Alive()) {
            tween->killed = true;
            continue;
        }
        const double step = tween->unscaled ? unscaledDeltaTime : deltaTime;
        if (tween->RenderAt(tween->position + step)) {
            // A tween killed by its own callback does not count as completed, unless it was
            // already marked so.
            tween->completed = !tween->killed || tween->completed;
            tween->killed = true;
        }
    }
    stepping = false;
    Sweep();
}

void TweenManager::Sweep()
{
    // Release drops the callbacks, so it has to wait. Step sweeps again at its end, which picks up
    // tweens killed during the pass.
    if (stepping || detail::TweenCore::callbackDepth > 0)
        return;
    // Ended tweens leave the list first and are released afterwards, because destroying captured
    // objects can run code that calls back into the manager.
    std::vector<std::shared_ptr<detail::TweenCore>> ended;
    std::erase_if(active, [&ended](const auto& t) {
        if (!t->killed)
            return false;
        ended.push_back(t);
        return true;
    });
    for (const auto& tween : ended)
        tween->Release();
}

int TweenManager::Kill(const TweenTarget& target, bool complete)
{
    int count = 0;
    const auto snapshot = active;
    for (const auto& tween : snapshot)
        if (!tween->killed && !tween->nested && tween->target.GetKey() == target.GetKey()) {
            if (complete)
                tween->Finish();
            tween->killed = true;
            ++count;
        }
    Sweep();
    return count;
}

int TweenManager::Complete(const TweenTarget& target) { return Kill(target, true); }

bool TweenManager::IsTweening(const TweenTarget& target) const
{
    // Killed tweens can stay listed until the next sweep, so they are filtered out here.
    return std::any_of(active.begin(), active.end(), [&target](const auto& t) {
        return !t->killed && !t->nested && t->target.GetKey() == target.GetKey() && t->target.Alive();
    });
}

std::size_t TweenManager::ActiveCount() const
{
    return static_cast<std::size_t>(
        std::count_if(active.begin(), active.end(), [](const auto& t) { return !t->killed && !t->nested; }));
}

void TweenManager::KillAll()
{
    // Setting a flag runs no callback, so the list cannot change under this loop and needs no
    // copy.
    for (const auto& tween : active)
        tween->killed = true;
    Sweep();
}

} // namespace Engine::Tween
