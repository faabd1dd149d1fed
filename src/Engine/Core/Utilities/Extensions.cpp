/*
 * Runs actions later as coroutine tasks, and does small calculations on vectors, angles, layers
 * and colours. Each delayed call goes through Schedule, which spawns a task in the owner's scope
 * and returns a handle sharing one state with it; the task looks at that state after waiting and
 * before acting. The smoothing functions read the frame clock, so they are meant to be called once
 * per frame.
 */
#include "Engine/Core/Utilities/Extensions.h"

#include "Engine/Core/Layers.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Logger.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Utilities {

using Engine::Core::Task;
using Engine::Core::Time;

namespace {

using Engine::Core::RoutineHandle;
using Engine::Core::RoutineLife;
using State = std::shared_ptr<RoutineHandle::State>;

// The tasks take everything they need as parameters: they outlive the call that starts them.
Task<void> AfterGameTime(State state, float time, Extensions::Action action)
{
    const RoutineLife life(std::move(state));
    // The wait comes before the test, so a time of 0 still takes one frame. With time 0.05 and
    // frames of 0.02 the sums are 0.02, 0.04, 0.06, and the action runs in the third frame.
    float elapsed = 0.0f;
    do {
        co_await Engine::Core::NextFrame();
        elapsed += Time::deltaTime;
    } while (elapsed < time && !life.Stopped());
    // The loop ends on elapsed time or on a stop, and both can fall in the same frame, so the stop
    // is tested again.
    if (!life.Stopped())
        action();
}

Task<void> AfterFrameCount(State state, int frames, Extensions::Action action)
{
    const RoutineLife life(std::move(state));
    for (int i = 0; i < frames && !life.Stopped(); ++i)
        co_await Engine::Core::NextFrame();
    if (!life.Stopped())
        action();
}

Task<void> AtEndOfFrame(State state, Extensions::Action action)
{
    const RoutineLife life(std::move(state));
    co_await Engine::Core::EndOfFrame();
    if (!life.Stopped())
        action();
}

// The condition was false at the start; it is tested again once per frame.
Task<void> OnceTrue(State state, std::function<bool()> condition, Extensions::Action action)
{
    const RoutineLife life(std::move(state));
    // Stopped is tested first, so the condition, which may refer to things the caller has since
    // dropped, is not called after a stop.
    do {
        co_await Engine::Core::NextFrame();
    } while (!life.Stopped() && !condition());
    if (!life.Stopped())
        action();
}

// Starts one delayed action in the owner's scope; nothing (an empty handle) without a live owner.
template <class Start>
RoutineHandle Schedule(Extensions::Component* owner, Start&& start)
{
    auto* scope = owner != nullptr ? owner->ActiveTasks() : nullptr;
    if (scope == nullptr)
        return {};
    // Shared by the task and the handle: start receives a copy, and the original moves into the
    // handle once the task is spawned.
    auto state = std::make_shared<RoutineHandle::State>();
    scope->Spawn(start(state));
    return RoutineHandle(std::move(state));
}

} // namespace

RoutineHandle Extensions::After(Component* owner, float time, Action action)
{
    if (time < 0)
        throw ArgumentOutOfRange("time", "Can not wait for less than 0 seconds.");
    // Capturing by reference is sound because Schedule calls the lambda before it returns; the
    // action itself is moved into the task's parameters.
    return Schedule(owner, [&](State state) { return AfterGameTime(std::move(state), time, std::move(action)); });
}

RoutineHandle Extensions::AfterFrames(Component* owner, int frames, Action action)
{
    if (frames < 0)
        throw ArgumentOutOfRange("frames", "Can not wait for less than 0 frames.");
    // The owner is not consulted on this path, so the action runs even when the owner is null or
    // inactive.
    if (frames == 0) {
        action();
        return {};
    }
    return Schedule(owner, [&](State state) { return AfterFrameCount(std::move(state), frames, std::move(action)); });
}

RoutineHandle Extensions::AfterEndOfFrame(Component* owner, Action action)
{
    return Schedule(owner, [&](State state) { return AtEndOfFrame(std::move(state), std::move(action)); });
}

RoutineHandle Extensions::When(Component* owner, std::function<bool()> condition, Action action)
{
    // A condition that already holds bypasses the owner too, and the caller gets an empty handle
    // because nothing is left to stop.
    if (condition()) {
        action();
        return {};
    }
    return Schedule(owner,
        [&](State state) { return OnceTrue(std::move(state), std::move(condition), std::move(action)); });
}

Engine::Core::Vector2Int Extensions::Round(Vector2 v)
{
    using Engine::Core::SaturatingRound;
    return {SaturatingRound(v.x), SaturatingRound(v.y)};
}

Engine::Core::Vector3Int Extensions::Round(Vector3 v)
{
    using Engine::Core::SaturatingRound;
    return {SaturatingRound(v.x), SaturatingRound(v.y), SaturatingRound(v.z)};
}

namespace {
float DampFactor(float smoothing) { return std::clamp(1.0f - std::pow(smoothing, Time::deltaTime), 0.0f, 1.0f); }
} // namespace

