#pragma once
// Work run later on a component, and small vector, transform and colour functions.
//
// Each delayed action is a task of its owner (Component::ActiveTasks) and ends with it: when the
// owner is destroyed or its object deactivated, the action is never called. The handle each
// gives back stops the action before it runs (an action that ran at once gives an empty handle). The waits resume
// after the components' Update (EndOfFrame: after drawing). A failure of the action is logged
// with the owner's name.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Utilities/Utils.h"

#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Utilities {

// An argument outside its allowed range; names the parameter.
class ArgumentOutOfRange : public std::out_of_range {
public:
    ArgumentOutOfRange(std::string paramName, const std::string& message)
        : std::out_of_range(message + " (Parameter '" + paramName + "')"), ParamName(std::move(paramName))
    {
    }
    std::string ParamName;
};

class Extensions {
public:
    using Action = std::function<void()>;
    using Component = Engine::Core::Component;
    using RoutineHandle = Engine::Core::RoutineHandle;

    // Waits `time` seconds of scaled game time (a time scale of 0 holds it), then calls `action`.
    // An owner that is missing, destroyed or inactive schedules nothing.
    static RoutineHandle After(Component* owner, float time, Action action);
    // 0 frames calls the action inside this call; n calls it in the n-th frame update after it.
    static RoutineHandle AfterFrames(Component* owner, int frames, Action action);
    // Calls the action at the end of the current frame, after drawing.
    static RoutineHandle AfterEndOfFrame(Component* owner, Action action);
    // Tests the condition at once and then once per frame; calls the action the first time it holds.
    static RoutineHandle When(Component* owner, std::function<bool()> condition, Action action);

    using Vector2 = Engine::Core::Vector2;
    using Vector3 = Engine::Core::Vector3;
    using Color = Engine::Core::Color;

    static Vector3 WithX(Vector3 v, float x) { return {x, v.y, v.z}; }
    static Vector3 WithY(Vector3 v, float y) { return {v.x, y, v.z}; }
    static Vector3 WithZ(Vector3 v, float z) { return {v.x, v.y, z}; }
    static Vector2 WithX(Vector2 v, float x) { return {x, v.y}; }
    static Vector2 WithY(Vector2 v, float y) { return {v.x, y}; }
    static Vector3 AddX(Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
    static Vector3 AddY(Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
    static Vector3 AddZ(Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
    static Vector2 AddX(Vector2 v, float x) { return {v.x + x, v.y}; }
    static Vector2 AddY(Vector2 v, float y) { return {v.x, v.y + y}; }
    static Vector3 SwapXAndY(Vector3 v) { return {v.y, v.x, v.z}; }
    static Vector3 SwapYAndZ(Vector3 v) { return {v.x, v.z, v.y}; }
    static Vector3 SwapZAndX(Vector3 v) { return {v.z, v.y, v.x}; }
    static Vector2 SwapXAndY(Vector2 v) { return {v.y, v.x}; }
    // Nearest integer, halves to the even neighbour; beyond the int range the range's end, NaN 0.
    static Engine::Core::Vector2Int Round(Vector2 v);
    static Engine::Core::Vector3Int Round(Vector3 v);

    // Frame-rate independent smoothing: main + (target - main) * clamp01(1 - smoothing^deltaTime).
    static float Damp(float main, float target, float smoothing);
    static Vector2 Damp(Vector2 main, Vector2 target, float smoothing);
    static Vector3 Damp(Vector3 main, Vector3 target, float smoothing);
    // Moves an angle toward another by at most `amount` degrees (differences above 180 go the
    // other way round; below -180 they are left as they are).
    static float CircleTowards(float current, float target, float amount);
    static void RotateTowards(Engine::Core::Transform& main, Vector3 target);
    static void FlipX(Engine::Core::Transform& t) { t.localScale.x = -t.localScale.x; }
    static void FlipY(Engine::Core::Transform& t) { t.localScale.y = -t.localScale.y; }
    static void FlipZ(Engine::Core::Transform& t) { t.localScale.z = -t.localScale.z; }
    // Unknown layer names log a warning and change nothing; children are the direct ones only.
    static void SetLayer(Engine::Core::GameObject& object, std::string_view layerName, bool effectChildren);

    // A platform colour as an engine colour; the alpha is always 1.
    static Color ToEngineColor(Engine::Core::Color32 c)
    {
        return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
                1.0f};
    }
    static Color WithR(Color c, float r) { return {r, c.g, c.b, c.a}; }
    static Color WithG(Color c, float g) { return {c.r, g, c.b, c.a}; }
    static Color WithB(Color c, float b) { return {c.r, c.g, b, c.a}; }
    static Color WithA(Color c, float a) { return {c.r, c.g, c.b, a}; }
    // Saturation times `multiplier`, clamped to 0..1; the alpha of the result is 1. A channel (of
    // red, green, blue) or a multiplier that is not finite is refused with ArgumentOutOfRange.
    static Color Saturate(Color c, float multiplier);

    // An element picked with the engine's ordinary random range.
    template <class T>
    static const T& Random(const std::vector<T>& list)
    {
        return list.at(static_cast<std::size_t>(Engine::Core::CosmeticRandom::Range(0, static_cast<int>(list.size()))));
    }
    // An element picked with Utils::Random.
    template <class T>
    static const T& CryptoRandom(const std::vector<T>& list)
    {
        return list.at(static_cast<std::size_t>(Utils::Random(0, static_cast<int>(list.size()))));
    }
};

} // namespace Utilities
