#pragma once
// A particle emitter: bursts and a steady rate, start values drawn from ranges, colour and size
// over each particle's life, gravity and drag. It only simulates; a renderer draws Particles()
// as camera-facing quads (position, size, rotation, colour; World or Local space as the system
// says), with the blend the system names.
//
// The system starts playing in its first frame when playOnAwake is set, steps in its Update on
// scaled time, and emits along its local up axis (the shapes below). Play, Stop and Clear act on
// the systems of the descendants too unless told otherwise; a stopped system's particles live out
// their lives.

#include "Engine/Core/GameObject.h"
#include "Engine/Scene/Gradient.h"

#include <string>
#include <vector>

namespace Engine::Scene {

struct Particle {
    Core::Vector3 position; // world, or the system's local space
    Core::Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    Core::Color startColor;
    Core::Color color;
    float rotation = 0; // degrees about the view axis
    float angularVelocity = 0;
};

enum class SimulationSpace { Local, World };
enum class StopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleBlend { Alpha, Additive };

enum class EmitterShape {
    Point,      // from the centre, straight up
    Sphere,     // inside a ball, outwards
    Hemisphere, // the upper half of it
    Cone,       // from a disc of `radius`, up and out by up to `angle` degrees
    Box,        // inside `boxSize`, straight up
    Ring,       // from a circle of `radius` on the ground plane, outwards along it
};

struct Burst {
    float time = 0; // seconds into each cycle
    int count = 10;
};

class ParticleSystem final : public Core::Component {
public:
    // Main.
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    FloatRange startLifetime{1};
    FloatRange startSpeed{1};
    FloatRange startSize{0.2f};
    FloatRange startRotation{0};
    FloatRange startAngularVelocity{0};
    ColorRange startColor;
    float gravityModifier = 0; // times standard gravity, downwards
    float drag = 0;            // fraction of the velocity lost per second
    SimulationSpace simulationSpace = SimulationSpace::World;
    int maxParticles = 500;

    // Emission.
    float rateOverTime = 10;
    std::vector<Burst> bursts;

    // Shape.
    EmitterShape shape = EmitterShape::Cone;
    float radius = 0.1f;
    float angle = 25;
    Core::Vector3 boxSize{1, 1, 1};

    // Over each particle's life (0 at birth, 1 at death), multiplied with its start values.
    Gradient colorOverLifetime;
    Curve sizeOverLifetime;

    // For the renderer.
    ParticleBlend blend = ParticleBlend::Alpha;
    std::string sprite = "particle";

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits at once, whatever the system's state.
    void Emit(int count);
    // Advances the system; Update calls it with the frame time.
    void Simulate(float seconds);

    [[nodiscard]] bool IsPlaying() const { return playing; }
    [[nodiscard]] bool IsEmitting() const { return playing && emitting; }
    // Emitting or with particles left, here or (by default) in a descendant.
    [[nodiscard]] bool IsAlive(bool withChildren = true) const;
    [[nodiscard]] const std::vector<Particle>& Particles() const { return particles; }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(particles.size()); }
    // Seconds into the current cycle.
    [[nodiscard]] float PlaybackTime() const { return time; }
    [[nodiscard]] Core::Vector3 WorldPosition(const Particle& particle) const;

protected:
    void Start() override;
    void Update() override;

private:
    // This system, and those of the same object and of the descendants when asked.
    [[nodiscard]] std::vector<ParticleSystem*> Family(bool withChildren) const;
    void Spawn();
    void EmitBursts(float from, float to);

    std::vector<Particle> particles;
    bool playing = false;
    bool emitting = false;
    float delayLeft = 0;
    float time = 0;
    float pending = 0; // fraction of a particle carried to the next step
    bool cycleStarting = false; // the bursts at time 0 are still to go out
};

} // namespace Engine::Scene
