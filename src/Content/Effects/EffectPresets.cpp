/*
 * Turns a named look and a tint into configured particle systems, from tables held in this unit.
 * LookOf finds the row of settings for a look, and Configure copies that row onto one system.
 * BuildEffect asks PartsOf whether the look is made of several systems, configures one per part on
 * the root or a child object, and then applies the part's own changes. The tables are
 * function-local statics that are only read once built, so references and pointers into them stay
 * valid between calls. EffectLifetime works from the built objects rather than the tables, so it
 * sees those changes too.
 */
#include "Content/Effects/EffectPresets.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Content::Effects {

using namespace Engine::Scene;
namespace Core = Engine::Core;

namespace {

using Core::Color;

// A start colour: times the caller's tint, then `toWhite` of the way to white.
struct Shade {
    // Left at the defaults, a shade gives the caller's tint unchanged, as Confetti and Pulse rely
    // on.
    Color color = Color::White();
    float toWhite = 0;

    [[nodiscard]] Color For(Color tint) const
    {
        // The tint goes in before the whitening, so the white share stays uncoloured. With
        // Shatter's toWhite of 0.5, a tint of {0.2, 0.4, 0.8} becomes {0.6, 0.7, 0.9}.
        const Color tinted = color * tint;
        return toWhite > 0 ? Color::Lerp(tinted, Color::White(), toWhite) : tinted;
    }
};

// Every setting a look gives a system. `burst` particles go out at the start of each cycle (none
// when 0). The radius is left alone for a point, the angle for any shape but a cone: those shapes
// do not use them.
struct Look {
    // The key LookOf searches by; the order of the rows does not matter.
    EffectLook look;
    bool looping = false;
    // Seconds of one emission cycle. A look that only bursts still needs it, because
    // EffectLifetime adds it to the particles' life.
    float duration = 1;
    float rateOverTime = 0;
    int burst = 0;
    EmitterShape shape = EmitterShape::Point;
    float radius = 0;
    float angle = 0;
    FloatRange speed{};
    FloatRange lifetime{};
    FloatRange size{};
    // Particles start at any angle unless a row says otherwise; Pulse sets a plain 0.
    FloatRange rotation{0, 360};
    FloatRange spin{0};
    float gravity = 0;
    float drag = 0;
    Shade from{};
    Shade to{};
    Gradient overLife{};
    Curve sizeOverLife{};
    ParticleBlend blend = ParticleBlend::Alpha;
    const char* sprite = "particle";
};

// Fading from white to `to` with the alpha going from `alpha0` to 0.
Gradient Fade(Color to = Color::White(), float alpha0 = 1.0f)
{
    // Keys are value first, then the fraction of the particle's life. The alpha holds until 0.6
    // and only then drops, so a particle living 1 second starts to fade at 0.6 seconds.
    return Gradient({{Color::White(), 0}, {to, 1}}, {{alpha0, 0}, {alpha0, 0.6f}, {0, 1}});
}

// One row per look; a setting a row leaves out has the default above.
const Look& LookOf(EffectLook look)
{
    using enum EmitterShape;
    // The using-declaration above brings in the shapes only, so this blend needs a short name of
    // its own.
    constexpr auto Additive = ParticleBlend::Additive;
    // Built on the first call. The size must keep up with the rows: too many do not compile, while
    // too few leave blank rows whose key is zero, which equals Explosion. Designated initialisers
    // must also follow the order of Look's members.
    static const std::array<Look, 11> looks{{
        {.look = EffectLook::Explosion, .duration = 0.6f, .burst = 30, .shape = Sphere, .radius = 0.2f,
         .speed = {2, 5}, .lifetime = {0.3f, 0.6f}, .size = {0.3f, 0.6f}, .drag = 3,
         .from = {{1, 0.8f, 0.3f}}, .to = {{1, 0.45f, 0.1f}},
         .overLife = Gradient({{Color::White(), 0}, {{1, 0.4f, 0.2f}, 0.5f}, {{0.3f, 0.3f, 0.3f}, 1}},
                              {{1, 0}, {0.8f, 0.5f}, {0, 1}}),
         .sizeOverLife = Curve({{0, 0.6f}, {0.3f, 1.0f}, {1, 0.2f}}), .blend = Additive, .sprite = "fireball"},
        {.look = EffectLook::Smoke, .duration = 1.0f, .burst = 12, .shape = Hemisphere, .radius = 0.25f,
         .speed = {0.4f, 1.2f}, .lifetime = {1.0f, 1.8f}, .size = {0.4f, 0.8f}, .gravity = -0.03f, .drag = 1.5f,
         .from = {{0.55f, 0.55f, 0.55f}}, .to = {{0.75f, 0.75f, 0.72f}},
         .overLife = Fade({0.8f, 0.8f, 0.8f}, 0.7f), .sizeOverLife = Curve::Linear(0.6f, 1.6f), .sprite = "smoke"},
        {.look = EffectLook::Sparks, .duration = 0.5f, .burst = 20, .shape = Hemisphere, .radius = 0.05f,
         .speed = {2, 4}, .lifetime = {0.3f, 0.5f}, .size = {0.04f, 0.08f}, .gravity = 0.5f,
         .from = {{1, 0.95f, 0.5f}}, .to = {{1, 0.6f, 0.2f}},
         .overLife = Fade({1, 0.4f, 0.1f}), .blend = Additive, .sprite = "spark"},
        {.look = EffectLook::Dust, .duration = 0.9f, .burst = 24, .shape = Ring, .radius = 0.3f,
         .speed = {1, 2}, .lifetime = {0.5f, 0.9f}, .size = {0.2f, 0.4f}, .drag = 2.5f,
         .from = {{0.85f, 0.75f, 0.6f}}, .to = {{0.7f, 0.62f, 0.5f}},
         .overLife = Fade(Color::White(), 0.8f), .sizeOverLife = Curve::Linear(0.7f, 1.5f), .sprite = "smoke"},
        {.look = EffectLook::Fire, .looping = true, .rateOverTime = 25, .shape = Cone, .radius = 0.1f, .angle = 10,
         .speed = {0.5f, 1.0f}, .lifetime = {0.4f, 0.8f}, .size = {0.15f, 0.3f},
         .from = {{1, 0.7f, 0.2f}}, .to = {{1, 0.35f, 0.05f}},
         .overLife = Fade({0.6f, 0.1f, 0.05f}), .sizeOverLife = Curve::Linear(1.0f, 0.3f), .blend = Additive,
         .sprite = "fireball"},
        {.look = EffectLook::Confetti, .duration = 3.0f, .burst = 40, .shape = Cone, .radius = 0.2f, .angle = 35,
         .speed = {5, 8}, .lifetime = {2, 3}, .size = {0.06f, 0.1f}, .spin = {-360, 360}, .gravity = 0.4f,
         .drag = 1.2f, .overLife = Fade(), .sprite = "confetti"},
        {.look = EffectLook::Pulse, .looping = true, .rateOverTime = 1.5f, .burst = 1, .speed = {0}, .lifetime = {1},
         .size = {2}, .rotation = {0}, .overLife = Gradient({{Color::White(), 0}}, {{0.9f, 0}, {0, 1}}),
         .sizeOverLife = Curve::Linear(0.1f, 1.0f), .sprite = "ring"},
        {.look = EffectLook::Stars, .duration = 1.5f, .rateOverTime = 6, .burst = 3, .shape = Ring, .radius = 0.3f,
         .speed = {0.2f, 0.4f}, .lifetime = {0.8f, 1.0f}, .size = {0.12f, 0.18f}, .spin = {90, 270},
         .from = {{1, 0.95f, 0.3f}}, .to = {{1, 0.85f, 0.1f}}, .overLife = Fade(), .blend = Additive,
         .sprite = "star"},
        {.look = EffectLook::Shatter, .duration = 0.7f, .burst = 16, .shape = Sphere, .radius = 0.1f,
         .speed = {2, 4}, .lifetime = {0.4f, 0.7f}, .size = {0.05f, 0.1f}, .spin = {-540, 540}, .gravity = 0.6f,
         .to = {Color::White(), 0.5f}, .overLife = Fade(), .blend = Additive, .sprite = "shard"},
        {.look = EffectLook::Exhaust, .looping = true, .rateOverTime = 3, .shape = Cone, .radius = 0.03f, .angle = 8,
         .speed = {0.3f, 0.6f}, .lifetime = {0.6f, 1.0f}, .size = {0.08f, 0.14f}, .gravity = -0.02f, .drag = 0.8f,
         .from = {{0.35f, 0.35f, 0.35f}}, .to = {{0.5f, 0.5f, 0.5f}},
         .overLife = Fade(Color::White(), 0.6f), .sizeOverLife = Curve::Linear(0.6f, 2.0f), .sprite = "smoke"},
        {.look = EffectLook::Flash, .duration = 0.15f, .burst = 1, .speed = {0}, .lifetime = {0.12f}, .size = {1.2f},
         .from = {{1, 0.95f, 0.8f}}, .to = {{1, 0.95f, 0.8f}},
         .overLife = Gradient({{Color::White(), 0}}, {{1, 0}, {0, 1}}), .sizeOverLife = Curve::Linear(0.6f, 1.2f),
         .blend = Additive, .sprite = "flash"},
    }};
    // The result is dereferenced at once, so the search has to succeed: a value added to
    // EffectLook needs a row in the table.
    return *std::find_if(looks.begin(), looks.end(), [look](const Look& l) { return l.look == look; });
}

// One system of a built effect: a look in a tint (times the caller's, or its own alone when
// `ownTint` is set), with what differs from the look.
struct Part {
    const char* name; // of the child object; null for the effect's own system
    // May differ from the effect being built: Fire takes its smoke from the Exhaust row.
    EffectLook look;
    Color tint = Color::White();
    // Keeps debris and smoke in their own greys and browns when the caller passes a seat or gem
    // colour.
    bool ownTint = false;
    // Runs after Configure, so what it sets wins over the row. A plain function pointer, so the
    // lambdas here cannot capture anything.
    void (*adjust)(ParticleSystem&) = nullptr;
};

// The effects of more than one system; any other look is its own system alone.
const std::vector<Part>* PartsOf(EffectLook look)
{
    // The part with a null name sits on the root object. A list should hold just one, or the root
    // would get a second system.
    static const std::vector<Part> explosion{
        {nullptr, EffectLook::Explosion},
        {"Flash", EffectLook::Flash},
        {"Debris", EffectLook::Sparks, {0.35f, 0.3f, 0.25f}, true,
         [](ParticleSystem& s) {
             // Sparks are additive, and dark colours added to the picture would hardly show. The
             // debris tint times the row's first shade gives about {0.35, 0.29, 0.13}, which needs
             // alpha blending to read as solid bits.
             s.blend = ParticleBlend::Alpha;
             s.startSize = {0.06f, 0.12f};
             s.startSpeed = {3, 6};
             s.gravityModifier = 1;
             s.startLifetime = {0.6f, 1.0f};
         }},
        {"Smoke", EffectLook::Smoke, {0.6f, 0.6f, 0.6f}, true, [](ParticleSystem& s) { s.startDelay = 0.1f; }},
    };
    // Four systems of 40 pieces each, 160 in one burst. The Confetti row has white shades, so the
    // part's tint times the caller's is the start colour.
    static const std::vector<Part> confetti{
        {nullptr, EffectLook::Confetti, {0.95f, 0.3f, 0.35f}},
        {"Confetti", EffectLook::Confetti, {0.25f, 0.6f, 0.95f}},
        {"Confetti", EffectLook::Confetti, {0.98f, 0.85f, 0.25f}},
        {"Confetti", EffectLook::Confetti, {0.35f, 0.85f, 0.45f}},
    };
    // The added smoke doubles the Exhaust row's rate of 3. Both rows loop, so the fire keeps
    // burning.
    static const std::vector<Part> fire{
        {nullptr, EffectLook::Fire},
        {"Smoke", EffectLook::Exhaust, {0.4f, 0.4f, 0.4f}, true, [](ParticleSystem& s) { s.rateOverTime = 6; }},
    };
    switch (look) {
    case EffectLook::Explosion: return &explosion;
    case EffectLook::Confetti: return &confetti;
    case EffectLook::Fire: return &fire;
    // Null tells BuildEffect to put a single system on the root.
    default: return nullptr;
    }
}

} // namespace

