#pragma once
// A named clip of keyframes: transform properties of the animated object or of its descendants
// (by a path of child names, "" for the object itself), their active flag, and named float
// properties that the player hands to setters bound by name (a material's dissolve, a UI fill).
//
// Keys hold three floats; floats and the active flag use the first (active when at least 0.5,
// switched at the key, not blended). Each key's ease shapes the way to the next key.

#include "Engine/Core/Math.h"
#include "Engine/Tween/Ease.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Scene {

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Active, Float };

enum class WrapMode {
    Once,         // ends at its length, and the player stops
    Loop,         // starts again; every pass ends the clip once
    PingPong,     // plays back and forth; every pass ends the clip once
    ClampForever, // ends once and holds its last pose while it plays
};

struct Keyframe {
    float time = 0;
    Core::Vector3 value;
    Tween::Ease ease = Tween::Ease::Linear;
};

struct AnimationCurveBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::string name; // for Float
    std::vector<Keyframe> keys;

    [[nodiscard]] Core::Vector3 Sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationCurveBinding> curves;

    AnimationClip& Add(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
    AnimationClip& AddFloat(std::string path, std::string propertyName, std::vector<Keyframe> keys);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace Engine::Scene
