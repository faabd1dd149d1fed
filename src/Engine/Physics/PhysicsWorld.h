#pragma once
// The Bullet side of the physics layer. Only the physics sources include this header, so Bullet's
// headers stay out of the rest of the engine.
//
// Each enabled collider and body keeps a state record that owns its Bullet objects. The world
// reconciles those records with the components lazily, in Sync, before every step and query:
// attachments of colliders to bodies after enables and disables, shapes after size or scale
// changes, poses after code moved a transform, layers, and the body settings.

#include "Engine/Core/Event.h"
#include "Engine/Physics/BoxOverlap.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace Engine::Physics::detail {

enum class Kind { Collider = 1, Body = 2 };

struct Pose {
    Core::Vector3 position;
    Core::Quaternion rotation;
};

// The local poses of an object and its ancestors as the world last read them. While every one
// is unchanged (compared, not computed), so is the object's world pose, and Sync skips working it
// out again: a board of resting colliders costs a few comparisons a step.
class Placement {
public:
    // Whether `transform` and its ancestors are as they were when taken.
    [[nodiscard]] bool Matches(const Core::Transform& transform) const;
    void Take(const Core::Transform& transform);
    void Forget() { count = 0; }

private:
    struct Link {
        const Core::Transform* transform = nullptr;
        Core::Vector3 position;
        Core::Quaternion rotation;
        Core::Vector3 scale;
    };
    // Deeper trees are read in full every time.
    static constexpr std::size_t MaximumDepth = 8;
    std::array<Link, MaximumDepth> links{};
    std::size_t count = 0; // 0: nothing taken
};

struct ColliderState {
    std::uint64_t serial = 0;
    bool registered = false;
    std::unique_ptr<btBoxShape> shape;
    Core::Vector3 halfExtents{-1, -1, -1}; // of `shape`
    // A static collider's own object; empty while the collider belongs to a body.
    std::unique_ptr<btCollisionObject> object;
    Pose pose;
    // A static collider's box as of `pose` and `halfExtents`, for the box queries.
    BoxFrame frame;
    // The transforms and the local shape behind `pose` and `halfExtents`.
    Placement placement;
    Core::Vector3 localCenter;
    Core::Vector3 localSize;
    int layer = -1;
    Rigidbody* body = nullptr;
};

struct BodyState {
    std::uint64_t serial = 0;
    bool registered = false;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> colliders; // in the order of the shape's children
    bool shapeDirty = true;
    bool settingsDirty = true;
    bool inWorld = false;
    Pose pose;
    // The transforms behind `pose`.
    Placement placement;
    int layer = -1;
    // Pushes asked for before the body existed.
    btVector3 pendingImpulse{0, 0, 0};
    btVector3 pendingTorqueImpulse{0, 0, 0};
    btVector3 pendingForce{0, 0, 0};
    btVector3 pendingTorque{0, 0, 0};
};

class PhysicsWorld {
public:
    // Never destroyed, so that components torn down at exit can still leave it.
    [[nodiscard]] static PhysicsWorld& Main();

    void Enable(Collider& collider);
    void Disable(Collider& collider);
    void Enable(Rigidbody& body);
    void Disable(Rigidbody& body);
    void MarkStructureDirty() { structureDirty = true; }

    void Sync();
    void Step(float seconds);
    // One fixed step of the frame loop's fixed-step phase (nothing while script-driven).
    void StepFromFrameLoop();

    [[nodiscard]] std::optional<RaycastHit> Raycast(Core::Vector3 origin, Core::Vector3 direction, float maxDistance,
                                                    unsigned layerMask);
    int OverlapBox(Core::Vector3 center, Core::Vector3 halfExtents, std::span<Collider*> results,
                   Core::Quaternion orientation, unsigned layerMask);

    [[nodiscard]] Core::Vector3 Gravity() const { return gravity; }
    void SetGravity(Core::Vector3 value);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    [[nodiscard]] bool IgnoresLayerCollision(int a, int b) const;
    [[nodiscard]] std::int64_t FixedSteps() const { return fixedSteps; }
    Core::Event<> FixedStep;

    // The collider behind a hit on a Bullet object (a child index for bodies of several).
    [[nodiscard]] static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    [[nodiscard]] static Rigidbody* FindBody(const Collider& collider);

private:
    PhysicsWorld();
    void Reset();
    void Restructure();
    void SyncStatic(Collider& collider);
    void SyncBody(Rigidbody& body);
    void RebuildShape(Rigidbody& body);
    void ApplySettings(Rigidbody& body);
    void AddToWorld(Rigidbody& body);
    void RemoveFromWorld(BodyState& state);
    void WriteBack();
    [[nodiscard]] int MaskOf(int layer) const;

    // Bullet sets aside 4096 contact manifolds and as many collision algorithms up front (about
    // 4 MB, all touched); a board's few moving bodies need a small share of that, and the pools
    // fall back to the heap when they run out.
    static btDefaultCollisionConstructionInfo SmallPools();
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;
    // Static colliders never touch each other (walls standing on the floor would otherwise be a
    // pair tested every step); everything else goes by the layer filters.
    struct PairFilter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    } pairFilter;

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    // What Sync visits, bodies and static colliders in the order they were enabled; rebuilt with
    // the structure, so it never outlives a disable.
    std::vector<std::pair<Rigidbody*, Collider*>> syncOrder;
    // Scratch lists of the box query, kept so that a query per step allocates nothing.
    std::vector<const btCollisionObject*> queryObjects;
    std::vector<Collider*> queryColliders;
    btNodeStack queryStack;
    bool structureDirty = false;
    std::uint64_t nextSerial = 1;
    Core::Vector3 gravity{0, -9.81f, 0};
    std::array<unsigned, 32> layerMasks{};
    std::int64_t fixedSteps = 0;
    Core::Subscription onFixedStep;
    Core::Subscription onReset;
};

} // namespace Engine::Physics::detail
