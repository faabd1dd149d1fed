#pragma once
// Sampling a track of animation keys, shared by the clips of scene objects and of UI elements.
//
// A key is anything with `time`, `value` and `ease` (the ease shapes the way to the next key).
// Keys are sorted by time. Before the first key the track holds the first value, after the last the
// last; a stepped track jumps at each key instead of blending (on/off flags).

#include "Engine/Tween/Ease.h"

#include <algorithm>
#include <vector>

namespace Engine::Tween {

template <class Key>
[[nodiscard]] auto SampleKeys(const std::vector<Key>& keys, float time, bool stepped = false) -> decltype(Key{}.value)
{
    if (keys.empty())
        return {};
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    if (stepped)
        return a.value;
    const float span = b.time - a.time;
    const float t = span > 0 ? Evaluate(a.ease, (time - a.time) / span) : 1.0f;
    return a.value + (b.value - a.value) * t;
}

// Sorts keys by time, keeping the order of keys at the same time.
template <class Key>
void SortKeys(std::vector<Key>& keys)
{
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
}

} // namespace Engine::Tween
