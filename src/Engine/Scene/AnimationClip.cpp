#include "Engine/Scene/AnimationClip.h"

#include <algorithm>

namespace Engine::Scene {

Core::Vector3 AnimationCurveBinding::Sample(float time) const
{
    if (keys.empty())
        return {};
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const auto& a = *(next - 1);
    const auto& b = *next;
    if (property == AnimatedProperty::Active)
        return a.value;
    const float span = b.time - a.time;
    const float t = span > 0 ? Tween::Evaluate(a.ease, (time - a.time) / span) : 1.0f;
    return a.value + (b.value - a.value) * t;
}

AnimationClip& AnimationClip::Add(std::string path, AnimatedProperty property, std::vector<Keyframe> keys)
{
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
    curves.push_back({std::move(path), property, {}, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddFloat(std::string path, std::string propertyName, std::vector<Keyframe> keys)
{
    Add(std::move(path), AnimatedProperty::Float, std::move(keys));
    curves.back().name = std::move(propertyName);
    return *this;
}

} // namespace Engine::Scene
