/*
 * Hangs fading ribbons on flying objects: one helper sets up the trail and its renderer, and the
 * public functions supply colour, seconds and width. Each call adds another trail, so call once
 * per holder.
 */
#include "Content/Models/MotionTrails.h"

#include "Engine/Scene/TrailRenderer.h"

namespace Content::Models {

using Engine::Core::Color;
using Engine::Scene::TrailRenderer;

namespace {

TrailRenderer& AddTrail(Engine::Core::GameObject& holder, Color colour, float seconds, float width, ModelLibrary& library)
{
    auto& trail = holder.AddComponent<TrailRenderer>();
    trail.time = seconds;
    trail.widthMultiplier = width;
    // Full width where it leaves the holder, a point where it ends.
    trail.widthCurve = Engine::Scene::Curve({{0, 1}, {1, 0}});
    // Keys are value, then time: one colour throughout, with alpha falling from 0.8 to 0.
    trail.colorGradient.SetKeys({{colour, 0}}, {{0.8f, 0}, {0, 1}});
    AttachEffectRenderers(holder, library);
    return trail;
}

} // namespace

void AddDroneTrail(Engine::Core::GameObject& holder, ModelLibrary& library)
{
    AddTrail(holder, Color::White(), 0.6f, 0.06f, library);
}

void AddGemTrail(Engine::Core::GameObject& gem, ModelLibrary& library)
{
    AddTrail(gem, Color{0.35f, 0.95f, 0.55f, 1}, 0.25f, 0.1f, library);
}

} // namespace Content::Models
