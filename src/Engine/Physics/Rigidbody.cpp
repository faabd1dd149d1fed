/*
 * Keeps a body's settings in the component and passes motion on to Bullet. Setters store their
 * value and mark the settings dirty for the physics world's next Sync, while velocities, impulses
 * and wake-ups reach the Bullet body at once if it exists. Otherwise velocities wait in the
 * component and pushes in the state's pending sums. Velocity setters and pushes do nothing on a
 * kinematic body.
 */
#include "Engine/Physics/Rigidbody.h"

#include "Engine/Physics/PhysicsWorld.h"

namespace Engine::Physics {
namespace {

btVector3 ToBt(Core::Vector3 v) { return {v.x, v.y, v.z}; }
Core::Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

} // namespace

Rigidbody::Rigidbody() : state(std::make_unique<detail::BodyState>()) {}

// Runs whether or not OnDisable came first, so Disable must accept a body that has already left
// the world. The state is still alive here, since members are destroyed afterwards.
Rigidbody::~Rigidbody() { detail::PhysicsWorld::Main().Disable(*this); }

void Rigidbody::OnEnable() { detail::PhysicsWorld::Main().Enable(*this); }
void Rigidbody::OnDisable() { detail::PhysicsWorld::Main().Disable(*this); }

void Rigidbody::Changed() { state->settingsDirty = true; }

void Rigidbody::SetMass(float kilograms)
{
    // Bullet treats zero mass as immovable, so zero, negative and NaN input become a tiny positive
    // mass.
    mass = kilograms > 0 ? kilograms : 1e-6f;
    Changed();
}

void Rigidbody::SetKinematic(bool value)
{
    // Setting the same value again must not clear the velocities below.
    if (kinematic == value)
        return;
    kinematic = value;
    velocity = {};
    angularVelocity = {};
    Changed();
}

void Rigidbody::SetUseGravity(bool value)
{
    useGravity = value;
    Changed();
}

void Rigidbody::SetDrag(float value)
{
    drag = value > 0 ? value : 0;
    Changed();
}

void Rigidbody::SetAngularDrag(float value)
{
    angularDrag = value > 0 ? value : 0;
    Changed();
}

void Rigidbody::SetCollisionDetection(CollisionDetection value)
{
    detection = value;
    Changed();
}

Core::Vector3 Rigidbody::GetVelocity() const
{
    // Steps change Bullet's velocity, so a dynamic body reads it from there.
    return state->body && !kinematic ? FromBt(state->body->getLinearVelocity()) : velocity;
}

void Rigidbody::SetVelocity(Core::Vector3 value)
{
    if (kinematic)
        return;
    velocity = value;
    if (state->body) {
        state->body->setLinearVelocity(ToBt(value));
        // Bullet does not move a sleeping body, and setting its velocity does not wake it.
        state->body->activate(true);
    }
}

Core::Vector3 Rigidbody::GetAngularVelocity() const
{
    return state->body && !kinematic ? FromBt(state->body->getAngularVelocity()) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(Core::Vector3 radiansPerSecond)
{
    if (kinematic)
        return;
    angularVelocity = radiansPerSecond;
    if (state->body) {
        state->body->setAngularVelocity(ToBt(radiansPerSecond));
        state->body->activate(true);
    }
}

void Rigidbody::AddForce(Core::Vector3 force, ForceMode mode)
{
    if (kinematic)
        return;
    switch (mode) {
    // Summed until the world takes it: 3 N and then 4 N along one axis wait as 7 N.
    case ForceMode::Force: state->pendingForce += ToBt(force); break;
    case ForceMode::Impulse:
        // Bullet scales an impulse by the inverse mass, so at zero it would be lost; it is kept
        // pending instead.
        if (state->body && state->body->getInvMass() > 0) {
            state->body->applyCentralImpulse(ToBt(force));
            state->body->activate(true);
        } else {
            state->pendingImpulse += ToBt(force);
        }
        break;
    case ForceMode::VelocityChange: SetVelocity(GetVelocity() + force); break;
    }
}

void Rigidbody::AddTorque(Core::Vector3 torque, ForceMode mode)
{
    if (kinematic)
        return;
    switch (mode) {
    case ForceMode::Force: state->pendingTorque += ToBt(torque); break;
    case ForceMode::Impulse:
        if (state->body && state->body->getInvMass() > 0) {
            state->body->applyTorqueImpulse(ToBt(torque));
            state->body->activate(true);
        } else {
            state->pendingTorqueImpulse += ToBt(torque);
        }
        break;
    case ForceMode::VelocityChange: SetAngularVelocity(GetAngularVelocity() + torque); break;
    }
}

bool Rigidbody::IsSleeping() const
{
    // A body that Bullet merely wants to deactivate still counts as awake.
    return state->body && state->inWorld && state->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp()
{
    if (state->body)
        state->body->activate(true);
}

} // namespace Engine::Physics
