/*
 * Builds keyframed clips and plays one at a time on an element tree. Play makes a clip current and
 * poses it at time 0; from then on the main World's update calls Advance, which raises the events
 * a frame passed, has Sample write the pose, and raises Ended at the clip's length. Handlers run
 * in the middle of Advance and may call Play or Stop, so a generation counter and two life tokens
 * are checked before the old clip goes on. Clips are shared and const, so a local pointer keeps
 * one alive after it stops being current.
 */
#include "Engine/UI/UiAnimation.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/Keyframes.h"

#include <cmath>

namespace Engine::UI {

float UiTrack::Sample(float t) const { return Engine::Tween::SampleKeys(keys, t, property == UiProperty::Display); }

UiAnimationClip& UiAnimationClip::Add(std::string path, UiProperty property, std::vector<UiKey> keys)
{
    // Callers may list keys in any order; sampling works on sorted ones.
    Engine::Tween::SortKeys(keys);
    tracks.push_back({std::move(path), property, {}, std::move(keys)});
    return *this;
}

UiAnimationClip& UiAnimationClip::AddFloat(std::string path, std::string floatName, std::vector<UiKey> keys)
{
    Add(std::move(path), UiProperty::Float, std::move(keys));
    // Add has just appended the track, so back() is the one to name.
    tracks.back().name = std::move(floatName);
    return *this;
}

UiAnimationClip& UiAnimationClip::AddEvent(float at, std::string eventName)
{
    events.push_back({at, std::move(eventName)});
    Engine::Tween::SortKeys(events);
    return *this;
}

UiAnimator::UiAnimator(Element& animated) : element(&animated), elementLife(animated.LifeToken())
{
    // At speed 2 a frame of 0.016 s moves the clip by 0.032 s. Advance raises negative steps to 0,
    // so a negative speed holds the clip still instead of reversing it.
    onUpdate = Core::World::Main().OnUpdate.Subscribe([this] {
        if (current)
            Advance((unscaled ? Core::Time::unscaledDeltaTime : Core::Time::deltaTime) * speed);
    });
}

UiAnimator::~UiAnimator() = default;

void UiAnimator::AddClip(UiAnimationClipPtr clip)
{
    if (clip)
        clips[clip->name] = std::move(clip);
}

const UiAnimationClip* UiAnimator::GetClip(std::string_view name) const
{
    const auto found = clips.find(name);
    return found != clips.end() ? found->second.get() : nullptr;
}

float UiAnimator::ClipLength(std::string_view name) const
{
    const UiAnimationClip* clip = GetClip(name);
    return clip != nullptr ? clip->length : 0.0f;
}

void UiAnimator::BindFloat(std::string floatName, std::function<void(float)> setter)
{
    floats[std::move(floatName)] = std::move(setter);
}

bool UiAnimator::Play(std::string_view name)
{
    const auto found = clips.find(name);
    if (found == clips.end())
        return false;
    // Comes after the lookup, so an unknown name leaves the playing clip alone.
    Stop();
    current = found->second;
    time = 0;
    passStart = true;
    ++generation;
    Sample(*current, 0);
    return true;
}

void UiAnimator::Stop()
{
    if (!current)
        return;
    // The player is already idle when Stopped is raised, and the local pointer keeps the name
    // valid for its handlers.
    const UiAnimationClipPtr stopped = std::move(current);
    current = nullptr;
    ++generation;
    Stopped(stopped->name);
}

Element* UiAnimator::Resolve(const std::string& path) const
{
    Element* at = element;
    std::size_t start = 0;
    while (at != nullptr && start < path.size()) {
        // For the last part find gives npos, which min turns into the path's size. With "a/b" the
        // parts are [0,1) and [2,3), then start is 4 and the loop ends. Among children of the same
        // name the first wins.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part(path.data() + start, end - start);
        Element* next = nullptr;
        for (const auto& child : at->Children())
            if (child->name == part) {
                next = child.get();
                break;
            }
        at = next;
        start = end + 1;
    }
    return at;
}

void UiAnimator::Sample(const UiAnimationClip& clip, float at)
{
    if (elementLife.expired())
        return;
    at = std::clamp(at, 0.0f, clip.length);
    for (const UiTrack& track : clip.tracks) {
        const float v = track.Sample(at);
        if (track.property == UiProperty::Float) {
            const auto bound = floats.find(track.name);
            if (bound != floats.end() && bound->second)
                bound->second(v);
            continue;
        }
        Element* target = Resolve(track.path);
        if (target == nullptr)
            continue;
        // Read again for each track, so a LocalY track keeps the x that a LocalX track before it
        // has set.
        const Vector2 place = target->LocalPosition();
        const Vector2 scale = target->LocalScale();
        switch (track.property) {
        case UiProperty::LocalX: target->SetLocalPosition({v, place.y}); break;
        case UiProperty::LocalY: target->SetLocalPosition({place.x, v}); break;
        case UiProperty::ScaleX: target->SetLocalScale({v, scale.y}); break;
        case UiProperty::ScaleY: target->SetLocalScale({scale.x, v}); break;
        case UiProperty::Opacity: target->SetOpacity(v); break;
        case UiProperty::Width: target->style.width = Px(v); break;
        case UiProperty::Height: target->style.height = Px(v); break;
        case UiProperty::Display: target->style.display = v >= 0.5f ? Display::Flex : Display::None; break;
        case UiProperty::Float: break;
        }
    }
}

void UiAnimator::Advance(float seconds)
{
    if (!current)
        return;
    if (elementLife.expired()) {
        current = nullptr; // the element went away: nothing to show, nobody to tell
        return;
    }
    const UiAnimationClipPtr clip = current; // kept alive while handlers run
    const std::weak_ptr<int> self = life;   // a handler may destroy this player
    const unsigned playing = generation;
    // self comes first because the other two tests read members, which are gone if a handler
    // destroyed the player.
    const auto changed = [&] { return self.expired() || generation != playing || elementLife.expired(); };
    float from = time;
    float to = time + std::max(seconds, 0.0f);
    // A looping clip may pass its end several times in a long frame; each pass ends once.
    while (true) {
        // With length 1, looping, time 0.9 and a step of 1.3, to is 2.2: two passes end, leaving
        // 1.2 and then 0.2, where the clip is posed.
        const bool passEnds = to >= clip->length;
        const float until = passEnds ? clip->length : to;
        for (const UiClipEvent& e : clip->events) {
            // The window is (from, until], closed at 0 when a pass starts.
            if (e.time > until || e.time < from || (e.time == from && !passStart))
                continue;
            EventReached(e);
            if (changed())
                return;
        }
        passStart = false;
        if (!passEnds) {
            time = to;
            Sample(*clip, time);
            return;
        }
        if (!clip->loop) {
            time = clip->length;
            Sample(*clip, time);
            // Cleared before Ended, so a handler can start the next clip without it being wiped
            // afterwards.
            current = nullptr;
            ++generation;
            Ended(clip->name);
            return;
        }
        Sample(*clip, clip->length);
        Ended(clip->name);
        if (changed())
            return;
        // A looping clip of zero length would never use up the remaining time, so it ends one pass
        // per call.
        if (clip->length <= 0) {
            time = 0;
            return;
        }
        to -= clip->length;
        from = 0;
        time = 0;
        passStart = true;
    }
}

} // namespace Engine::UI
