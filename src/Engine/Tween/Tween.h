#pragma once
// Tweens: values animated over time on the frame clock.
//
// A tween reads its start value when it begins (after its delay), writes an eased value every
// frame until its duration has passed, and ends on its end value. Tweens are created by the
// functions of TransformTweens.h (transforms) and by To() (anything with a getter and a setter:
// colours, material properties, fills, widths, volumes); they start stepping in the frame they are
// made and are driven by the TweenManager from the World's frame loop, on scaled time unless told
// otherwise.
//
// Points of attention:
// - A tween names a target: the key by which Kill/Complete per target find it, and the liveness
//   that ends it silently (no callback, no write) once the target is gone. Transforms are keyed by
//   their game object, so the tweens of a transform and of its object are the same set.
// - Complete jumps to the end value and runs the completion callback; a tween with endless loops
//   completes at the end of the loop it is in.
// - Callbacks may create, kill or complete tweens, including their own. A callback that throws is
//   logged and ends its tween.
// - Tween is a handle; copies share one tween. A handle stays readable after its tween ended.

#include "Engine/Core/Object.h"
#include "Engine/Core/Task.h"
#include "Engine/Tween/Ease.h"

#include <functional>
#include <memory>

namespace Engine::Core {
class Transform;
}

namespace Engine::Tween {

enum class LoopType {
    Restart, // every loop plays from the start again
    Yoyo,    // every second loop plays backwards
};

// What a tween animates. See the header comment.
class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(const Core::Object& object);
    TweenTarget(const Core::Transform& transform);
    template <class T>
    TweenTarget(const std::shared_ptr<T>& owned) : key(owned.get()), life(std::shared_ptr<const void>(owned)), tracked(true)
    {
    }
    // A key without liveness: the caller guarantees the target outlives its tweens.
    [[nodiscard]] static TweenTarget Key(const void* key);
    // A key whose liveness is a token the target holds (a UI element's life token).
    [[nodiscard]] static TweenTarget Tracked(const void* key, std::weak_ptr<const void> life);

    [[nodiscard]] const void* GetKey() const { return key; }
    [[nodiscard]] bool Alive() const { return !tracked || !life.expired(); }

private:
    const void* key = nullptr;
    std::weak_ptr<const void> life;
    bool tracked = false;
};

namespace detail {

// The state every tween shares; the typed tweens and sequences derive from it.
class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    TweenTarget target;
    float duration = 0;
    float delay = 0;
    Ease ease = DefaultEase;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    bool begun = false;
    bool finished = false;  // at its end in the current pass
    bool completed = false; // ended by reaching (or being sent to) its end
    bool killed = false;    // over, for whatever reason
    bool nested = false;    // played by a sequence, not by the manager
    double position = 0;    // seconds played, delay included

    [[nodiscard]] bool Alive() const { return !killed && target.Alive(); }
    // Callbacks running right now; ended tweens are released only when none is, so that no
    // callback loses its captures while it runs.
    static inline int callbackDepth = 0;
    // Seconds from start to end, delay and loops included; infinite for endless loops.
    [[nodiscard]] double Length() const;
    // Shows the tween at `time` seconds from its start. Gives true when that is at or past its end.
    bool RenderAt(double time);
    // Sends the tween to its end, runs its completion and ends it (a dead target: only ends it).
    void Finish();
    // Drops the callbacks and accessors; called once the tween is over and out of every list.
    virtual void Release();

protected:
    virtual void Begin() {}
    virtual void Apply(float eased) = 0;
    // A new loop of a restarting tween begins.
    virtual void Restarted() {}
    void Invoke(std::function<void()>& callback);

private:
    void ApplyFraction(float fraction);
    int currentLoop = 0;
};

} // namespace detail

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core(std::move(core)) {}

    // Settings; meant to be chained right after creation, before the first frame steps it.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled tweens ignore the time scale (and keep running while it is 0).
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTarget(TweenTarget target);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    void Kill(bool complete = false) const;
    void Complete() const;

    [[nodiscard]] bool Valid() const { return static_cast<bool>(core); }
    // Still playing (or waiting for its delay).
    [[nodiscard]] bool IsActive() const { return core && !core->killed; }
    // Ended by reaching its end or by Complete.
    [[nodiscard]] bool IsComplete() const { return core && core->completed; }
    [[nodiscard]] float Duration() const { return core ? core->duration : 0.0f; }
    [[nodiscard]] float Elapsed() const { return core ? static_cast<float>(core->position) : 0.0f; }

    // Completes when the tween ends; gives true when it reached its end, false when it was killed
    // or its target went away.
    [[nodiscard]] Core::Task<bool> Await() const;

    friend bool operator==(const Tween& a, const Tween& b) { return a.core == b.core; }

protected:
    friend class Sequence;
    std::shared_ptr<detail::TweenCore> core;
};

} // namespace Engine::Tween