// Can be called again on a system already in use: it overwrites the earlier look, except for a
// radius or angle that the new shape does not use.
void Configure(ParticleSystem& s, EffectLook look, Color tint)
{
    const Look& l = LookOf(look);
    // No row has a delay. Resetting it here is also why an adjustment such as the explosion
    // smoke's 0.1 seconds must come after this call.
    s.startDelay = 0;
    s.looping = l.looping;
    s.duration = l.duration;
    s.rateOverTime = l.rateOverTime;
    // Without this, configuring a system twice would add the new burst to the old one.
    s.bursts.clear();
    if (l.burst > 0)
        s.bursts.push_back({0, l.burst});
    s.shape = l.shape;
    if (l.shape != EmitterShape::Point)
        s.radius = l.radius;
    if (l.shape == EmitterShape::Cone)
        s.angle = l.angle;
    s.startSpeed = l.speed;
    s.startLifetime = l.lifetime;
    s.startSize = l.size;
    s.startRotation = l.rotation;
    s.startAngularVelocity = l.spin;
    s.gravityModifier = l.gravity;
    s.drag = l.drag;
    // The two ends of the start colour range, each tinted separately. The fade over life is a
    // separate setting and takes no tint.
    s.startColor = {l.from.For(tint), l.to.For(tint)};
    s.colorOverLifetime = l.overLife;
    s.sizeOverLifetime = l.sizeOverLife;
    s.blend = l.blend;
    s.sprite = l.sprite;
}

