#include "Content/Effects/EffectPresets.h"

#include <algorithm>
#include <array>

namespace Content::Effects {

using namespace Engine::Scene;
namespace Core = Engine::Core;

namespace {

using Core::Color;

Color Tinted(Color c, Color tint) { return c * tint; }

// Fading from `from` to `to` with the alpha going from `alpha0` to 0.
Gradient Fade(Color from, Color to, float alpha0 = 1.0f)
{
    return Gradient({{from, 0}, {to, 1}}, {{alpha0, 0}, {alpha0, 0.6f}, {0, 1}});
}

void OneBurst(ParticleSystem& s, int count, float duration = 1.0f)
{
    s.looping = false;
    s.duration = duration;
    s.rateOverTime = 0;
    s.bursts = {{0, count}};
}

} // namespace

void Configure(ParticleSystem& s, EffectLook look, Color tint)
{
    s.startDelay = 0;
    s.drag = 0;
    s.gravityModifier = 0;
    s.startRotation = {0, 360};
    s.startAngularVelocity = {0};
    s.colorOverLifetime = Gradient();
    s.sizeOverLifetime = Curve();
    s.blend = ParticleBlend::Alpha;
    switch (look) {
    case EffectLook::Explosion:
        OneBurst(s, 30, 0.6f);
        s.shape = EmitterShape::Sphere;
        s.radius = 0.2f;
        s.startSpeed = {2, 5};
        s.startLifetime = {0.3f, 0.6f};
        s.startSize = {0.3f, 0.6f};
        s.drag = 3;
        s.startColor = {Tinted({1, 0.8f, 0.3f}, tint), Tinted({1, 0.45f, 0.1f}, tint)};
        s.colorOverLifetime = Gradient({{Color::White(), 0}, {{1, 0.4f, 0.2f}, 0.5f}, {{0.3f, 0.3f, 0.3f}, 1}},
                                       {{1, 0}, {0.8f, 0.5f}, {0, 1}});
        s.sizeOverLifetime = Curve({{0, 0.6f}, {0.3f, 1.0f}, {1, 0.2f}});
        s.blend = ParticleBlend::Additive;
        s.sprite = "fireball";
        break;
    case EffectLook::Smoke:
        OneBurst(s, 12, 1.0f);
        s.shape = EmitterShape::Hemisphere;
        s.radius = 0.25f;
        s.startSpeed = {0.4f, 1.2f};
        s.startLifetime = {1.0f, 1.8f};
        s.startSize = {0.4f, 0.8f};
        s.gravityModifier = -0.03f;
        s.drag = 1.5f;
        s.startColor = {Tinted({0.55f, 0.55f, 0.55f}, tint), Tinted({0.75f, 0.75f, 0.72f}, tint)};
        s.colorOverLifetime = Fade(Color::White(), {0.8f, 0.8f, 0.8f}, 0.7f);
        s.sizeOverLifetime = Curve::Linear(0.6f, 1.6f);
        s.sprite = "smoke";
        break;
    case EffectLook::Sparks:
        OneBurst(s, 20, 0.5f);
        s.shape = EmitterShape::Hemisphere;
        s.radius = 0.05f;
        s.startSpeed = {2, 4};
        s.startLifetime = {0.3f, 0.5f};
        s.startSize = {0.04f, 0.08f};
        s.gravityModifier = 0.5f;
        s.startColor = {Tinted({1, 0.95f, 0.5f}, tint), Tinted({1, 0.6f, 0.2f}, tint)};
        s.colorOverLifetime = Fade(Color::White(), {1, 0.4f, 0.1f});
        s.blend = ParticleBlend::Additive;
        s.sprite = "spark";
        break;
    case EffectLook::Dust:
        OneBurst(s, 24, 0.9f);
        s.shape = EmitterShape::Ring;
        s.radius = 0.3f;
        s.startSpeed = {1, 2};
        s.startLifetime = {0.5f, 0.9f};
        s.startSize = {0.2f, 0.4f};
        s.drag = 2.5f;
        s.startColor = {Tinted({0.85f, 0.75f, 0.6f}, tint), Tinted({0.7f, 0.62f, 0.5f}, tint)};
        s.colorOverLifetime = Fade(Color::White(), Color::White(), 0.8f);
        s.sizeOverLifetime = Curve::Linear(0.7f, 1.5f);
        s.sprite = "smoke";
        break;
    case EffectLook::Fire:
        s.looping = true;
        s.duration = 1;
        s.rateOverTime = 25;
        s.bursts.clear();
        s.shape = EmitterShape::Cone;
        s.angle = 10;
        s.radius = 0.1f;
        s.startSpeed = {0.5f, 1.0f};
        s.startLifetime = {0.4f, 0.8f};
        s.startSize = {0.15f, 0.3f};
        s.startColor = {Tinted({1, 0.7f, 0.2f}, tint), Tinted({1, 0.35f, 0.05f}, tint)};
        s.colorOverLifetime = Fade(Color::White(), {0.6f, 0.1f, 0.05f});
        s.sizeOverLifetime = Curve::Linear(1.0f, 0.3f);
        s.blend = ParticleBlend::Additive;
        s.sprite = "fireball";
        break;
    case EffectLook::Confetti:
        OneBurst(s, 40, 3.0f);
        s.shape = EmitterShape::Cone;
        s.angle = 35;
        s.radius = 0.2f;
        s.startSpeed = {5, 8};
        s.startLifetime = {2, 3};
        s.startSize = {0.06f, 0.1f};
        s.startAngularVelocity = {-360, 360};
        s.gravityModifier = 0.4f;
        s.drag = 1.2f;
        s.startColor = {tint, tint};
        s.colorOverLifetime = Fade(Color::White(), Color::White());
        s.sprite = "confetti";
        break;
    case EffectLook::Pulse:
        s.looping = true;
        s.duration = 1;
        s.rateOverTime = 1.5f;
        s.bursts = {{0, 1}};
        s.shape = EmitterShape::Point;
        s.startSpeed = {0};
        s.startLifetime = {1};
        s.startSize = {2};
        s.startRotation = {0};
        s.startColor = {tint, tint};
        s.colorOverLifetime = Gradient({{Color::White(), 0}}, {{0.9f, 0}, {0, 1}});
        s.sizeOverLifetime = Curve::Linear(0.1f, 1.0f);
        s.sprite = "ring";
        break;
    case EffectLook::Stars:
        s.looping = false;
        s.duration = 1.5f;
        s.rateOverTime = 6;
        s.bursts = {{0, 3}};
        s.shape = EmitterShape::Ring;
        s.radius = 0.3f;
        s.startSpeed = {0.2f, 0.4f};
        s.startLifetime = {0.8f, 1.0f};
        s.startSize = {0.12f, 0.18f};
        s.startAngularVelocity = {90, 270};
        s.startColor = {Tinted({1, 0.95f, 0.3f}, tint), Tinted({1, 0.85f, 0.1f}, tint)};
        s.colorOverLifetime = Fade(Color::White(), Color::White());
        s.blend = ParticleBlend::Additive;
        s.sprite = "star";
        break;
    case EffectLook::Shatter:
        OneBurst(s, 16, 0.7f);
        s.shape = EmitterShape::Sphere;
        s.radius = 0.1f;
        s.startSpeed = {2, 4};
        s.startLifetime = {0.4f, 0.7f};
        s.startSize = {0.05f, 0.1f};
        s.gravityModifier = 0.6f;
        s.startAngularVelocity = {-540, 540};
        s.startColor = {tint, Color::Lerp(tint, Color::White(), 0.5f)};
        s.colorOverLifetime = Fade(Color::White(), Color::White());
        s.blend = ParticleBlend::Additive;
        s.sprite = "shard";
        break;
    case EffectLook::Exhaust:
        s.looping = true;
        s.duration = 1;
        s.rateOverTime = 3;
        s.bursts.clear();
        s.shape = EmitterShape::Cone;
        s.angle = 8;
        s.radius = 0.03f;
        s.startSpeed = {0.3f, 0.6f};
        s.startLifetime = {0.6f, 1.0f};
        s.startSize = {0.08f, 0.14f};
        s.gravityModifier = -0.02f;
        s.drag = 0.8f;
        s.startColor = {Tinted({0.35f, 0.35f, 0.35f}, tint), Tinted({0.5f, 0.5f, 0.5f}, tint)};
        s.colorOverLifetime = Fade(Color::White(), Color::White(), 0.6f);
        s.sizeOverLifetime = Curve::Linear(0.6f, 2.0f);
        s.sprite = "smoke";
        break;
    case EffectLook::Flash:
        OneBurst(s, 1, 0.15f);
        s.shape = EmitterShape::Point;
        s.startSpeed = {0};
        s.startLifetime = {0.12f};
        s.startSize = {1.2f};
        s.startColor = {Tinted({1, 0.95f, 0.8f}, tint), Tinted({1, 0.95f, 0.8f}, tint)};
        s.colorOverLifetime = Gradient({{Color::White(), 0}}, {{1, 0}, {0, 1}});
        s.sizeOverLifetime = Curve::Linear(0.6f, 1.2f);
        s.blend = ParticleBlend::Additive;
        s.sprite = "flash";
        break;
    }
}

Core::GameObject& BuildEffect(EffectLook look, std::string name, Color tint, Core::GameObject* parent)
{
    auto& root = Core::GameObject::Create(std::move(name), parent);
    auto add = [&root](const char* part, EffectLook partLook, Color partTint) -> ParticleSystem& {
        auto& child = Core::GameObject::Create(part, &root);
        auto& system = child.AddComponent<ParticleSystem>();
        Configure(system, partLook, partTint);
        return system;
    };
    switch (look) {
    case EffectLook::Explosion: {
        Configure(root.AddComponent<ParticleSystem>(), EffectLook::Explosion, tint);
        add("Flash", EffectLook::Flash, tint);
        ParticleSystem& debris = add("Debris", EffectLook::Sparks, Color{0.35f, 0.3f, 0.25f});
        debris.blend = ParticleBlend::Alpha;
        debris.startSize = {0.06f, 0.12f};
        debris.startSpeed = {3, 6};
        debris.gravityModifier = 1;
        debris.startLifetime = {0.6f, 1.0f};
        ParticleSystem& smoke = add("Smoke", EffectLook::Smoke, Color{0.6f, 0.6f, 0.6f});
        smoke.startDelay = 0.1f;
        break;
    }
    case EffectLook::Confetti: {
        constexpr std::array palette{Color{0.95f, 0.3f, 0.35f}, Color{0.25f, 0.6f, 0.95f}, Color{0.98f, 0.85f, 0.25f},
                                     Color{0.35f, 0.85f, 0.45f}};
        Configure(root.AddComponent<ParticleSystem>(), EffectLook::Confetti, palette[0] * tint);
        for (std::size_t i = 1; i < palette.size(); ++i)
            add("Confetti", EffectLook::Confetti, palette[i] * tint);
        break;
    }
    case EffectLook::Fire:
        Configure(root.AddComponent<ParticleSystem>(), EffectLook::Fire, tint);
        add("Smoke", EffectLook::Exhaust, Color{0.4f, 0.4f, 0.4f}).rateOverTime = 6;
        break;
    default: Configure(root.AddComponent<ParticleSystem>(), look, tint); break;
    }
    return root;
}

float EffectLifetime(const Core::GameObject& root)
{
    float longest = 0;
    std::vector<const Core::GameObject*> stack{&root};
    while (!stack.empty()) {
        const Core::GameObject* o = stack.back();
        stack.pop_back();
        if (const auto* s = o->GetComponent<ParticleSystem>())
            longest = std::max(longest, s->startDelay + s->duration + s->startLifetime.max);
        stack.insert(stack.end(), o->Children().begin(), o->Children().end());
    }
    return longest;
}

} // namespace Content::Effects
