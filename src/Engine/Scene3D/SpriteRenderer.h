#pragma once
// A picture in the scene: a textured quad in the object's own XY plane (facing along -z, like a
// sign), or turned to the camera (a billboard), or turned to the camera about the world's up axis
// only (an upright billboard, for markers standing on the board).

#include "Engine/Platform/Geometry.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/Renderer.h"

namespace Engine::Scene3D {

enum class SpriteAlignment { Local, Billboard, UprightBillboard };

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer();

    Engine::Render::TextureId sprite = Engine::Render::NoTexture;
    Engine::Platform::Rect uv{0, 0, 1, 1};
    Engine::Core::Vector2 size{1, 1};    // world units, times the transform's scale
    Engine::Core::Vector2 pivot{0.5f, 0.5f}; // 0,0 the bottom-left corner, 1,1 the top-right
    Engine::Core::Color color = Engine::Core::Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteAlignment alignment = SpriteAlignment::Local;

    // Unlit, alpha-blended, seen from both sides: what a sprite uses unless given a material.
    [[nodiscard]] static MaterialPtr DefaultMaterial();

    [[nodiscard]] bool WorldBounds(const Engine::Render::Matrix4x4& world, Engine::Render::Bounds& out) const override;
    void Collect(DrawContext& context, const Engine::Render::Matrix4x4& world) override;

private:
    [[nodiscard]] std::array<Engine::Core::Vector3, 4> Corners(const Engine::Render::Matrix4x4& world, const DrawContext* context) const;
};

} // namespace Engine::Scene3D
