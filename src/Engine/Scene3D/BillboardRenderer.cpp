/*
 * Turns lists of billboards and ribbon points into camera-facing geometry. WorldBounds and Collect
 * place points through the same helper, so the bounds follow the drawn geometry in either space.
 * Billboards become one quad each, built from the camera axes in the draw context; ribbons pass
 * their points to a strip builder. The lists are read afresh on each call, so whoever fills them
 * needs no further step.
 */
#include "Engine/Scene3D/BillboardRenderer.h"

#include "Engine/Scene3D/CameraFacing.h"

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

} // namespace

BillboardRenderer::BillboardRenderer()
{
    // Switches shadows off and fills slot 0, the slot Collect reads, so a new renderer has a
    // material without set-up.
    castShadows = false;
    receiveShadows = false;
    sharedMaterials.push_back(AlphaMaterial());
}

MaterialPtr BillboardRenderer::AlphaMaterial()
{
    // Built on the first call and then shared by its users, so a change made through the returned
    // pointer shows in all of them.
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
    return CameraFacing::BoundsOf(
        billboards.size(),
        [&](std::size_t i) {
            const Billboard& b = billboards[i];
            // The radius must cover the quad at any rotation. Half the longer side times just over
            // the square root of 2 does so: a size of 2 by 1 gives 1.4143, while its true half
            // diagonal is about 1.118.
            return std::pair{Place(world, worldSpace, b.position), 0.5f * std::max(b.size.x, b.size.y) * 1.4143f};
        },
        out);
}

void BillboardRenderer::Collect(DrawContext& context, const Engine::Render::Matrix4x4& world)
{
    const Material* material = SlotMaterial(0);
    if (material == nullptr)
        return;
    // Fully transparent billboards add no quad, though WorldBounds still counts them.
    for (const Billboard& b : billboards)
        if (b.color.a > 0)
            CameraFacing::Billboard(context, Place(world, worldSpace, b.position), b.size, b.rotation, b.color, b.uv, material, texture);
}

RibbonRenderer::RibbonRenderer()
{
    castShadows = false;
    receiveShadows = false;
    sharedMaterials.push_back(BillboardRenderer::AlphaMaterial());
}

bool RibbonRenderer::WorldBounds(const Engine::Render::Matrix4x4& world, Bounds& out) const
{
    // A strip needs two points; with fewer, this returns false and leaves out untouched.
    return points.size() >= 2 &&
           CameraFacing::BoundsOf(
               points.size(), [&](std::size_t i) { return std::pair{Place(world, worldSpace, points[i].position), points[i].width * 0.5f}; },
               out);
}

void RibbonRenderer::Collect(DrawContext& context, const Engine::Render::Matrix4x4& world)
{
    // Points are handed over in list order, which sets how the strip is joined, so the list must
    // stay in order along the trail.
    CameraFacing::Strip(
        context, points.size(),
        [&](std::size_t i) {
            const RibbonPoint& p = points[i];
            return CameraFacing::StripPoint{Place(world, worldSpace, p.position), p.width, p.color};
        },
        SlotMaterial(0), texture);
}

namespace CameraFacing {

void Billboard(DrawContext& context, Vector3 centre, Engine::Core::Vector2 size, float rotation, Color color,
               const Engine::Platform::Rect& uv, const Material* material, Engine::Render::TextureId texture)
{
    Vector3 right = context.cameraRight;
    Vector3 up = context.cameraUp;
    if (rotation != 0) {
        const float a = rotation * Engine::Core::Deg2Rad;
        const float c = std::cos(a);
        const float s = std::sin(a);
        // Turns both axes within the camera plane, so the quad still faces the camera. The new
        // right axis waits in a temporary because the new up axis needs the old right; at 90
        // degrees, right becomes up and up becomes the old left.
        const Vector3 turned = right * c + up * s;
        up = up * c - right * s;
        right = turned;
    }
    // The corners lie on both sides of the centre, so each axis carries half the size.
    right = right * (size.x * 0.5f);
    up = up * (size.y * 0.5f);
    Engine::Render::WorldQuad quad;
    // Corners run round the quad from upper left to upper right, lower right and lower left,
    // before any rotation.
    quad.corners = {centre - right + up, centre + right + up, centre + right - up, centre - right - up};
    quad.uv = uv;
    quad.color = color;
    quad.material = material;
    quad.texture = texture;
    context.view.quads.push_back(quad);
}

} // namespace CameraFacing

} // namespace Engine::Scene3D
