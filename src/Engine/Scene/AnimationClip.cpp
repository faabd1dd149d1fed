/*
 * Builds a clip's curves and samples them through the Tween key functions. Both add methods return
 * the clip, so calls can be chained.
 */
#include "Engine/Scene/AnimationClip.h"

#include "Engine/Tween/Keyframes.h"

namespace Engine::Scene {

Core::Vector3 AnimationCurveBinding::Sample(float time) const
{
    return Tween::SampleKeys(keys, time, property == AnimatedProperty::Active);
}

AnimationClip& AnimationClip::Add(std::string path, AnimatedProperty property, std::vector<Keyframe> keys)
{
    // Sorted once here, so Sample can run on keys already in order.
    Tween::SortKeys(keys);
    curves.push_back({std::move(path), property, {}, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddFloat(std::string path, std::string propertyName, std::vector<Keyframe> keys)
{
    Add(std::move(path), AnimatedProperty::Float, std::move(keys));
    // Add has just appended the curve, so back() is the one to name.
    curves.back().name = std::move(propertyName);
    return *this;
}

} // namespace Engine::Scene
