#pragma once
// A rigid body: moves its object under gravity, contacts, forces and impulses.
//
// Its shape is made of the colliders on its object and on descendants without a body of their
// own. A kinematic body is moved by code through its transform and pushes dynamic bodies without
// being pushed. Velocities are world-space; angular velocity is in radians per second.

#include "Engine/Core/GameObject.h"

#include <memory>

namespace Engine::Physics {

namespace detail {
struct BodyState;
class PhysicsWorld;
} // namespace detail

enum class ForceMode {
    Force,          // newtons, over one fixed step
    Impulse,        // newton-seconds, at once
    VelocityChange, // metres per second, at once, whatever the mass
};

enum class CollisionDetection {
    Discrete,
    Continuous, // swept, so fast small bodies do not pass through thin walls
};

class Rigidbody final : public Core::Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    [[nodiscard]] float GetMass() const { return mass; }
    void SetMass(float kilograms);
    [[nodiscard]] bool IsKinematic() const { return kinematic; }
    void SetKinematic(bool value);
    [[nodiscard]] bool GetUseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    // Velocity damping per second, as linear and angular drag.
    [[nodiscard]] float GetDrag() const { return drag; }
    void SetDrag(float value);
    [[nodiscard]] float GetAngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    [[nodiscard]] CollisionDetection GetCollisionDetection() const { return detection; }
    void SetCollisionDetection(CollisionDetection value);

    [[nodiscard]] Core::Vector3 GetVelocity() const;
    void SetVelocity(Core::Vector3 value);
    [[nodiscard]] Core::Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(Core::Vector3 radiansPerSecond);

    void AddForce(Core::Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Core::Vector3 torque, ForceMode mode = ForceMode::Force);

    // Resting: the physics world has put the body to sleep (its velocities are then zero).
    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;
    void Changed();

    float mass = 1;
    bool kinematic = false;
    bool useGravity = true;
    float drag = 0;
    float angularDrag = 0.05f;
    CollisionDetection detection = CollisionDetection::Discrete;
    // Held until the body exists in the world, and while it is kinematic.
    Core::Vector3 velocity;
    Core::Vector3 angularVelocity;
    std::unique_ptr<detail::BodyState> state;
};

} // namespace Engine::Physics
