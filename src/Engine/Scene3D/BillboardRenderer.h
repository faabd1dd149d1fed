#pragma once
// Camera-facing geometry for effects, filled by whatever simulates them:
//
// - BillboardRenderer: many small camera-facing quads (particles: sparks, smoke, dust, confetti).
//   A particle system writes its live particles here every frame.
// - RibbonRenderer: a strip through a list of points, turned to the camera along its length
//   (trails behind moving objects).
//
// Positions are in the world, or in the object's own frame when worldSpace is off.

#include "Engine/Platform/Geometry.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/Renderer.h"

#include <vector>

namespace Engine::Scene3D {

struct Billboard {
    Engine::Core::Vector3 position;
    Engine::Core::Vector2 size{1, 1};
    float rotation = 0; // degrees, about the line of sight
    Engine::Core::Color color = Engine::Core::Color::White();
    Engine::Platform::Rect uv{0, 0, 1, 1};
};

class BillboardRenderer final : public Renderer {
public:
    BillboardRenderer();

    std::vector<Billboard> billboards;
    bool worldSpace = true;
    Engine::Render::TextureId texture = Engine::Render::NoTexture;

    // Unlit particles: soft alpha blending (smoke, dust) or additive (fire, sparks, glows).
    [[nodiscard]] static MaterialPtr AlphaMaterial();
    [[nodiscard]] static MaterialPtr AdditiveMaterial();

    [[nodiscard]] bool WorldBounds(const Engine::Render::Matrix4x4& world, Engine::Render::Bounds& out) const override;
    void Collect(DrawContext& context, const Engine::Render::Matrix4x4& world) override;
};

struct RibbonPoint {
    Engine::Core::Vector3 position;
    float width = 0.1f;
    Engine::Core::Color color = Engine::Core::Color::White();
};

class RibbonRenderer final : public Renderer {
public:
    RibbonRenderer();

    std::vector<RibbonPoint> points; // oldest first
    bool worldSpace = true;
    Engine::Render::TextureId texture = Engine::Render::NoTexture;

    [[nodiscard]] bool WorldBounds(const Engine::Render::Matrix4x4& world, Engine::Render::Bounds& out) const override;
    void Collect(DrawContext& context, const Engine::Render::Matrix4x4& world) override;
};

} // namespace Engine::Scene3D
