#include "Engine/Scene3D/BillboardRenderer.h"

#include <algorithm>
#include <cmath>

namespace Engine::Scene3D {

using Engine::Core::Vector3;
using Engine::Render::Bounds;

namespace {

MaterialPtr ParticleMaterial(const char* name, Engine::Render::BlendMode blend)
{
    auto m = Material::Create(name, Engine::Render::Shader::Unlit);
    m->blend = blend;
    m->doubleSided = true;
    return m;
}

Vector3 Place(const Engine::Render::Matrix4x4& world, bool worldSpace, Vector3 p)
{
    return worldSpace ? p : world.MultiplyPoint3x4(p);
}

// The box round a list of points, each grown by its own reach.
template <class Items, class Reach>
bool BoundsOf(const Items& items, const Engine::Render::Matrix4x4& world, bool worldSpace, Reach reach, Bounds& out)
{
    bool first = true;
    for (const auto& item : items) {
        const float r = reach(item);
        const Bounds box{Place(world, worldSpace, item.position), {r, r, r}};
        if (first)
            out = box;
        else
            out.Encapsulate(box);
        first = false;
    }
    return !first;
}

} // namespace

BillboardRenderer::BillboardRenderer()
{
    castShadows = false;
    receiveShadows = false;
    sharedMaterials.push_back(AlphaMaterial());
}

MaterialPtr BillboardRenderer::AlphaMaterial()
{
    static const MaterialPtr material = ParticleMaterial("Particles Alpha", Engine::Render::BlendMode::AlphaBlend);
    return material;
}

MaterialPtr BillboardRenderer::AdditiveMaterial()
{
    static const MaterialPtr material = ParticleMaterial("Particles Additive", Engine::Render::BlendMode::Additive);
    return material;
}

bool BillboardRenderer::WorldBounds(const Engine::Render::Matrix4x4& world, Bounds& out) const
{
    return BoundsOf(billboards, world, worldSpace, [](const Billboard& b) { return 0.5f * std::max(b.size.x, b.size.y) * 1.4143f; },
                    out);
}

void BillboardRenderer::Collect(DrawContext& context, const Engine::Render::Matrix4x4& world)
{
    const Material* material = SlotMaterial(0);
    if (material == nullptr)
        return;
    for (const Billboard& b : billboards) {
        if (b.color.a <= 0)
            continue;
        const Vector3 centre = Place(world, worldSpace, b.position);
        Vector3 right = context.cameraRight;
        Vector3 up = context.cameraUp;
        if (b.rotation != 0) {
            const float a = b.rotation * Engine::Core::Deg2Rad;
            const float c = std::cos(a);
            const float s = std::sin(a);
            const Vector3 r2 = right * c + up * s;
            up = up * c - right * s;
            right = r2;
        }
        right = right * (b.size.x * 0.5f);
        up = up * (b.size.y * 0.5f);
        Engine::Render::WorldQuad quad;
        quad.corners = {centre - right + up, centre + right + up, centre + right - up, centre - right - up};
        quad.uv = b.uv;
        quad.color = b.color;
        quad.material = material;
        quad.texture = texture;
        context.view.quads.push_back(quad);
    }
}

RibbonRenderer::RibbonRenderer()
{
    castShadows = false;
    receiveShadows = false;
    sharedMaterials.push_back(BillboardRenderer::AlphaMaterial());
}

bool RibbonRenderer::WorldBounds(const Engine::Render::Matrix4x4& world, Bounds& out) const
{
    return points.size() >= 2 && BoundsOf(points, world, worldSpace, [](const RibbonPoint& p) { return p.width * 0.5f; }, out);
}

void RibbonRenderer::Collect(DrawContext& context, const Engine::Render::Matrix4x4& world)
{
    const Material* material = SlotMaterial(0);
    if (material == nullptr || points.size() < 2)
        return;
    const float segments = static_cast<float>(points.size() - 1);
    Vector3 previousSide;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const RibbonPoint& a = points[i];
        const RibbonPoint& b = points[i + 1];
        const Vector3 pa = Place(world, worldSpace, a.position);
        const Vector3 pb = Place(world, worldSpace, b.position);
        Vector3 side = Vector3::Cross(context.cameraForward, pb - pa).Normalized();
        if (side.Length() < 0.5f)
            side = previousSide.Length() > 0.5f ? previousSide : context.cameraRight;
        previousSide = side;
        Engine::Render::WorldQuad quad;
        quad.corners = {pa + side * (a.width * 0.5f), pb + side * (b.width * 0.5f), pb - side * (b.width * 0.5f),
                        pa - side * (a.width * 0.5f)};
        quad.uv = {static_cast<float>(i) / segments, 0, 1.0f / segments, 1};
        quad.color = Engine::Core::Color::Lerp(a.color, b.color, 0.5f);
        quad.material = material;
        quad.texture = texture;
        context.view.quads.push_back(quad);
    }
}

} // namespace Engine::Scene3D
