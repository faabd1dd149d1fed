/*
 * Holds the playback rules shared by all tweens and the handle callers use to set them up.
 * RenderAt takes an absolute time, works out the loop and the fraction within it, and passes the
 * eased fraction to the derived core's Apply; Finish jumps straight to the end. Begin runs once,
 * before the first value is shown. The handle's methods only change fields of the shared core, so
 * copies of a handle steer the same tween, and killing one just sets a flag for others to act on.
 */
#include "Engine/Tween/Tween.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"

#include <cmath>
#include <limits>

namespace Engine::Tween {

TweenTarget::TweenTarget(const Core::Object& object)
    : key(&object), life(std::shared_ptr<const void>(object.LifeToken())), tracked(true)
{
}

// Uses the game object as the key, so tweens made for a transform and for its object share one
// target.
TweenTarget::TweenTarget(const Core::Transform& transform) : TweenTarget(static_cast<const Core::Object&>(transform.gameObject()))
{
}

TweenTarget TweenTarget::Key(const void* key)
{
    TweenTarget target;
    target.key = key;
    return target;
}

TweenTarget TweenTarget::Tracked(const void* key, std::weak_ptr<const void> life)
{
    TweenTarget target;
    target.key = key;
    target.life = std::move(life);
    // Kept apart from `life`, because a weak pointer that was never set looks just like one whose
    // object is gone.
    target.tracked = true;
    return target;
}

namespace detail {

// The delay counts once, not per loop: a delay of 0.5 s and three loops of 1 s make 3.5 s.
double TweenCore::Length() const
{
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

void TweenCore::Invoke(std::function<void()>& callback)
{
    if (!callback)
        return;
    // Counts nested callbacks; the destructor lowers the count even when the callback throws.
    struct Depth {
        Depth() { ++callbackDepth; }
        ~Depth() { --callbackDepth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth;
    try {
        callback();
    } catch (const std::exception& e) {
        Core::Log::Error(std::string("Tween | a callback failed: ") + e.what());
        // An exception ends this tween instead of escaping into the code that steps it, so a
        // broken callback isn't called again every frame.
        killed = true;
    } catch (...) {
        Core::Log::Error("Tween | a callback failed");
        killed = true;
    }
}

void TweenCore::ApplyFraction(float fraction) { Apply(Evaluate(ease, fraction)); }

// Returns true once the end is shown. With a delay of 0.5, a duration of 1, three Yoyo loops and
// time 2.25, the active time is 1.75: loop 1, 0.75 into it, played backwards, so the fraction is
// 0.25.
bool TweenCore::RenderAt(double time)
{
    position = time;
    const double active = time - delay;
    if (active < 0) {
        // Only a sequence plays a tween backwards into its delay: show the start again.
        if (begun) {
            finished = false;
            ApplyFraction(0);
        }
        return false;
    }
    // Begin waits until the delay is over, so start values are those of that moment.
    if (!begun) {
        begun = true;
        Begin();
    }
    // Frame times are floats: ten frames of 0.1 s fall a hair short of 1 s, and must still end it.
    constexpr double endTolerance = 1e-5;
    // A duration of 0 counts as the end even for endless loops, which also keeps the divisions
    // below from dividing by zero.
    const bool atEnd =
        duration <= 0 || (loops >= 0 && active >= static_cast<double>(duration) * loops - endTolerance);
    if (atEnd) {
        // An even number of Yoyo loops ends where it began.
        const bool backwards = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
        ApplyFraction(backwards ? 0.0f : 1.0f);
        Invoke(onUpdate);
        if (!finished) {
            finished = true;
            Invoke(onComplete);
        }
        return true;
    }
    // Playing back from the end clears the flag, so onComplete runs again when a looping sequence
    // brings the tween to its end once more.
    finished = false;
    const int loop = static_cast<int>(std::floor(active / duration));
    const double local = active - static_cast<double>(loop) * duration;
    if (loop != currentLoop) {
        // A Yoyo loop gets no restart, since it plays back from where it is.
        if (loopType == LoopType::Restart && loop > currentLoop)
            Restarted();
        currentLoop = loop;
    }
    float fraction = static_cast<float>(local / duration);
    if (loopType == LoopType::Yoyo && loop % 2 == 1)
        fraction = 1.0f - fraction;
    ApplyFraction(fraction);
    Invoke(onUpdate);
    return false;
}

// Shows the end value, runs onComplete unless it has already run, and kills the tween. If the
// target is gone it only kills, leaving `completed` unset and writing nothing.
void TweenCore::Finish()
{
    if (killed)
        return;
    if (!target.Alive()) {
        killed = true;
        return;
    }
    if (!begun) {
        begun = true;
        Begin();
    }
    bool backwards;
    // Endless tweens have no last loop, so the current one is finished in its own direction.
    if (loops < 0)
        backwards = loopType == LoopType::Yoyo && currentLoop % 2 == 1;
    else
        backwards = loopType == LoopType::Yoyo && loops % 2 == 0;
    if (loops >= 0)
        position = Length();
    ApplyFraction(backwards ? 0.0f : 1.0f);
    if (!finished) {
        finished = true;
        Invoke(onComplete);
    }
    completed = true;
    killed = true;
}

// A callback may hold a handle to its own tween; dropping it breaks that cycle, which would keep
// the core alive forever.
void TweenCore::Release()
{
    onUpdate = {};
    onComplete = {};
}

} // namespace detail

Tween& Tween::SetEase(Ease ease)
{
    if (core)
        core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (core)
        core->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type)
{
    if (core) {
        // Any negative count means endless and is stored as -1.
        core->loops = count < 0 ? -1 : count;
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled)
{
    if (core)
        core->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target)
{
    if (core)
        core->target = std::move(target);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (core)
        core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (core)
        core->onComplete = std::move(callback);
    return *this;
}

// Without `complete` the value stays where it is and onComplete isn't called.
void Tween::Kill(bool complete) const
{
    if (!core)
        return;
    if (complete)
        core->Finish();
    core->killed = true;
}

void Tween::Complete() const
{
    if (core)
        core->Finish();
}

Core::Task<bool> Tween::Await() const
{
    // The coroutine holds its own reference, so the core outlives the handle while it waits.
    const auto awaited = core;
    if (!awaited)
        co_return false;
    {
        // Named rather than a temporary of the co_await: g++ 12 destroys a capturing lambda made
        // inside a co_await operand twice.
        Core::WaitUntil ended([awaited] { return awaited->killed; });
        co_await ended;
    }
    // True when the tween reached its end or was completed, false when it was killed before.
    co_return awaited->completed;
}

} // namespace Engine::Tween
