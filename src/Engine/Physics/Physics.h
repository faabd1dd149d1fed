#pragma once
// The scene's rigid-body physics: settings, stepping and queries.
//
// Rigid bodies and colliders are components (Rigidbody.h, Collider.h); this class is the world
// they live in. By default the world steps itself in fixed steps of fixedDeltaTime from the frame
// loop (World::OnUpdate). With autoSimulation off, only Simulate advances it: a caller
// that simulates a throw ahead switches it off and steps it itself, many steps a frame.
//
// Points of attention:
// - Transforms moved by code are read before every step and every query; a dynamic body's pose is
//   written back to its transform after every step.
// - Identical scenes stepped with identical inputs end in bit-identical poses (pairs are processed
//   in a fixed order; queries report colliders in the order they were enabled).
// - Layers filter both contacts (IgnoreLayerCollision) and queries (layer masks, Layers::Mask).
// - Bullet is the backend in the window and headless alike: it is pure computation.

#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Task.h"
#include "Engine/Physics/Collider.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>

namespace Engine::Physics {

class Collider;
class Rigidbody;

inline constexpr unsigned AllLayers = 0xFFFFFFFFu;

struct Ray {
    Core::Vector3 origin;
    Core::Vector3 direction;
};

struct RaycastHit {
    Core::Vector3 point;
    Core::Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;

    [[nodiscard]] Rigidbody* rigidbody() const;
    [[nodiscard]] Core::GameObject& gameObject() const;
    [[nodiscard]] Core::Transform& transform() const;
    [[nodiscard]] const std::string& name() const;
    // The first T on the hit collider's object or its ancestors: a tap on a tank's hull finds the
    // tank's view, wherever the collider sits in the tree. Null when none has one.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const
    {
        return collider != nullptr ? collider->gameObject().GetComponentInParent<T>() : nullptr;
    }
};

class Physics {
public:
    // Step the world from the frame loop; off: only Simulate steps it.
    static inline bool autoSimulation = true;
    static inline float fixedDeltaTime = 0.02f;
    // Read before every query; off: queries see the poses of the last step or SyncTransforms.
    static inline bool autoSyncTransforms = true;

    [[nodiscard]] static Core::Vector3 GetGravity();
    static void SetGravity(Core::Vector3 gravity);

    // Advances the world by exactly `step` seconds (one solver step).
    static void Simulate(float step);
    static void SyncTransforms();
    // Fixed steps the frame loop has run since the start (or the last World reset).
    [[nodiscard]] static std::int64_t FixedStepCount();
    // Raised after every fixed step of the frame loop.
    [[nodiscard]] static Core::Event<>& OnFixedStep();
    // Completes in the frame after which the frame loop has run another fixed step (never while
    // autoSimulation is off: the awaiting task waits until its owner drops it).
    [[nodiscard]] static Core::Task<void> NextFixedStep();

    // The nearest hit along the ray; the direction need not be normalised.
    [[nodiscard]] static std::optional<RaycastHit> Raycast(Core::Vector3 origin, Core::Vector3 direction,
                                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                                           unsigned layerMask = AllLayers);
    [[nodiscard]] static std::optional<RaycastHit> Raycast(const Ray& ray,
                                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                                           unsigned layerMask = AllLayers);
    // Colliders touching or inside the box, at most results.size() of them, in the order they were
    // enabled. Gives how many were written.
    static int OverlapBox(Core::Vector3 center, Core::Vector3 halfExtents, std::span<Collider*> results,
                          Core::Quaternion orientation = Core::Quaternion::Identity(), unsigned layerMask = AllLayers);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

} // namespace Engine::Physics
