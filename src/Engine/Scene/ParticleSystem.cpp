/*
 * Moves, ages and emits particles. Play arms a system, and each Update passes the frame time to
 * Simulate, which first ages and removes existing particles and then emits new ones through Emit
 * and Spawn. Stopping closes emission, while the playing flag stays up until the last particle is
 * gone. Emission time is cut at cycle ends, so bursts and the steady rate do not depend on frames
 * lining up with the duration.
 */
#include "Engine/Scene/ParticleSystem.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine::Scene {
namespace {

using Core::CosmeticRandom;
using Core::Vector3;

constexpr float Gravity = 9.81f;

// A uniform height and a uniform angle give directions spread evenly over the sphere, because
// equal slices of height have equal surface area. The height goes into y, which lets Hemisphere
// simply flip that component.
Vector3 RandomUnit()
{
    const float z = CosmeticRandom::Range(-1.0f, 1.0f);
    const float a = CosmeticRandom::Range(0.0f, 360.0f) * Core::Deg2Rad;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}

struct Emission {
    Vector3 position;
    Vector3 direction;
};

Emission ShapeSample(const ParticleSystem& s)
{
    switch (s.shape) {
    case EmitterShape::Point: return {{}, Vector3::Up()};
    case EmitterShape::Sphere:
    case EmitterShape::Hemisphere: {
        Vector3 d = RandomUnit();
        if (s.shape == EmitterShape::Hemisphere)
            d.y = std::abs(d.y);
        // The cube root spreads points evenly through the volume; without it they would crowd at
        // the centre. A draw of 0.5 lands at about 0.79 of the radius, the ball that holds half
        // the volume.
        return {d * (s.radius * std::cbrt(CosmeticRandom::Range(0.0f, 1.0f))), d};
    }
    case EmitterShape::Cone: {
        const float a = CosmeticRandom::Range(0.0f, 360.0f) * Core::Deg2Rad;
        // The square root spreads points evenly over the disc. The same factor scales the tilt, so
        // the centre shoots straight up and the rim leans by the full angle: at 0.5 with angle 25,
        // a particle starts half a radius out and leans 12.5 degrees.
        const float along = std::sqrt(CosmeticRandom::Range(0.0f, 1.0f));
        const Vector3 out{std::cos(a), 0, std::sin(a)};
        const float tilt = std::clamp(s.angle, 0.0f, 90.0f) * Core::Deg2Rad * along;
        return {out * (s.radius * along), (Vector3::Up() * std::cos(tilt) + out * std::sin(tilt)).Normalized()};
    }
    case EmitterShape::Box:
        return {{CosmeticRandom::Range(-0.5f, 0.5f) * s.boxSize.x, CosmeticRandom::Range(-0.5f, 0.5f) * s.boxSize.y,
                 CosmeticRandom::Range(-0.5f, 0.5f) * s.boxSize.z},
                Vector3::Up()};
    case EmitterShape::Ring: {
        const float a = CosmeticRandom::Range(0.0f, 360.0f) * Core::Deg2Rad;
        const Vector3 out{std::cos(a), 0, std::sin(a)};
        return {out * s.radius, out};
    }
    }
    return {{}, Vector3::Up()};
}

} // namespace

// Walks the object tree with an explicit stack and skips systems that are being destroyed. With
// children, other systems on this same object count too; without, the result is at most this
// system.
std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const
{
    std::vector<ParticleSystem*> family;
    std::vector<const Core::GameObject*> stack{&gameObject()};
    while (!stack.empty()) {
        const Core::GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& component : o->Components())
            if (auto* system = dynamic_cast<ParticleSystem*>(component.get());
                system && !system->IsDestroying() && (withChildren || system == this))
                family.push_back(system);
        if (withChildren)
            stack.insert(stack.end(), o->Children().begin(), o->Children().end());
    }
    return family;
}

// Not in Awake: systems built in code are set up after AddComponent, in the same frame.
void ParticleSystem::Start()
{
    // Each system starts itself by its own playOnAwake, hence no children here. The playing check
    // leaves a system alone if it was already played from code.
    if (playOnAwake && !playing)
        Play(false);
}

void ParticleSystem::Update() { Simulate(Core::Time::deltaTime); }

