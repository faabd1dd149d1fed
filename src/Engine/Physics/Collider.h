#pragma once
// Colliders: the shapes of the physics world.
//
// A collider belongs to the nearest enabled Rigidbody on its object or an ancestor and moves with
// it; without one it is static and follows its transform when code moves it. Sizes are local and
// scaled by the transform's scale. Disabling the collider, or deactivating its object, takes it
// out of the world.

#include "Engine/Core/GameObject.h"

#include <cstdint>
#include <memory>

namespace Engine::Physics {

class Rigidbody;

namespace detail {
struct ColliderState;
class PhysicsWorld;
} // namespace detail

class Collider : public Core::Component {
public:
    Collider();
    ~Collider() override;

    // Friction and bounciness, 0 to 1.
    float friction = 0.5f;
    float bounciness = 0.0f;

    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    // The point of the collider nearest to `point` (the point itself when inside).
    [[nodiscard]] virtual Core::Vector3 ClosestPoint(Core::Vector3 point) const = 0;
    // Centre, rotation and half extents of the shape in the world, scale included.
    [[nodiscard]] virtual Core::Vector3 WorldCenter() const = 0;
    [[nodiscard]] virtual Core::Vector3 WorldHalfExtents() const = 0;
    // The shape's own centre and size, before the transform: the world compares them to tell
    // whether the shape changed without working out its world pose.
    [[nodiscard]] virtual Core::Vector3 LocalCenter() const = 0;
    [[nodiscard]] virtual Core::Vector3 LocalSize() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;
    std::unique_ptr<detail::ColliderState> state;
};

class BoxCollider final : public Collider {
public:
    Core::Vector3 center = Core::Vector3::Zero();
    Core::Vector3 size = Core::Vector3::One();

    [[nodiscard]] Core::Vector3 ClosestPoint(Core::Vector3 point) const override;
    [[nodiscard]] Core::Vector3 WorldCenter() const override;
    [[nodiscard]] Core::Vector3 WorldHalfExtents() const override;
    [[nodiscard]] Core::Vector3 LocalCenter() const override { return center; }
    [[nodiscard]] Core::Vector3 LocalSize() const override { return size; }
};

} // namespace Engine::Physics
