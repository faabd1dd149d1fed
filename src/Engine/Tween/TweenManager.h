#pragma once
// Steps every running tween once per frame.
//
// The main manager hooks itself into World::Main's OnUpdate (after the components' Update, before
// awaited next-frame waits resume, so a task awaiting a tween resumes in the frame it ends) and
// forgets every tween when the World is reset. Tweens made while the manager steps (in callbacks)
// start stepping in the next frame.

#include "Engine/Core/Event.h"
#include "Engine/Tween/Tween.h"

#include <memory>
#include <vector>

namespace Engine::Tween {

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Never destroyed, so that objects torn down at exit may still kill their tweens.
    [[nodiscard]] static TweenManager& Main();

    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Takes a tween out of the stepped list (a sequence plays it from now on).
    void Detach(const detail::TweenCore* tween);

    void Step(float deltaTime, float unscaledDeltaTime);

    // Per target; each gives the number of tweens it ended.
    int Kill(const TweenTarget& target, bool complete = false);
    int Complete(const TweenTarget& target);
    [[nodiscard]] bool IsTweening(const TweenTarget& target) const;

    [[nodiscard]] std::size_t ActiveCount() const;
    // Ends every tween without running callbacks.
    void KillAll();

private:
    void Sweep();

    std::vector<std::shared_ptr<detail::TweenCore>> active;
    bool stepping = false;
    Core::Subscription onUpdate;
    Core::Subscription onReset;
};

// The main manager's per-target operations, for views.
inline int Kill(const TweenTarget& target, bool complete = false) { return TweenManager::Main().Kill(target, complete); }
inline int Complete(const TweenTarget& target) { return TweenManager::Main().Complete(target); }
[[nodiscard]] inline bool IsTweening(const TweenTarget& target) { return TweenManager::Main().IsTweening(target); }

} // namespace Engine::Tween
