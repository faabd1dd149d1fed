/*
 * Draws a picture as one world-space quad. Corners does the geometry for both passes: WorldBounds
 * calls it without a camera, since bounds are shared by all views, and Collect calls it with the
 * camera's axes so that billboards can turn. Collect then adds the texture, tint and flips.
 */
#include "Engine/Scene3D/SpriteRenderer.h"

#include <cmath>

namespace Engine::Scene3D {

using Engine::Core::Vector3;

SpriteRenderer::SpriteRenderer()
{
    castShadows = false;
    receiveShadows = false;
    sharedMaterials.push_back(DefaultMaterial());
}

MaterialPtr SpriteRenderer::DefaultMaterial()
{
    // Built once and shared by every sprite that keeps the default, so a change made directly to
    // it shows on all of them; GetMaterial gives a renderer its own copy.
    static const MaterialPtr material = [] {
        auto m = Material::Create("Sprite", Engine::Render::Shader::Unlit);
        m->blend = Engine::Render::BlendMode::AlphaBlend;
        m->doubleSided = true;
        return m;
    }();
    return material;
}

std::array<Vector3, 4> SpriteRenderer::Corners(const Engine::Render::Matrix4x4& world, const DrawContext* context) const
{
    const Vector3 centre = world.GetPosition();
    const Vector3 axisX = world.GetColumn3(0);
    const Vector3 axisY = world.GetColumn3(1);
    Vector3 right = axisX;
    Vector3 up = axisY;
    if (alignment != SpriteAlignment::Local && context != nullptr) {
        // The matrix columns carry scale as their length. A billboard drops the object's rotation
        // but keeps this size; the sign of a mirrored scale is lost.
        const float scaleX = axisX.Length();
        const float scaleY = axisY.Length();
        if (alignment == SpriteAlignment::Billboard) {
            right = context->cameraRight * scaleX;
            up = context->cameraUp * scaleY;
        } else {
            // The horizontal axis across the view: a camera looking along +z gives +x. Looking
            // straight up or down makes the cross product almost zero, which cannot be normalized,
            // so the camera's own right is used.
            const Vector3 flat = Vector3::Cross(Vector3::Up(), context->cameraForward);
            right = (flat.Length() > 1e-5f ? flat.Normalized() : context->cameraRight) * scaleX;
            up = Vector3::Up() * scaleY;
        }
    } else if (alignment != SpriteAlignment::Local) {
        // No camera (bounds): a box big enough for any turn.
        const float r = std::max(axisX.Length(), axisY.Length());
        right = Vector3::Right() * r;
        up = Vector3::Up() * r;
    }
    // Offsets from the pivot, before scale. With height 2, a pivot y of 0.5 spans -1 to 1, while 0
    // spans 0 to 2 and stands the picture on its position.
    const float left = -pivot.x * size.x;
    const float rightEdge = (1 - pivot.x) * size.x;
    const float bottom = -pivot.y * size.y;
    const float top = (1 - pivot.y) * size.y;
    auto at = [&](float x, float y) { return centre + right * x + up * y; };
    return {at(left, top), at(rightEdge, top), at(rightEdge, bottom), at(left, bottom)};
}

bool SpriteRenderer::WorldBounds(const Engine::Render::Matrix4x4& world, Engine::Render::Bounds& out) const
{
    if (color.a <= 0 || size.x == 0 || size.y == 0)
        return false;
    const auto c = Corners(world, nullptr);
    // Starts as a point on the first corner, so the box does not stretch to include the world
    // origin.
    out = Engine::Render::Bounds{c[0], {}};
    for (const auto& p : c)
        out.Encapsulate({p, {}});
    if (alignment != SpriteAlignment::Local) {
        const float depth = std::max(out.extents.x, out.extents.y);
        out.extents = {std::max(out.extents.x, depth), std::max(out.extents.y, depth), std::max(out.extents.z, depth)};
    }
    return true;
}

void SpriteRenderer::Collect(DrawContext& context, const Engine::Render::Matrix4x4& world)
{
    const Material* material = SlotMaterial(0);
    if (material == nullptr)
        return;
    Engine::Render::WorldQuad quad;
    quad.corners = Corners(world, &context);
    quad.uv = uv;
    // A flip starts at the far edge and runs backwards: x 0.25 with width 0.5 becomes x 0.75 with
    // width -0.5. Only the quad's copy changes.
    if (flipX) {
        quad.uv.x += quad.uv.width;
        quad.uv.width = -quad.uv.width;
    }
    if (flipY) {
        quad.uv.y += quad.uv.height;
        quad.uv.height = -quad.uv.height;
    }
    quad.color = color;
    quad.material = material;
    quad.texture = sprite;
    context.view.quads.push_back(quad);
}

} // namespace Engine::Scene3D
