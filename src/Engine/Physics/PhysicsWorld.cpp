/*
 * Mirrors the scene's colliders and rigid bodies into a Bullet world, steps it, and answers ray
 * and box queries from it. Enabling only records a component and marks the structure dirty; Sync
 * later assigns colliders to bodies and brings each Bullet object up to date. A step is Sync, one
 * Bullet step, then WriteBack, which copies the poses of moving bodies to their transforms.
 * Queries run the same Sync first unless autoSyncTransforms is off. The dirty flags, recorded
 * placements and last poses in the component states let Sync skip whatever has not changed.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include "Engine/Physics/BoxOverlap.h"

#include "Engine/Core/Layers.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <cmath>

namespace Engine::Physics::detail {
namespace {

using Core::Quaternion;
using Core::Vector3;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

constexpr float PoseTolerance = 1e-6f;

bool Differs(Vector3 a, Vector3 b, float tolerance = PoseTolerance)
{
    return std::abs(a.x - b.x) > tolerance || std::abs(a.y - b.y) > tolerance || std::abs(a.z - b.z) > tolerance;
}

// Compares components, not rotations: q and -q turn a box the same way yet count as different
// here, which costs one needless pose update and nothing else.
bool Differs(Quaternion a, Quaternion b)
{
    return std::abs(a.x - b.x) > PoseTolerance || std::abs(a.y - b.y) > PoseTolerance ||
           std::abs(a.z - b.z) > PoseTolerance || std::abs(a.w - b.w) > PoseTolerance;
}

Pose WorldPose(const Core::Transform& transform) { return {transform.GetPosition(), transform.GetRotation()}; }

// Bullet boxes keep a collision margin inside their extents; thin or shrunk boxes (an object popping
// in from scale 0) get a margin that fits them.
std::unique_ptr<btBoxShape> MakeBox(Vector3 halfExtents)
{
    // The floor keeps a box at scale 0 from having no volume; each half extent is at least 0.0001.
    const Vector3 he{std::max(halfExtents.x, 1e-4f), std::max(halfExtents.y, 1e-4f), std::max(halfExtents.z, 1e-4f)};
    auto box = std::make_unique<btBoxShape>(ToBt(he));
    // A fifth of the thinnest side, capped at 0.04: half extents of 0.5, 0.5 and 0.05 give a
    // margin of 0.01, while a cube of 0.5 would get 0.1 and is held to 0.04.
    box->setMargin(std::min(0.04f, std::min({he.x, he.y, he.z}) * 0.2f));
    return box;
}

btTransform MakeTransform(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

// Per-second drag as the fraction of velocity Bullet takes away each second.
float Damping(float drag) { return drag <= 0 ? 0.0f : 1.0f - std::exp(-drag); }

} // namespace

// Walks up from the transform beside the recorded chain and compares local values exactly, so a
// move of any ancestor is noticed without working out a world pose. If the chain has become
// shorter, t is null where a link is recorded, and the pointer comparison fails before t is read.
bool Placement::Matches(const Core::Transform& transform) const
{
    const Core::Transform* t = &transform;
    for (std::size_t i = 0; i < count; ++i, t = t->Parent()) {
        const Link& link = links[i];
        if (t != link.transform || t->localPosition != link.position || t->localRotation != link.rotation ||
            t->localScale != link.scale)
            return false;
    }
    // The walk must also end at the root: a new parent above the recorded chain leaves every link
    // equal but t not null. An empty record matches nothing, which is how a forgotten placement
    // forces a fresh look.
    return count > 0 && t == nullptr;
}

void Placement::Take(const Core::Transform& transform)
{
    count = 0;
    for (const Core::Transform* t = &transform; t != nullptr; t = t->Parent()) {
        // A chain deeper than the array is not recorded at all. Matches then fails each time, so
        // such objects stay correct and only lose the shortcut.
        if (count == MaximumDepth) {
            count = 0;
            return;
        }
        links[count++] = {t, t->localPosition, t->localRotation, t->localScale};
    }
}

PhysicsWorld& PhysicsWorld::Main()
{
    // Built on first use and never deleted, so a collider destroyed while the program shuts down
    // can still call Disable on it. The two subscriptions tie it to the frame loop's fixed updates
    // and resets.
    static PhysicsWorld* main = [] {
        auto* physics = new PhysicsWorld();
        auto& frameLoop = Core::World::Main();
        physics->onFixedStep = frameLoop.OnFixedUpdate.Subscribe([physics] { physics->StepFromFrameLoop(); });
        physics->onReset = frameLoop.OnReset.Subscribe([physics] { physics->Reset(); });
        return physics;
    }();
    return *main;
}

btDefaultCollisionConstructionInfo PhysicsWorld::SmallPools()
{
    // Far fewer entries than Bullet reserves by default. A full pool is no hard limit, since
    // Bullet then allocates from the heap.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

PhysicsWorld::PhysicsWorld()
{
    // Pairs sorted by their proxies, so that the order of contacts, and the result of a throw, do
    // not depend on the history of the broadphase tree.
    world.getDispatchInfo().m_deterministicOverlappingPairs = true;
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    // Only moving objects need their bounds refreshed every step; code that moves a static
    // collider refreshes its bounds itself (SyncStatic).
    world.setForceUpdateAllAabbs(false);
    layerMasks.fill(0xFFFFFFFFu);
    world.setGravity(ToBt(gravity));
}

// Replaces Bullet's own filter. Two static objects never form a pair, and otherwise both sides
// must accept the other's layer, so clearing a bit in one mask alone would already stop the
// contact.
bool PhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const
{
    const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (objectA != nullptr && objectB != nullptr && objectA->isStaticObject() && objectB->isStaticObject())
        return false;
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
}

void PhysicsWorld::Reset()
{
    // The World destroys every object before it raises OnReset, so no component is left here.
    fixedSteps = 0;
    layerMasks.fill(0xFFFFFFFFu);
    SetGravity({0, -9.81f, 0});
    Physics::autoSimulation = true;
    Physics::fixedDeltaTime = 0.02f;
    Physics::autoSyncTransforms = true;
    // Drops the subscribers as well, so whoever listens for fixed steps has to subscribe again
    // after a reset.
    FixedStep.Clear();
}

// Layers outside 0 to 31 have no entry in the table and collide with everything.
int PhysicsWorld::MaskOf(int layer) const
{
    return static_cast<int>(layer >= 0 && layer < 32 ? layerMasks[static_cast<std::size_t>(layer)] : 0xFFFFFFFFu);
}

void PhysicsWorld::SetGravity(Vector3 value)
{
    gravity = value;
    world.setGravity(ToBt(value));
    // Bullet hands a new gravity only to bodies that are awake. Marking the settings dirty makes
    // the next Sync set it on sleeping ones too, and ApplySettings wakes the dynamic ones.
    for (Rigidbody* body : bodies)
        body->state->settingsDirty = true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore)
{
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return;
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    if (ignore) {
        // Both directions are kept equal, so GetIgnoreLayerCollision may read either one. Ignoring
        // layers 3 and 5 clears bit 5 in the mask of layer 3 and bit 3 in the mask of layer 5.
        layerMasks[ua] &= ~(1u << b);
        layerMasks[ub] &= ~(1u << a);
    } else {
        layerMasks[ua] |= 1u << b;
        layerMasks[ub] |= 1u << a;
    }
    // Filters are taken when objects enter the world: re-enter them all.
    for (Collider* c : colliders)
        c->state->layer = -1;
    for (Rigidbody* b2 : bodies)
        b2->state->layer = -1;
}

bool PhysicsWorld::IgnoresLayerCollision(int a, int b) const
{
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return false;
    return (layerMasks[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Enable(Collider& collider)
{
    ColliderState& s = *collider.state;
    if (s.registered)
        return;
    s.registered = true;
    // Each enabling takes a new serial, so a collider switched off and on again moves to the end
    // of the order. Appending with rising serials keeps the list sorted, which the merge in Sync
    // relies on.
    s.serial = nextSerial++;
    colliders.push_back(&collider);
    structureDirty = true;
}

// Also runs from the collider's destructor, when the derived shape is already gone, so it works
// from the recorded state and calls none of the virtual shape methods. Unlike Enable it acts on
// the Bullet world at once, because the objects there hold raw pointers to this collider and its
// box.
void PhysicsWorld::Disable(Collider& collider)
{
    ColliderState& s = *collider.state;
    if (!s.registered)
        return;
    s.registered = false;
    std::erase(colliders, &collider);
    if (s.object) {
        world.removeCollisionObject(s.object.get());
        s.object.reset();
    }
    if (s.body != nullptr) {
        // The body's shape points at this collider's box: take the body out until it is rebuilt.
        BodyState& b = *s.body->state;
        RemoveFromWorld(b);
        if (b.body)
            b.body->setCollisionShape(&emptyShape);
        b.compound.reset();
        b.shapeDirty = true;
        std::erase(b.colliders, &collider);
        s.body = nullptr;
    }
    // Comes last among the releases: by now neither a static object nor a body's shape points at
    // the box any more.
    s.shape.reset();
    s.halfExtents = {-1, -1, -1};
    s.placement.Forget();
    s.layer = -1;
    structureDirty = true;
}

void PhysicsWorld::Enable(Rigidbody& body)
{
    BodyState& s = *body.state;
    if (s.registered)
        return;
    s.registered = true;
    s.serial = nextSerial++;
    bodies.push_back(&body);
    structureDirty = true;
}

void PhysicsWorld::Disable(Rigidbody& body)
{
    BodyState& s = *body.state;
    if (!s.registered)
        return;
    s.registered = false;
    std::erase(bodies, &body);
    // RebuildShape starts a new Bullet body from these two fields, so a body disabled in flight
    // carries on with the same velocities when it is enabled again.
    if (s.body) {
        // Keep what it was doing, for an enable later on.
        body.velocity = FromBt(s.body->getLinearVelocity());
        body.angularVelocity = FromBt(s.body->getAngularVelocity());
    }
    RemoveFromWorld(s);
    s.body.reset();
    s.compound.reset();
    // The colliders stay registered without an owner. The next Restructure gives them to another
    // enabled body further up, or leaves them to become static.
    for (Collider* c : s.colliders)
        c->state->body = nullptr;
    s.colliders.clear();
    s.shapeDirty = true;
    s.settingsDirty = true;
    s.placement.Forget();
    s.layer = -1;
    structureDirty = true;
}

// Starts at the collider's own object and climbs, passing over bodies that are not registered, so
// a disabled body hands its colliders to the next one above. It reads the scene directly and may
// therefore be ahead of the owner recorded at the last Sync.
Rigidbody* PhysicsWorld::FindBody(const Collider& collider)
{
    for (const Core::GameObject* o = &collider.gameObject(); o != nullptr; o = o->Parent())
        if (auto* body = o->GetComponent<Rigidbody>(); body && body->state->registered)
            return body;
    return nullptr;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex)
{
    if (object == nullptr || object->getUserPointer() == nullptr)
        return nullptr;
    if (object->getUserIndex() == static_cast<int>(Kind::Collider))
        return static_cast<Collider*>(object->getUserPointer());
    auto* body = static_cast<Rigidbody*>(object->getUserPointer());
    const auto& list = body->state->colliders;
    if (list.empty())
        return nullptr;
    // RebuildShape adds compound children in the order of this list, so a child index is also an
    // index into it. A body that uses its single box directly reports no child (-1) and gets the
    // first collider.
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= list.size())
        return list.front();
    return list[static_cast<std::size_t>(childIndex)];
}

// ---------------------------------------------------------------- reconciliation

void PhysicsWorld::Restructure()
{
    structureDirty = false;
    // Seeded with every registered body, so one that has lost its last collider is compared
    // against an empty list and rebuilt as well.
    std::vector<std::pair<Rigidbody*, std::vector<Collider*>>> wanted;
    wanted.reserve(bodies.size());
    for (Rigidbody* body : bodies)
        wanted.emplace_back(body, std::vector<Collider*>{});
    for (Collider* c : colliders) {
        Rigidbody* owner = FindBody(*c);
        ColliderState& s = *c->state;
        // A collider now owned by a body must not also stand in the world as a static object, or
        // the body would collide with its own shape. The opposite change needs nothing here, since
        // SyncStatic makes the missing object.
        if (owner != nullptr && s.object) {
            world.removeCollisionObject(s.object.get());
            s.object.reset();
        }
        s.body = owner;
        if (owner != nullptr)
            for (auto& [body, list] : wanted)
                if (body == owner)
                    list.push_back(c);
    }
    for (auto& [body, list] : wanted) {
        BodyState& b = *body->state;
        // Bodies whose list is unchanged stay in the world undisturbed. The order of the list
        // counts too, because child indices depend on it.
        if (b.colliders != list) {
            RemoveFromWorld(b);
            b.colliders = std::move(list);
            b.shapeDirty = true;
        }
    }
}

void PhysicsWorld::Sync()
{
    if (structureDirty) {
        Restructure();
        // In the order of enabling, bodies and static colliders alike: Bullet orders contact pairs
        // by the age of its proxies, so objects entering the world in a fixed order keep throws
        // repeatable. The order holds until the next enable or disable.
        syncOrder.clear();
        std::size_t b = 0;
        std::size_t c = 0;
        while (b < bodies.size() || c < colliders.size()) {
            // Merges two lists already sorted by serial. Bodies 1 and 4 with colliders 2 and 3
            // give 1, 2, 3, 4; a collider owned by a body is left out, as SyncBody looks after it.
            if (c == colliders.size() || (b < bodies.size() && bodies[b]->state->serial < colliders[c]->state->serial)) {
                syncOrder.push_back({bodies[b++], nullptr});
            } else {
                Collider* collider = colliders[c++];
                if (collider->state->body == nullptr)
                    syncOrder.push_back({nullptr, collider});
            }
        }
    }
    for (const auto& [body, collider] : syncOrder) {
        if (body != nullptr)
            SyncBody(*body);
        else
            SyncStatic(*collider);
    }
}

void PhysicsWorld::SyncStatic(Collider& collider)
{
    ColliderState& s = *collider.state;
    const int layer = collider.gameObject().layer;
    // The short way out for a collider that has not changed. Friction and bounciness are plain
    // fields with nothing to flag a write, so they are copied even here.
    if (s.object && layer == s.layer && collider.LocalCenter() == s.localCenter && collider.LocalSize() == s.localSize &&
        s.placement.Matches(collider.transform())) {
        s.object->setFriction(collider.friction);
        s.object->setRestitution(collider.bounciness);
        return;
    }
    s.placement.Take(collider.transform());
    s.localCenter = collider.LocalCenter();
    s.localSize = collider.LocalSize();
    const Vector3 he = collider.WorldHalfExtents();
    const bool reshape = !s.shape || Differs(he, s.halfExtents);
    // Taken out before its box or layer changes, since Bullet reads the filter only on entry. The
    // same two conditions lead to the re-entry below, so an object removed here goes back in
    // during the same call.
    if (s.object && (reshape || layer != s.layer))
        world.removeCollisionObject(s.object.get());
    // Keeps the old box alive until the function ends, because the object still points at it until
    // setCollisionShape below.
    std::unique_ptr<btBoxShape> previous;
    if (reshape) {
        previous = std::move(s.shape);
        s.shape = MakeBox(he);
        s.halfExtents = he;
    }
    const Pose pose{collider.WorldCenter(), collider.transform().GetRotation()};
    const bool fresh = !s.object;
    if (fresh) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setUserPointer(&collider);
        s.object->setUserIndex(static_cast<int>(Kind::Collider));
        s.object->setCollisionFlags(s.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        // As Bullet does for static bodies: never active, so it wakes nothing and is not refreshed.
        s.object->setActivationState(ISLAND_SLEEPING);
    }
    s.object->setFriction(collider.friction);
    s.object->setRestitution(collider.bounciness);
    if (fresh || reshape || layer != s.layer) {
        s.object->setCollisionShape(s.shape.get());
        // Set before the object is added, so that the bounds it enters the broadphase with are
        // those of its real pose.
        s.object->setWorldTransform(MakeTransform(pose.position, pose.rotation));
        s.pose = pose;
        s.layer = layer;
        world.addCollisionObject(s.object.get(), static_cast<int>(Core::Layers::Mask(layer)), MaskOf(layer));
    } else if (Differs(pose.position, s.pose.position) || Differs(pose.rotation, s.pose.rotation)) {
        // A move alone keeps the object and its shape. Its bounds have to be refreshed by hand, as
        // the world does not do it for objects at rest.
        s.object->setWorldTransform(MakeTransform(pose.position, pose.rotation));
        world.updateSingleAabb(s.object.get());
        s.pose = pose;
    }
    // Built from the stored pose and size rather than the ones just read: a change within the
    // tolerance was not passed to Bullet, so box queries and ray casts keep seeing the same box.
    s.frame = BoxFrame(OrientedBox{s.pose.position, s.pose.rotation, s.halfExtents});
}

// May be called for a body that is already out, or not yet built. The Bullet body itself survives
// with its velocities, so leaving and re-entering does not stop it.
void PhysicsWorld::RemoveFromWorld(BodyState& state)
{
    if (state.inWorld && state.body)
        world.removeRigidBody(state.body.get());
    state.inWorld = false;
}

void PhysicsWorld::AddToWorld(Rigidbody& body)
{
    BodyState& s = *body.state;
    const int layer = body.gameObject().layer;
    world.addRigidBody(s.body.get(), static_cast<int>(Core::Layers::Mask(layer)), MaskOf(layer));
    s.layer = layer;
    s.inWorld = true;
    s.settingsDirty = true; // the world resets gravity on entry
}

// Expects the body to be out of the world, since its old compound is freed before the new shape is
// set. Boxes are made from world sizes, so scale is already in them and the Bullet shapes carry
// none.
void PhysicsWorld::RebuildShape(Rigidbody& body)
{
    BodyState& s = *body.state;
    s.shapeDirty = false;
    for (Collider* c : s.colliders) {
        ColliderState& cs = *c->state;
        const Vector3 he = c->WorldHalfExtents();
        if (!cs.shape || Differs(he, cs.halfExtents)) {
            cs.shape = MakeBox(he);
            cs.halfExtents = he;
        }
    }
    btCollisionShape* shape = &emptyShape;
    s.compound.reset();
    // A lone box on the body's own object, centred on it, needs no compound: it shares the body's
    // position and rotation. With any offset a compound has to hold the child's place.
    if (s.colliders.size() == 1 && &s.colliders[0]->gameObject() == &body.gameObject() &&
        !Differs(s.colliders[0]->WorldCenter(), body.transform().GetPosition())) {
        shape = s.colliders[0]->state->shape.get();
    } else if (!s.colliders.empty()) {
        s.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(s.colliders.size()));
        const Pose bodyPose = WorldPose(body.transform());
        const Quaternion inverse = bodyPose.rotation.Inverse();
        for (Collider* c : s.colliders) {
            // The child's place in the body's frame. For a body at (10, 0, 0) turned half round
            // about Y, a collider centred at (10, 0, 2) is (0, 0, 2) away, which turns into (0, 0,
            // -2). Bullet takes the body's origin as the centre of mass, so colliders to one side
            // do not shift it.
            const Vector3 offset = inverse * (c->WorldCenter() - bodyPose.position);
            const Quaternion turn = (inverse * c->transform().GetRotation()).Normalized();
            s.compound->addChildShape(MakeTransform(offset, turn), c->state->shape.get());
        }
        shape = s.compound.get();
    }
    if (!s.body) {
        btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, shape);
        s.body = std::make_unique<btRigidBody>(info);
        s.body->setUserPointer(&body);
        s.body->setUserIndex(static_cast<int>(Kind::Body));
        const Pose pose = WorldPose(body.transform());
        s.body->setWorldTransform(MakeTransform(pose.position, pose.rotation));
        s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
        s.pose = pose;
        s.body->setLinearVelocity(ToBt(body.velocity));
        s.body->setAngularVelocity(ToBt(body.angularVelocity));
    } else {
        s.body->setCollisionShape(shape);
    }
    s.settingsDirty = true;
}

// Copies the component's settings to the Bullet body. It runs after the shape is set, because
// inertia and the continuous detection sizes are measured from it, and after AddToWorld, which
// marks the settings dirty.
void PhysicsWorld::ApplySettings(Rigidbody& body)
{
    BodyState& s = *body.state;
    btRigidBody& rb = *s.body;
    s.settingsDirty = false;
    const bool kinematic = body.kinematic;
    int flags = rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    if (kinematic) {
        // Zero mass means immovable to Bullet: contacts push other bodies but not this one.
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Keeps a dynamic body's mass above zero, which Bullet would take as static. A body
        // without colliders has no shape to measure and keeps the unit inertia.
        const float mass = std::max(body.mass, 1e-6f);
        btVector3 inertia(1, 1, 1);
        if (rb.getCollisionShape() != &emptyShape)
            rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
        // The plain setter ignores changes while deactivation is disabled, so a body that was
        // kinematic has to be forced back to the normal state or it would never sleep.
        if (rb.getActivationState() == DISABLE_DEACTIVATION)
            rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    rb.updateInertiaTensor();
    if (body.useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBt(gravity));
    } else {
        // The flag stops the world from putting its own gravity back when the body enters or the
        // world's gravity changes.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    // Bullet multiplies velocity by (1 - damping) to the power of the step time. Drag 1 becomes a
    // damping of 0.632, and a step of 0.02 then leaves 0.980 of the velocity, the same as
    // exp(-0.02).
    rb.setDamping(Damping(body.drag), Damping(body.angularDrag));
    if (!s.colliders.empty()) {
        // Bullet holds one friction and one restitution per body, so the first collider speaks for
        // all of them.
        rb.setFriction(s.colliders.front()->friction);
        rb.setRestitution(s.colliders.front()->bounciness);
    }
    if (body.detection == CollisionDetection::Continuous && rb.getCollisionShape() != &emptyShape) {
        btVector3 low;
        btVector3 high;
        rb.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 extent = (high - low) * 0.5f;
        // The thinnest half extent sets both values. At 0.1, a motion of more than 0.05 in one
        // step is swept with a sphere of radius 0.09, so the body does not skip through thin
        // walls. A threshold of 0 turns the sweep off.
        const float smallest = std::min({extent.x(), extent.y(), extent.z()});
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.9f);
    } else {
        rb.setCcdMotionThreshold(0);
        rb.setCcdSweptSphereRadius(0);
    }
}

// The order matters: the shape first, since it creates the Bullet body, then entry into the world,
// then settings, which entry marks dirty, then a pose moved by code, and last the pending pushes,
// which need the final mass.
void PhysicsWorld::SyncBody(Rigidbody& body)
{
    BodyState& s = *body.state;
    // The body's transforms as they were when it was last synced or written back; a collider on
    // the body's own object needs no look of its own.
    const bool placed = s.placement.Matches(body.transform());
    if (!s.shapeDirty)
        for (Collider* c : s.colliders) {
            ColliderState& cs = *c->state;
            const bool still = &c->transform() == &body.transform() ? placed : cs.placement.Matches(c->transform());
            if (still && c->LocalSize() == cs.localSize)
                continue;
            if (Differs(c->WorldHalfExtents(), cs.halfExtents)) {
                s.shapeDirty = true;
                break;
            }
            cs.placement.Take(c->transform());
            cs.localSize = c->LocalSize();
        }
    if (s.shapeDirty) {
        RemoveFromWorld(s);
        RebuildShape(body);
    }
    // Bullet reads the layer filters only when a body enters, so a changed layer means leaving and
    // entering again.
    if (s.inWorld && body.gameObject().layer != s.layer)
        RemoveFromWorld(s);
    if (!s.inWorld)
        AddToWorld(body);
    if (s.settingsDirty)
        ApplySettings(body);

    btRigidBody& rb = *s.body;
    if (!placed) {
        s.placement.Take(body.transform());
        const Pose pose = WorldPose(body.transform());
        if (Differs(pose.position, s.pose.position) || Differs(pose.rotation, s.pose.rotation)) {
            rb.setWorldTransform(MakeTransform(pose.position, pose.rotation));
            // Bullet derives a kinematic body's velocity from the gap between these two poses.
            // Setting both makes a move by code a jump that adds no velocity.
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            world.updateSingleAabb(&rb);
            if (!body.kinematic)
                rb.activate(true);
            s.pose = pose;
        }
    }
    if (!body.kinematic) {
        if (!s.pendingImpulse.isZero() || !s.pendingTorqueImpulse.isZero() || !s.pendingForce.isZero() ||
            !s.pendingTorque.isZero()) {
            rb.applyCentralImpulse(s.pendingImpulse);
            rb.applyTorqueImpulse(s.pendingTorqueImpulse);
            rb.applyCentralForce(s.pendingForce);
            rb.applyTorque(s.pendingTorque);
            rb.activate(true);
        }
    }
    // Cleared even for kinematic bodies, which drop them. Queries run Sync as well, so without
    // this an impulse followed by two ray casts and a step would be applied three times.
    s.pendingImpulse.setZero();
    s.pendingTorqueImpulse.setZero();
    s.pendingForce.setZero();
    s.pendingTorque.setZero();
}

void PhysicsWorld::WriteBack()
{
    for (Rigidbody* body : bodies) {
        BodyState& s = *body->state;
        // Kinematic bodies are led by their transforms, and sleeping ones have not moved, so
        // neither is written.
        if (!s.inWorld || body->kinematic || !s.body->isActive())
            continue;
        const btTransform& t = s.body->getWorldTransform();
        Core::Transform& transform = body->transform();
        s.pose = {FromBt(t.getOrigin()), FromBt(t.getRotation())};
        transform.SetPosition(s.pose.position);
        transform.SetRotation(s.pose.rotation);
        // The transform as written: until code moves it (or an ancestor), Sync leaves the body be,
        // so rounding under a parent is never taken for a move.
        s.placement.Take(transform);
    }
}

void PhysicsWorld::Step(float seconds)
{
    if (seconds <= 0)
        return;
    Sync();
    // With no substeps allowed, Bullet takes a single step of exactly this length instead of
    // saving up time and interpolating between fixed steps.
    world.stepSimulation(seconds, 0, seconds);
    WriteBack();
}

void PhysicsWorld::StepFromFrameLoop()
{
    if (!Physics::autoSimulation || Physics::fixedDeltaTime <= 0)
        return;
    Step(Physics::fixedDeltaTime);
    // Counted before the event is raised, so a handler reading FixedStepCount already sees the
    // step that has just ended.
    ++fixedSteps;
    FixedStep.Invoke();
}

// ---------------------------------------------------------------- queries

namespace {

struct RayCallback final : btCollisionWorld::RayResultCallback {
    unsigned layerMask;
    Collider* hit = nullptr;
    btVector3 normal;

    explicit RayCallback(unsigned mask) : layerMask(mask) {}

    // The returned fraction is where Bullet cuts the ray off for the objects still to be tested.
    // Returning the present closest one for a filtered collider lets the ray pass through it to
    // whatever lies behind.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = PhysicsWorld::ColliderOf(result.m_collisionObject, child);
        if (collider == nullptr || (Core::Layers::Mask(collider->gameObject().layer) & layerMask) == 0)
            return m_closestHitFraction;
        if (result.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = collider;
        // Bullet may report the normal in the object's own space; the object's rotation then turns
        // it into world space.
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

// Collects the objects whose bounds meet the query box's bounds.
// Collects the objects whose bounds meet the query box's bounds. A static collider entered the
// world with its layer's bit as its filter group, so one outside the mask is passed over here;
// a body's colliders may sit on other layers than the body, so each is looked at.
struct Candidates final : btDbvt::ICollide {
    std::vector<const btCollisionObject*>& objects;
    unsigned layerMask;
    Candidates(std::vector<const btCollisionObject*>& into, unsigned mask) : objects(into), layerMask(mask) { objects.clear(); }
    void Process(const btDbvtNode* leaf) override
    {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == static_cast<int>(Kind::Collider) &&
            (static_cast<unsigned>(proxy->m_collisionFilterGroup) & layerMask) == 0)
            return;
        objects.push_back(object);
    }
};

} // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, unsigned layerMask)
{
    const Vector3 unit = direction.Normalized();
    // A direction too short to normalise has no unit length and gives no hit. The negated
    // comparison also turns away a distance that is not a number.
    if (unit.Length() < 0.5f || !(maxDistance > 0))
        return std::nullopt;
    if (Physics::autoSyncTransforms)
        Sync();
    // "Unlimited" rays stop at a distance far beyond any board.
    const float length = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * length);
    RayCallback callback(layerMask);
    world.rayTest(from, to, callback);
    if (callback.hit == nullptr)
        return std::nullopt;
    RaycastHit hit;
    // The fraction runs from 0 at the origin to 1 at the far end: 0.25 on a ray of 20 is a
    // distance of 5. The direction was normalised first, so its own length does not matter.
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = FromBt(callback.normal.normalized());
    hit.collider = callback.hit;
    return hit;
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, std::span<Collider*> results, Quaternion orientation,
                             unsigned layerMask)
{
    if (results.empty())
        return 0;
    if (Physics::autoSyncTransforms)
        Sync();
    // Poses read from transforms are of unit length already; only others are normalised.
    const float norm = orientation.x * orientation.x + orientation.y * orientation.y + orientation.z * orientation.z +
                       orientation.w * orientation.w;
    const BoxFrame probe(OrientedBox{center, std::abs(norm - 1) < 1e-6f ? orientation : orientation.Normalized(),
                                     {std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z)}});
    const Vector3 reach = probe.Reach();
    // Both trees of the broadphase (the moving objects' and the resting ones'), walked on a stack
    // kept from query to query: the broadphase's own box test allocates its stack every call.
    Candidates candidates(queryObjects, layerMask);
    // The trees hold world-aligned bounds, so the probe is widened to its own: half extents of 0.5
    // turned 45 degrees about Y reach 0.707 along X and Z. This can let in boxes that do not
    // touch, which BoxesOverlap then rejects.
    const btDbvtVolume bounds = btDbvtVolume::FromMM(ToBt(center - reach), ToBt(center + reach));
    for (const btDbvt& tree : broadphase.m_sets)
        tree.collideTVNoStackAlloc(tree.m_root, bounds, queryStack, candidates);
    std::vector<Collider*>& found = queryColliders;
    found.clear();
    // A static collider's box as the world last took it in (Sync), so the query reads no
    // transform; a body's collider moves with its body, so its box is read from the scene.
    // Each collider is met once: a static one through its own object, a body's through its body.
    auto consider = [&](Collider* collider) {
        if ((Core::Layers::Mask(collider->gameObject().layer) & layerMask) == 0)
            return;
        const ColliderState& s = *collider->state;
        const bool meets = s.object && s.body == nullptr
                               ? BoxesOverlap(probe, s.frame)
                               : BoxesOverlap(probe, BoxFrame(OrientedBox{collider->WorldCenter(), collider->transform().GetRotation(),
                                                                          collider->WorldHalfExtents()}));
        if (meets)
            found.push_back(collider);
    };
    for (const btCollisionObject* object : candidates.objects) {
        if (object->getUserIndex() == static_cast<int>(Kind::Collider))
            consider(static_cast<Collider*>(object->getUserPointer()));
        else if (object->getUserIndex() == static_cast<int>(Kind::Body))
            for (Collider* c : static_cast<Rigidbody*>(object->getUserPointer())->state->colliders)
                consider(c);
    }
    // The trees give no fixed order. Sorting before the cut below means that a full result span
    // keeps the colliders enabled earliest, whatever the tree looked like.
    if (found.size() > 1)
        std::sort(found.begin(), found.end(),
                  [](const Collider* a, const Collider* b) { return a->state->serial < b->state->serial; });
    const std::size_t count = std::min(results.size(), found.size());
    std::copy_n(found.begin(), count, results.begin());
    return static_cast<int>(count);
}

} // namespace Engine::Physics::detail
