#pragma once
// Named animation clips for UI elements, and the player that plays them on one element.
//
// A clip holds tracks of keys for properties of the animated element or of an element below it
// (found by a path of names separated by "/", "" for the element itself), named events at points
// of its time line, and a length. The player steps on the main World's frame loop (scaled time
// unless told otherwise), so clips run on the manual clock in tests like tweens do.
//
// Points of attention:
// - One clip plays at a time. Play starts a clip from its beginning; a clip that was playing stops
//   first, raising Stopped. Stop raises Stopped only when a clip was playing.
// - Ended is raised when a pass of the clip reaches its length: once for a clip that plays once
//   (the player then stops, holding the last pose), at every pass for a looping one. Events whose
//   time a frame passes are raised in time order before that frame's Ended; an event at the
//   clip's length is raised before Ended.
// - Handlers may play, stop or destroy the player or its element; the player notices and raises
//   nothing further for the old clip. When the element is destroyed the player stops silently.
// - A path that names no element, or a float nobody bound, is skipped.

#include "Engine/Core/Event.h"
#include "Engine/Tween/Ease.h"
#include "Engine/UI/Element.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

enum class UiProperty : std::uint8_t {
    LocalX, LocalY,   // local position (Element::SetLocalPosition)
    ScaleX, ScaleY,   // Element::SetLocalScale
    Opacity,
    Width, Height,    // inline pixels
    Display,          // shown from 0.5 up (Flex), else None; stepped
    Float,            // a named float handed to a bound setter (a fill, a tint's alpha)
};

struct UiKey {
    float time = 0;
    float value = 0;
    Engine::Tween::Ease ease = Engine::Tween::Ease::Linear;
};

struct UiTrack {
    std::string path;
    UiProperty property = UiProperty::Opacity;
    std::string name; // for Float
    std::vector<UiKey> keys;

    [[nodiscard]] float Sample(float time) const;
};

struct UiClipEvent {
    float time = 0;
    std::string name;
};

struct UiAnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<UiTrack> tracks;
    std::vector<UiClipEvent> events; // kept sorted by time

    UiAnimationClip& Add(std::string path, UiProperty property, std::vector<UiKey> keys);
    UiAnimationClip& AddFloat(std::string path, std::string floatName, std::vector<UiKey> keys);
    UiAnimationClip& AddEvent(float time, std::string eventName);
};

using UiAnimationClipPtr = std::shared_ptr<const UiAnimationClip>;

class UiAnimator {
public:
    explicit UiAnimator(Element& element);
    ~UiAnimator();
    UiAnimator(const UiAnimator&) = delete;
    UiAnimator& operator=(const UiAnimator&) = delete;

    bool unscaled = false;
    float speed = 1;

    void AddClip(UiAnimationClipPtr clip);
    void AddClip(UiAnimationClip clip) { AddClip(std::make_shared<const UiAnimationClip>(std::move(clip))); }
    [[nodiscard]] const UiAnimationClip* GetClip(std::string_view name) const;
    // The clip's length in seconds; 0 for an unknown clip.
    [[nodiscard]] float ClipLength(std::string_view name) const;
    void BindFloat(std::string floatName, std::function<void(float)> setter);

    // False, and nothing changes, when the clip is unknown.
    bool Play(std::string_view name);
    void Stop();
    [[nodiscard]] bool IsPlaying() const { return current != nullptr; }
    [[nodiscard]] bool IsPlaying(std::string_view name) const { return current && current->name == name; }
    [[nodiscard]] float Time() const { return time; }
    // Poses the elements as the clip stands at `time` (clamped to its length), without playing it.
    void Sample(const UiAnimationClip& clip, float time);
    // Advances the playing clip; the frame loop calls this, tests of the player may too.
    void Advance(float seconds);

    Engine::Core::Event<const std::string&> Ended;   // clip name
    Engine::Core::Event<const std::string&> Stopped; // clip name
    Engine::Core::Event<const UiClipEvent&> EventReached;

private:
    [[nodiscard]] Element* Resolve(const std::string& path) const;

    Element* element;
    std::weak_ptr<void> elementLife;
    std::map<std::string, UiAnimationClipPtr, std::less<>> clips;
    std::map<std::string, std::function<void(float)>, std::less<>> floats;
    UiAnimationClipPtr current;
    float time = 0;
    bool passStart = false; // events at the pass's first instant are still due
    unsigned generation = 0; // grows at each Play and Stop, so handlers' changes are noticed
    std::shared_ptr<int> life = std::make_shared<int>(0);
    Engine::Core::Subscription onUpdate;
};

} // namespace Engine::UI