void ParticleSystem::Play(bool withChildren)
{
    for (ParticleSystem* s : Family(withChildren)) {
        // A system that is still emitting carries on undisturbed. One that was stopped restarts
        // its delay and cycle, and keeps the particles it still has.
        if (s->playing && s->emitting)
            continue;
        s->playing = true;
        s->emitting = true;
        s->time = 0;
        s->pending = 0;
        s->delayLeft = std::max(0.0f, s->startDelay);
        s->cycleStarting = true;
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior)
{
    for (ParticleSystem* s : Family(withChildren)) {
        s->emitting = false;
        if (behavior == StopBehavior::StopEmittingAndClear)
            s->particles.clear();
        // With particles left, playing stays set and Simulate clears it after the last one dies.
        if (s->particles.empty())
            s->playing = false;
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    for (ParticleSystem* s : Family(withChildren))
        s->particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    const auto family = Family(withChildren);
    return std::any_of(family.begin(), family.end(),
                       [](const ParticleSystem* s) { return s->IsEmitting() || !s->particles.empty(); });
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i)
        Spawn();
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const
{
    return simulationSpace == SimulationSpace::World ? particle.position : transform().TransformPoint(particle.position);
}

void ParticleSystem::Spawn()
{
    // At the cap, new particles are dropped, not queued, and older ones are not replaced.
    if (static_cast<int>(particles.size()) >= maxParticles)
        return;
    const Emission e = ShapeSample(*this);
    Particle p;
    // The lower bound keeps the division of age by lifetime in Simulate finite.
    p.lifetime = std::max(1e-3f, startLifetime.Pick());
    const float speed = startSpeed.Pick();
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(e.position);
        // Only the rotation is applied to the direction, so the object's scale does not change the
        // speed.
        p.velocity = transform().GetRotation() * e.direction * speed;
    } else {
        p.position = e.position;
        p.velocity = e.direction * speed;
    }
    p.startSize = startSize.Pick();
    p.size = p.startSize * sizeOverLifetime.Evaluate(0);
    p.startColor = startColor.Pick();
    p.color = p.startColor * colorOverLifetime.Evaluate(0);
    p.rotation = startRotation.Pick();
    p.angularVelocity = startAngularVelocity.Pick();
    particles.push_back(p);
}

// The interval excludes from and includes to, so a burst on the border of two steps goes out once:
// one at 0.5 fires in the step ending there, not in the next. Bursts at time 0 therefore need a
// call that starts below 0.
void ParticleSystem::EmitBursts(float from, float to)
{
    for (const Burst& burst : bursts)
        if (burst.time > from && burst.time <= to)
            Emit(burst.count);
}

void ParticleSystem::Simulate(float seconds)
{
    if (seconds < 0)
        return;
    // Age what is there first, so particles born in this step start at age 0.
    const Vector3 pull = Vector3{0, -Gravity * gravityModifier, 0} * seconds;
    // Clamped so that a long step with strong drag stops a particle instead of reversing it. Drag
    // 2 over 0.1 seconds keeps 0.8 of the velocity.
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (Particle& p : particles) {
        p.age += seconds;
        p.velocity = (p.velocity + pull) * keep;
        p.position += p.velocity * seconds;
        p.rotation += p.angularVelocity * seconds;
        const float t = std::min(1.0f, p.age / p.lifetime);
        p.color = p.startColor * colorOverLifetime.Evaluate(t);
        p.size = p.startSize * sizeOverLifetime.Evaluate(t);
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing && emitting) {
        float step = seconds;
        if (delayLeft > 0) {
            // Only what is left of the step after the delay emits: a delay of 0.3 in a step of 0.5
            // leaves 0.2.
            const float used = std::min(delayLeft, step);
            delayLeft -= used;
            step -= used;
        }
        if (delayLeft <= 0 && cycleStarting) {
            cycleStarting = false;
            EmitBursts(-1.0f, 0.0f);
        }
        while (step > 0 && emitting) {
            const float cycleLeft = std::max(0.0f, duration - time);
            // Cuts the step at the end of the cycle: with duration 1, time 0.9 and a step of 0.25,
            // the parts are 0.1 and then 0.15 in the next cycle. With a duration of 0 the whole
            // step is used at once, which lets the loop end.
            const float part = std::min(step, cycleLeft > 0 ? cycleLeft : step);
            // Carries the fraction over, or low rates would emit nothing: 10 per second at steps
            // of 0.016 adds 0.16 each time, giving a particle on the seventh step with 0.12 left.
            pending += rateOverTime * part;
            const int count = static_cast<int>(pending);
            pending -= static_cast<float>(count);
            Emit(count);
            EmitBursts(time, time + part);
            time += part;
            step -= part;
            if (time >= duration) {
                if (looping && duration > 0) {
                    time = 0;
                    cycleStarting = false;
                    // The new cycle's bursts at time 0 go out here, as the next interval starts
                    // just after 0.
                    EmitBursts(-1.0f, 0.0f);
                } else {
                    emitting = false;
                }
            }
        }
    }
    // Checked after emission, so a system is not ended in the step that gave it new particles.
    if (playing && !emitting && particles.empty())
        playing = false;
}

} // namespace Engine::Scene
