/*
 * Links box colliders to the physics world: enabling and disabling register them with the world,
 * and the geometry methods derive the world-space box from the transform on every call, so they
 * hold no cached pose.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace Engine::Physics {

Collider::Collider() : state(std::make_unique<detail::ColliderState>()) {}

// Disable returns at once for a collider that is not registered, so running it again after
// OnDisable changes nothing.
Collider::~Collider() { detail::PhysicsWorld::Main().Disable(*this); }

void Collider::OnEnable() { detail::PhysicsWorld::Main().Enable(*this); }
void Collider::OnDisable() { detail::PhysicsWorld::Main().Disable(*this); }

Rigidbody* Collider::attachedRigidbody() const { return detail::PhysicsWorld::FindBody(*this); }

Core::Vector3 BoxCollider::WorldCenter() const
{
    return transform().TransformPoint(center);
}

Core::Vector3 BoxCollider::WorldHalfExtents() const
{
    const Core::Vector3 scale = transform().GetLossyScale();
    // The absolute value keeps mirrored objects valid: size 2 under scale -3 gives a half extent
    // of 3, never a negative clamp range in ClosestPoint.
    return {std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f, std::abs(size.z * scale.z) * 0.5f};
}

Core::Vector3 BoxCollider::ClosestPoint(Core::Vector3 point) const
{
    const Core::Vector3 c = WorldCenter();
    const Core::Quaternion rotation = transform().GetRotation();
    const Core::Vector3 he = WorldHalfExtents();
    const Core::Vector3 local = rotation.Inverse() * (point - c);
    const Core::Vector3 clamped{std::clamp(local.x, -he.x, he.x), std::clamp(local.y, -he.y, he.y),
                                std::clamp(local.z, -he.z, he.z)};
    return c + rotation * clamped;
}

} // namespace Engine::Physics
