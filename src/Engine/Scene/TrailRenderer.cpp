#include "Engine/Scene/TrailRenderer.h"

#include "Engine/Core/Time.h"

#include <algorithm>

namespace Engine::Scene {

float TrailRenderer::Age(const Point& point) const
{
    if (time <= 0)
        return 1.0f;
    return std::clamp(static_cast<float>((Core::Time::time - point.born) / time), 0.0f, 1.0f);
}

void TrailRenderer::Clear() { points.clear(); }

// A trail that was off starts afresh where the object is now, not with a line from where it was.
void TrailRenderer::OnEnable() { points.clear(); }

void TrailRenderer::LateUpdate()
{
    const double now = Core::Time::time;
    while (!points.empty() && now - points.front().born >= time)
        points.pop_front();
    if (!emitting)
        return;
    const Core::Vector3 here = transform().GetPosition();
    if (points.empty() || (here - points.back().position).Length() >= minVertexDistance)
        points.push_back({here, now});
}

} // namespace Engine::Scene
