#pragma once
// Plays named animation clips on its object and calls back at each clip's end.
//
// One clip plays at a time, on scaled time, stepped in the component's Update; Play starts a clip
// from its beginning (the running one stops without its end). ClipEnded is raised with the clip's
// name when a pass ends: once for Once and ClampForever, at every pass for Loop and PingPong. A
// path that names no object is skipped, as is a float property nobody bound.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Scene/AnimationClip.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine::Scene {

class Animation final : public Core::Component {
public:
    // Played from Awake when set and known.
    std::string playAutomatically;
    float speed = 1;

    void AddClip(AnimationClipPtr clip);
    void AddClip(AnimationClip clip) { AddClip(std::make_shared<const AnimationClip>(std::move(clip))); }
    [[nodiscard]] const AnimationClip* GetClip(std::string_view name) const;
    void BindFloat(std::string propertyName, std::function<void(float)> setter);

    // False, and nothing changes, when the clip is unknown.
    bool Play(std::string_view name);
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return current != nullptr; }
    [[nodiscard]] bool IsPlaying(std::string_view name) const { return current && current->name == name; }
    [[nodiscard]] float Time() const { return time; }
    // Poses the objects as the clip stands at `time` (clamped to its length), without playing it.
    void Sample(const AnimationClip& clip, float time);

    Core::Event<const std::string&> ClipEnded;

protected:
    void Awake() override;
    void Update() override;

private:
    void Advance(float seconds);
    [[nodiscard]] Core::GameObject* Resolve(const std::string& path) const;

    std::map<std::string, AnimationClipPtr, std::less<>> clips;
    std::map<std::string, std::function<void(float)>, std::less<>> floats;
    AnimationClipPtr current;
    float time = 0;
    bool endedOnce = false;
};

} // namespace Engine::Scene
