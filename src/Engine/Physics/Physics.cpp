/*
 * Forwards the public physics calls to the single PhysicsWorld, which holds the state behind them
 * apart from the three static settings in the header. Simulate goes straight to the world's Step,
 * so it neither moves FixedStepCount nor raises OnFixedStep; only steps run by the frame loop do.
 */
#include "Engine/Physics/Physics.h"

#include "Engine/Physics/PhysicsWorld.h"

namespace Engine::Physics {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
// Unlike rigidbody(), this and the two accessors below dereference the collider unchecked, so they
// need a hit that has one, as those returned by Raycast do.
Core::GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Core::Transform& RaycastHit::transform() const { return collider->transform(); }
const std::string& RaycastHit::name() const { return collider->gameObject().Name(); }

Core::Vector3 Physics::GetGravity() { return detail::PhysicsWorld::Main().Gravity(); }
void Physics::SetGravity(Core::Vector3 gravity) { detail::PhysicsWorld::Main().SetGravity(gravity); }

void Physics::Simulate(float step) { detail::PhysicsWorld::Main().Step(step); }
void Physics::SyncTransforms() { detail::PhysicsWorld::Main().Sync(); }
std::int64_t Physics::FixedStepCount() { return detail::PhysicsWorld::Main().FixedSteps(); }
Core::Event<>& Physics::OnFixedStep() { return detail::PhysicsWorld::Main().FixedStep; }

Core::Task<void> Physics::NextFixedStep()
{
    const std::int64_t start = FixedStepCount();
    // The test is for a different count, not a larger one: a reset puts the counter back to 0, so
    // a wait begun at 120 ends then too instead of lasting until step 121.
    Core::WaitUntil stepped([start] { return FixedStepCount() != start; });
    co_await stepped;
}

std::optional<RaycastHit> Physics::Raycast(Core::Vector3 origin, Core::Vector3 direction, float maxDistance,
                                           unsigned layerMask)
{
    return detail::PhysicsWorld::Main().Raycast(origin, direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, unsigned layerMask)
{
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask);
}

int Physics::OverlapBox(Core::Vector3 center, Core::Vector3 halfExtents, std::span<Collider*> results,
                        Core::Quaternion orientation, unsigned layerMask)
{
    return detail::PhysicsWorld::Main().OverlapBox(center, halfExtents, results, orientation, layerMask);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    detail::PhysicsWorld::Main().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB)
{
    return detail::PhysicsWorld::Main().IgnoresLayerCollision(layerA, layerB);
}

} // namespace Engine::Physics
