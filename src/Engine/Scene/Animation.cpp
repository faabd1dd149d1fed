/*
 * Steps one current clip through time and writes its curves onto child objects or into bound float
 * setters. Play sets the clip and poses it at time 0; after that Update passes scaled time to
 * Advance, which moves the clock, calls Sample and then raises ClipEnded. Sample keeps no playing
 * state, so it can also pose a clip that is not playing.
 */
#include "Engine/Scene/Animation.h"

#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine::Scene {

void Animation::AddClip(AnimationClipPtr clip)
{
    // A null clip is ignored, and a clip with a known name replaces the old one.
    if (clip)
        clips[clip->name] = std::move(clip);
}

const AnimationClip* Animation::GetClip(std::string_view name) const
{
    const auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second.get();
}

void Animation::BindFloat(std::string propertyName, std::function<void(float)> setter)
{
    floats[std::move(propertyName)] = std::move(setter);
}

void Animation::Awake()
{
    if (!playAutomatically.empty())
        Play(playAutomatically);
}

bool Animation::Play(std::string_view name)
{
    const auto it = clips.find(name);
    if (it == clips.end())
        return false;
    current = it->second;
    time = 0;
    endedOnce = false;
    Sample(*current, 0);
    return true;
}

// Leaves the time and the pose as they are, and raises no ClipEnded.
void Animation::Stop() { current.reset(); }

void Animation::Update() { Advance(Core::Time::deltaTime * speed); }

// Walks down one child name per step: "Arm/Hand" looks for "Arm" here, then "Hand" under it. An
// empty path is this object itself, and among children of the same name the first one wins.
Core::GameObject* Animation::Resolve(const std::string& path) const
{
    Core::GameObject* object = &gameObject();
    std::string_view rest = path;
    while (object != nullptr && !rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        Core::GameObject* next = nullptr;
        for (Core::GameObject* child : object->Children())
            if (child->Name() == name) {
                next = child;
                break;
            }
        object = next;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return object;
}

void Animation::Sample(const AnimationClip& clip, float at)
{
    at = std::clamp(at, 0.0f, clip.length);
    for (const auto& curve : clip.curves) {
        const Core::Vector3 v = curve.Sample(at);
        // Float curves use the x part and go to a setter by name; their path is not looked up.
        if (curve.property == AnimatedProperty::Float) {
            if (const auto it = floats.find(curve.name); it != floats.end() && it->second)
                it->second(v.x);
            continue;
        }
        Core::GameObject* target = Resolve(curve.path);
        if (target == nullptr)
            continue;
        Core::Transform& t = target->transform();
        switch (curve.property) {
        case AnimatedProperty::LocalPosition: t.localPosition = v; break;
        case AnimatedProperty::LocalEulerAngles: t.SetLocalEulerAngles(v); break;
        case AnimatedProperty::LocalScale: t.localScale = v; break;
        case AnimatedProperty::Active:
            // Values from 0.5 up mean active. SetActive is called just on a change, not on each
            // sampled frame.
            if (target->ActiveSelf() != (v.x >= 0.5f))
                target->SetActive(v.x >= 0.5f);
            break;
        case AnimatedProperty::Float: break;
        }
    }
}

void Animation::Advance(float seconds)
{
    // A speed of zero or below therefore holds the clip where it is.
    if (!current || seconds <= 0)
        return;
    // Held: a callback may play another clip or destroy this object's parts.
    const AnimationClipPtr clip = current;
    const float length = std::max(clip->length, 0.0f);
    // Frame times are floats: ten frames of 0.1 s must still end a one-second clip.
    constexpr float endTolerance = 1e-5f;
    const float previous = time;
    const float total = previous + seconds;
    if (total + endTolerance < length) {
        time = total;
        Sample(*clip, time);
        return;
    }
    // A length of zero also ends here whatever the wrap mode, which keeps the divisions by length
    // below valid.
    if (clip->wrapMode == WrapMode::Once || clip->wrapMode == WrapMode::ClampForever || length <= 0) {
        time = length;
        Sample(*clip, length);
        // Cleared before ClipEnded, so a clip started by the callback is kept. ClampForever stays
        // current and comes back here on each step to hold the last pose; endedOnce keeps its end
        // from being raised again.
        if (clip->wrapMode != WrapMode::ClampForever)
            current.reset();
        if (!endedOnce) {
            endedOnce = true;
            ClipEnded.Invoke(clip->name);
        }
        return;
    }
    // Loop and PingPong: one end per pass crossed in this step.
    const bool pingPong = clip->wrapMode == WrapMode::PingPong;
    // For a one-second clip going from 0.9 to 1.2, one pass ends. Loop wraps the time to 0.2;
    // PingPong keeps 1.2 of its two-second period and samples at 2 - 1.2 = 0.8, on the way back.
    const float period = pingPong ? 2 * length : length;
    const auto passes = static_cast<int>(std::floor((total + endTolerance) / length) -
                                         std::floor((previous + endTolerance) / length));
    // The tolerance can round up to the next period just before it is reached, which would give a
    // tiny negative time; max turns that into 0.
    time = std::max(0.0f, total - std::floor((total + endTolerance) / period) * period);
    Sample(*clip, pingPong && time > length ? period - time : time);
    // Stops raising ends once a callback has stopped the clip or switched to another.
    for (int i = 0; i < passes && current == clip; ++i)
        ClipEnded.Invoke(clip->name);
}

} // namespace Engine::Scene
