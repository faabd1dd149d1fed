/*
 * Turns the simulated particles and trail points of an object into camera-facing quads. Each
 * renderer looks up its simulation component on its own object at every call and keeps no copy, so
 * a missing component just means no bounds and nothing drawn. Positions from the simulation are
 * used as world positions, which is why the matrix handed to both methods goes unused.
 * AttachEffectRenderers pairs simulations with renderers beforehand.
 */
#include "Engine/Scene3D/EffectRenderers.h"

#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/TrailRenderer.h"
#include "Engine/Scene3D/BillboardRenderer.h"
#include "Engine/Scene3D/CameraFacing.h"

#include <algorithm>

namespace Engine::Scene3D {

using Engine::Render::Bounds;

using CameraFacing::BoundsOf;

ParticleSystemRenderer::ParticleSystemRenderer()
{
    castShadows = false;
    receiveShadows = false;
}

const Engine::Scene::ParticleSystem* ParticleSystemRenderer::System() const
{
    return gameObject().GetComponent<Engine::Scene::ParticleSystem>();
}

bool ParticleSystemRenderer::WorldBounds(const Engine::Render::Matrix4x4&, Bounds& out) const
{
    const auto* system = System();
    if (system == nullptr)
        return false;
    const auto& particles = system->Particles();
    // A quad may be turned to any angle, so its reach is half its diagonal, about 0.71 of the
    // side: size 2 gives 1.42. With no particles BoundsOf returns false.
    return BoundsOf(
        particles.size(),
        [&](std::size_t i) { return std::pair{system->WorldPosition(particles[i]), particles[i].size * 0.71f}; }, out);
}

void ParticleSystemRenderer::Collect(DrawContext& context, const Engine::Render::Matrix4x4&)
{
    const auto* system = System();
    if (system == nullptr)
        return;
    const Material* material = SlotMaterial(0);
    // The constructor adds no shared material, so this fallback follows the system's blend at each
    // draw.
    if (material == nullptr)
        material = system->blend == Engine::Scene::ParticleBlend::Additive ? BillboardRenderer::AdditiveMaterial().get()
                                                                          : BillboardRenderer::AlphaMaterial().get();
    for (const auto& p : system->Particles())
        if (p.color.a > 0 && p.size > 0)
            CameraFacing::Billboard(context, system->WorldPosition(p), {p.size, p.size}, p.rotation, p.color, {0, 0, 1, 1},
                                    material, texture);
}

TrailRibbon::TrailRibbon()
{
    castShadows = false;
    receiveShadows = false;
    sharedMaterials.push_back(BillboardRenderer::AlphaMaterial());
}

const Engine::Scene::TrailRenderer* TrailRibbon::Trail() const
{
    return gameObject().GetComponent<Engine::Scene::TrailRenderer>();
}

bool TrailRibbon::WorldBounds(const Engine::Render::Matrix4x4&, Bounds& out) const
{
    const auto* trail = Trail();
    // Strip draws nothing below two points, so there is no box either.
    if (trail == nullptr || trail->Points().size() < 2)
        return false;
    const auto& points = trail->Points();
    return BoundsOf(
        points.size(), [&](std::size_t i) { return std::pair{points[i].position, trail->WidthAt(points[i]) * 0.5f}; }, out);
}

void TrailRibbon::Collect(DrawContext& context, const Engine::Render::Matrix4x4&)
{
    const auto* trail = Trail();
    if (trail == nullptr)
        return;
    const auto& points = trail->Points();
    CameraFacing::Strip(
        context, points.size(),
        [&](std::size_t i) {
            return CameraFacing::StripPoint{points[i].position, trail->WidthAt(points[i]), trail->ColorAt(points[i])};
        },
        SlotMaterial(0), texture);
}

void AttachEffectRenderers(Engine::Core::GameObject& root, const EffectTextureLookup& textureFor)
{
    for (auto* system : root.GetComponentsInChildren<Engine::Scene::ParticleSystem>(true)) {
        auto& object = system->gameObject();
        // An object that already has its renderer is skipped, so a repeated call adds no
        // duplicate, but it does not refresh the texture either.
        if (object.GetComponent<ParticleSystemRenderer>() == nullptr)
            object.AddComponent<ParticleSystemRenderer>().texture = textureFor(system->sprite);
    }
    for (auto* trail : root.GetComponentsInChildren<Engine::Scene::TrailRenderer>(true)) {
        auto& object = trail->gameObject();
        if (object.GetComponent<TrailRibbon>() == nullptr)
            object.AddComponent<TrailRibbon>().texture = textureFor(trail->material);
    }
}

} // namespace Engine::Scene3D
