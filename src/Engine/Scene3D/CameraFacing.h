#pragma once
// Quads turned to the camera, for every renderer of effects: single billboards (particles) and
// strips through a line of points (ribbons, trails).

#include "Engine/Platform/Geometry.h"
#include "Engine/Scene3D/Renderer.h"

namespace Engine::Scene3D::CameraFacing {

using Engine::Core::Color;
using Engine::Core::Vector3;

struct StripPoint {
    Vector3 position;
    float width;
    Color color;
};

// The box round `count` points, each grown by its own reach; `at(i)` gives (centre, reach).
// False for no points.
template <class At>
bool BoundsOf(std::size_t count, At at, Engine::Render::Bounds& out)
{
    for (std::size_t i = 0; i < count; ++i) {
        const auto [centre, reach] = at(i);
        const Engine::Render::Bounds box{centre, {reach, reach, reach}};
        if (i == 0)
            out = box;
        else
            out.Encapsulate(box);
    }
    return count > 0;
}

// A quad of `size` centred on `centre`, facing the camera, turned by `rotation` degrees about the
// line of sight.
void Billboard(DrawContext& context, Vector3 centre, Engine::Core::Vector2 size, float rotation, Color color,
               const Engine::Platform::Rect& uv, const Material* material, Engine::Render::TextureId texture);

// A strip through `count` points, oldest first, turned to the camera along its length; the
// texture's u runs along the strip, v across it. `at(i)` gives point i as a StripPoint.
template <class At>
void Strip(DrawContext& context, std::size_t count, At at, const Material* material, Engine::Render::TextureId texture)
{
    if (material == nullptr || count < 2)
        return;
    const float segments = static_cast<float>(count - 1);
    Vector3 previousSide;
    StripPoint a = at(0);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const StripPoint b = at(i + 1);
        Vector3 side = Vector3::Cross(context.cameraForward, b.position - a.position).Normalized();
        if (side.Length() < 0.5f)
            side = previousSide.Length() > 0.5f ? previousSide : context.cameraRight;
        previousSide = side;
        Engine::Render::WorldQuad quad;
        quad.corners = {a.position + side * (a.width * 0.5f), b.position + side * (b.width * 0.5f),
                        b.position - side * (b.width * 0.5f), a.position - side * (a.width * 0.5f)};
        quad.uv = {static_cast<float>(i) / segments, 0, 1.0f / segments, 1};
        quad.color = Color::Lerp(a.color, b.color, 0.5f);
        quad.material = material;
        quad.texture = texture;
        if (quad.color.a > 0)
            context.view.quads.push_back(quad);
        a = b;
    }
}

} // namespace Engine::Scene3D::CameraFacing
