#pragma once
// Drawing of the effects Engine/Scene simulates: a ParticleSystemRenderer draws the live particles
// of the ParticleSystem on its object as camera-facing quads (with the system's blend), a
// TrailRibbon draws the points of the TrailRenderer on its object as a ribbon (width and colour by
// each point's age).
//
// Whoever makes an effect object adds them once, with AttachEffectRenderers, which also picks the
// pictures the systems' sprite names ask for from a lookup the caller's art gives.

#include "Engine/Scene3D/Renderer.h"

#include <functional>
#include <string>

namespace Engine::Scene {
class ParticleSystem;
class TrailRenderer;
} // namespace Engine::Scene

namespace Engine::Scene3D {

class ParticleSystemRenderer final : public Renderer {
public:
    ParticleSystemRenderer();

    // Drawn on every particle; none: square particles.
    Engine::Render::TextureId texture = Engine::Render::NoTexture;

    // Without a material of its own, the system's blend picks the shared alpha or additive one.
    [[nodiscard]] bool WorldBounds(const Engine::Render::Matrix4x4& world, Engine::Render::Bounds& out) const override;
    void Collect(DrawContext& context, const Engine::Render::Matrix4x4& world) override;

private:
    [[nodiscard]] const Engine::Scene::ParticleSystem* System() const;
};

class TrailRibbon final : public Renderer {
public:
    TrailRibbon();

    Engine::Render::TextureId texture = Engine::Render::NoTexture;

    [[nodiscard]] bool WorldBounds(const Engine::Render::Matrix4x4& world, Engine::Render::Bounds& out) const override;
    void Collect(DrawContext& context, const Engine::Render::Matrix4x4& world) override;

private:
    [[nodiscard]] const Engine::Scene::TrailRenderer* Trail() const;
};

// The picture for a particle system's sprite name or a trail's material name.
using EffectTextureLookup = std::function<Engine::Render::TextureId(const std::string& name)>;

// Gives every particle system and trail under `root` (itself included) that has no renderer of its
// own a ParticleSystemRenderer or TrailRibbon, with the picture `textureFor` gives for its sprite or
// material name.
void AttachEffectRenderers(Engine::Core::GameObject& root, const EffectTextureLookup& textureFor);

} // namespace Engine::Scene3D
