#pragma once
// Tweens of any value reached through a getter and a setter: colours and named material
// properties, fills and widths of the user interface, audio volumes, plain fields.
//
//   To<float>(slider, [&] { return slider.Fill(); }, [&](float v) { slider.SetFill(v); }, 1.0f, 0.4f);
//
// The getter is read once, when the tween begins; the setter is called every frame after that.
// Both must stay callable while the target lives (they are dropped once the tween is over).

#include "Engine/Core/Math.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenManager.h"

#include <functional>
#include <optional>

namespace Engine::Tween {
namespace detail {

inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline Core::Vector2 Interpolate(Core::Vector2 a, Core::Vector2 b, float t) { return a + (b - a) * t; }
inline Core::Vector3 Interpolate(Core::Vector3 a, Core::Vector3 b, float t) { return a + (b - a) * t; }
inline Core::Color Interpolate(Core::Color a, Core::Color b, float t)
{
    // Not Color::Lerp: overshooting eases must be allowed past the ends.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Core::Quaternion Interpolate(Core::Quaternion a, Core::Quaternion b, float t)
{
    return Core::Quaternion::Slerp(a, b, t);
}

template <class T>
class ValueTween final : public TweenCore {
public:
    std::function<T()> get;
    std::function<void(T)> set;
    T end{};
    // Optional: the end worked out from the start value when the tween begins.
    std::function<T(const T&)> resolveEnd;

    void Release() override
    {
        get = {};
        set = {};
        resolveEnd = {};
        TweenCore::Release();
    }

protected:
    void Begin() override
    {
        start = get();
        if (resolveEnd)
            end = resolveEnd(start);
    }
    void Apply(float eased) override { set(Interpolate(start, end, eased)); }

private:
    T start{};
};

template <class T>
Tween Make(TweenTarget target, std::function<T()> get, std::function<void(T)> set, T end, float duration,
           std::function<T(const T&)> resolveEnd = {})
{
    auto core = std::make_shared<ValueTween<T>>();
    core->target = std::move(target);
    core->get = std::move(get);
    core->set = std::move(set);
    core->end = end;
    core->resolveEnd = std::move(resolveEnd);
    core->duration = duration > 0 ? duration : 0;
    TweenManager::Main().Add(core);
    return Tween(core);
}

} // namespace detail

// T is float, Vector2, Vector3, Color or Quaternion (spherical).
template <class T>
Tween To(TweenTarget target, std::function<T()> get, std::function<void(T)> set, T end, float duration)
{
    return detail::Make<T>(std::move(target), std::move(get), std::move(set), end, duration);
}

// Tweens only the alpha of a colour.
inline Tween Fade(TweenTarget target, std::function<Core::Color()> get, std::function<void(Core::Color)> set,
                  float alpha, float duration)
{
    return detail::Make<Core::Color>(std::move(target), std::move(get), std::move(set), Core::Color{}, duration,
                                     [alpha](const Core::Color& start) {
                                         Core::Color end = start;
                                         end.a = alpha;
                                         return end;
                                     });
}

} // namespace Engine::Tween