// The multi-part and single-part paths both return the root, so a caller moves or parents the
// whole effect through that one object.
Core::GameObject& BuildEffect(EffectLook look, std::string name, Color tint, Core::GameObject* parent)
{
    auto& root = Core::GameObject::Create(std::move(name), parent);
    const std::vector<Part>* parts = PartsOf(look);
    if (parts == nullptr) {
        Configure(root.AddComponent<ParticleSystem>(), look, tint);
        return root;
    }
    for (const Part& part : *parts) {
        // Named parts become children of the root and so follow it when it moves.
        auto& object = part.name != nullptr ? Core::GameObject::Create(part.name, &root) : root;
        auto& system = object.AddComponent<ParticleSystem>();
        // For a red tint {1, 0, 0}, confetti's first part {0.95, 0.3, 0.35} comes out as {0.95, 0,
        // 0}, while the explosion's smoke stays {0.6, 0.6, 0.6} before its row's shades.
        Configure(system, part.look, part.ownTint ? part.tint : part.tint * tint);
        if (part.adjust != nullptr)
            part.adjust(system);
    }
    return root;
}

// Takes the longest system, not the sum. For an Explosion the fireball gives 0.6 + 0.6 = 1.2, the
// debris 0.5 + 1.0 = 1.5 and the smoke 0.1 + 1.0 + 1.8 = 2.9, so the result is 2.9. A looping
// system counts for one cycle only.
float EffectLifetime(const Core::GameObject& root)
{
    float longest = 0;
    // Walks the tree with its own stack instead of recursion. The order of visits does not affect
    // a maximum.
    std::vector<const Core::GameObject*> stack{&root};
    while (!stack.empty()) {
        const Core::GameObject* o = stack.back();
        stack.pop_back();
        // An object without a system adds nothing, but its children are still visited.
        if (const auto* s = o->GetComponent<ParticleSystem>())
            longest = std::max(longest, s->startDelay + s->duration + s->startLifetime.max);
        stack.insert(stack.end(), o->Children().begin(), o->Children().end());
    }
    // Stays 0 when no object under the root has a particle system.
    return longest;
}

} // namespace Content::Effects