float Extensions::Damp(float main, float target, float smoothing)
{
    return main + (target - main) * DampFactor(smoothing);
}

Extensions::Vector2 Extensions::Damp(Vector2 main, Vector2 target, float smoothing)
{
    // One factor for both axes keeps the movement on the straight line to the target.
    const float k = DampFactor(smoothing);
    return {main.x + (target.x - main.x) * k, main.y + (target.y - main.y) * k};
}

Extensions::Vector3 Extensions::Damp(Vector3 main, Vector3 target, float smoothing)
{
    const float k = DampFactor(smoothing);
    return {main.x + (target.x - main.x) * k, main.y + (target.y - main.y) * k, main.z + (target.z - main.z) * k};
}

float Extensions::CircleTowards(float current, float target, float amount)
{
    // From 10 to 350 by 15: the difference 340 becomes -20, the step is 15 and the result is -5.
    // fmod keeps the sign of its operand, so results lie between -360 and 360 and may be negative.
    const float c = std::fmod(current, 360.0f);
    float d = std::fmod(target, 360.0f) - c;
    if (d > 180.0f)
        d -= 360.0f;
    // Capping the step at the remaining difference prevents overshooting the target.
    const float step = std::min(std::abs(d), amount);
    return d >= 0 ? std::fmod(c + step, 360.0f) : std::fmod(c - step, 360.0f);
}

void Extensions::RotateTowards(Engine::Core::Transform& main, Vector3 target)
{
    const Vector3 position = main.GetPosition();
    // The angle is measured from the target back to the object, and the added 90 makes the local Y
    // axis face the target. A target straight above gives -90 + 90 = 0; one straight to the right
    // gives 180 + 90 = 270. Depth is ignored.
    const float angle = std::atan2(position.y - target.y, position.x - target.x) * Engine::Core::Rad2Deg + 90.0f;
    main.SetEulerAngles({0, 0, angle});
}

void Extensions::SetLayer(Engine::Core::GameObject& object, std::string_view layerName, bool effectChildren)
{
    const int layer = Engine::Core::Layers::NameToLayer(layerName);
    if (layer < 0) {
        Logger::LogWarning("Layer \"" + std::string(layerName) + "\" does not exist!");
        return;
    }
    object.layer = layer;
    if (effectChildren)
        for (auto* child : object.Children())
            child->layer = layer;
}

Extensions::Color Extensions::Saturate(Color c, float multiplier)
{
    for (const float channel : {c.r, c.g, c.b})
        if (!std::isfinite(channel))
            throw ArgumentOutOfRange("c", "A colour channel must be a finite number.");
    if (!std::isfinite(multiplier))
        throw ArgumentOutOfRange("multiplier", "The multiplier must be a finite number.");
    // In double: the differences of two huge channels would overflow a float.
    const double r = c.r, g = c.g, b = c.b;
    // RGB -> HSV
    const double maxC = std::max({r, g, b});
    const double minC = std::min({r, g, b});
    // Zero for a grey, which has no hue: h and the saturation then stay 0, so no multiplier can
    // tint it.
    const double delta = maxC - minC;
    double h = 0;
    if (delta > 0) {
        if (maxC == r)
            h = std::fmod((g - b) / delta, 6.0);
        else if (maxC == g)
            h = (b - r) / delta + 2.0;
        else
            h = (r - g) / delta + 4.0;
        h /= 6.0;
        // Reds leaning to blue come out negative. For (1, 0, 0.5) h is -0.5 / 6, about -0.083, and
        // wraps to 0.917, in the last sector.
        if (h < 0)
            h += 1.0;
    }
    const double s = maxC > 0 ? delta / maxC : 0.0;
    const double v = maxC;
    // Only the saturation changes; the largest channel is kept. For (1, 0.5, 0.5) and a multiplier
    // of 0.5 it goes from 0.5 to 0.25, giving (1, 0.75, 0.75).
    const double newS = std::clamp(s * multiplier, 0.0, 1.0);
    // HSV -> RGB; h is in 0..1, so the sector is 0..6.
    const double hh = h * 6.0;
    // A tiny negative hue plus 1 can round to exactly 1, which gives sector 6; the remainder
    // brings it back to 0.
    const int sector = static_cast<int>(std::floor(hh)) % 6;
    const double f = hh - std::floor(hh);
    const auto p = static_cast<float>(v * (1 - newS));
    const auto q = static_cast<float>(v * (1 - newS * f));
    const auto t = static_cast<float>(v * (1 - newS * (1 - f)));
    const auto value = static_cast<float>(v);
    // In each sector one channel holds the maximum, one the minimum p, and the third rises (t) or
    // falls (q) with f.
    switch (sector) {
    case 0: return {value, t, p, 1};
    case 1: return {q, value, p, 1};
    case 2: return {p, value, t, 1};
    case 3: return {p, q, value, 1};
    case 4: return {t, p, value, 1};
    default: return {value, p, q, 1};
    }
}

} // namespace Utilities
