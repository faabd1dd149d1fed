/*
 * Places objects in a tree and keeps their components' hooks in step with it. World poses are not
 * stored: each query climbs the parent links and combines local values, so moving a parent moves
 * its descendants at once. Activation flows the other way: a changed flag or parent is compared
 * with the state before it, then passed down through the components and children, and each
 * component's Refresh decides which hooks to call. Hooks can change the tree while this runs, so
 * the walks hold Refs and check them again before each use.
 */
#include "Engine/Core/GameObject.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

#include <typeinfo>

namespace Engine::Core {
// ---------------------------------------------------------------- Transform

Transform* Transform::Parent() const
{
    GameObject* parent = owner->Parent();
    return parent ? &parent->transform() : nullptr;
}

Vector3 Transform::GetPosition() const
{
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world)
{
    const Transform* parent = Parent();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::GetRotation() const
{
    // The parent's turn goes on the left, so the local one is applied first; normalizing stops
    // rounding errors from building up along the chain.
    const Transform* parent = Parent();
    return parent ? (parent->GetRotation() * localRotation).Normalized() : localRotation;
}

void Transform::SetRotation(Quaternion world)
{
    const Transform* parent = Parent();
    localRotation = parent ? (parent->GetRotation().Inverse() * world).Normalized() : world.Normalized();
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated parent with uneven scale
// the result is only an approximation.
Vector3 Transform::GetLossyScale() const
{
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->GetLossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    // Scale, then rotation, then offset: with scale 2, no rotation and position (5, 0, 0), the
    // local point (1, 0, 0) becomes (7, 0, 0). InverseTransformPoint undoes these steps in reverse
    // order.
    const Vector3 inParent = localRotation * Vector3::Scale(local, localScale) + localPosition;
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const Transform* parent = Parent();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = localRotation.Inverse() * (inParent - localPosition);
    // An axis scaled to zero has lost its coordinate, so 0 is given instead of a division by zero.
    auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y), safeDiv(unrotated.z, localScale.z)};
}

void Transform::Translate(Vector3 translation, Space relativeTo)
{
    SetPosition(GetPosition() + (relativeTo == Space::Self ? GetRotation() * translation : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo)
{
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        localRotation = (localRotation * turn).Normalized();
    else
        SetRotation(turn * GetRotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up)
{
    const Vector3 direction = worldTarget - GetPosition();
    // A target at the object's own position gives no direction; the rotation is left alone.
    if (direction.Length() < 1e-6f)
        return;
    SetRotation(Quaternion::LookRotation(direction, up));
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string objectName, Scene* ownerScene) : name(std::move(objectName)), scene(ownerScene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent)
{
    return World::Main().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject& object) { World::Main().QueueDestroy(object); }

void GameObject::Destroy(Component& component) { World::Main().QueueDestroy(component); }

void GameObject::DontDestroyOnLoad(GameObject& object)
{
    GameObject* root = &object;
    while (root->parent != nullptr)
        root = root->parent;
    if (root != &object)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root of " + object.name);
    // The whole subtree moves to the kept scene, since each object carries its own scene pointer.
    Scene* kept = &World::Main().KeptScene();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene = kept;
        stack.insert(stack.end(), o->children.begin(), o->children.end());
    }
}

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* o = this; o != nullptr; o = o->parent)
        if (!o->activeSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (activeSelf == active)
        return;
    // Must be read before the flag changes, as PropagateActivation needs the old state to compare
    // with.
    const bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    PropagateActivation(wasActive);
}

void GameObject::PropagateActivation(bool wasActive)
{
    // Under an inactive parent, switching this object's own flag changes nothing in effect, so no
    // hook runs.
    if (ActiveInHierarchy() == wasActive)
        return;
    // Snapshots: hooks may add or remove components and children.
    std::vector<Ref<Component>> own;
    for (const auto& c : components)
        own.emplace_back(c.get());
    for (auto& ref : own)
        if (Component* c = ref.Get(); c && !c->destroying)
            c->Refresh();
    std::vector<Ref<GameObject>> kids(children.begin(), children.end());
    // A child whose own flag is off was inactive before and stays so; the others shared this
    // object's old state, so the same wasActive holds for them.
    for (auto& ref : kids)
        if (GameObject* child = ref.Get(); child && child->activeSelf)
            child->PropagateActivation(wasActive);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays)
{
    if (newParent == parent || newParent == this)
        return;
    for (GameObject* p = newParent; p != nullptr; p = p->parent)
        if (p == this)
            return; // would make a cycle
    // The state and world pose are taken while the old parent is still linked; afterwards they
    // would be computed through the new one.
    const bool wasActive = ActiveInHierarchy();
    const Vector3 position = transformData.GetPosition();
    const Quaternion rotation = transformData.GetRotation();
    const Vector3 scale = transformData.GetLossyScale();
    if (parent != nullptr)
        std::erase(parent->children, this);
    parent = newParent;
    if (parent != nullptr) {
        parent->children.push_back(this);
        scene = parent->scene;
    }
    if (worldPositionStays) {
        transformData.SetPosition(position);
        transformData.SetRotation(rotation);
        const Vector3 parentScale = parent ? parent->transform().GetLossyScale() : Vector3::One();
        // World scale 3 under a parent scale of 2 becomes local 1.5. Under a zero parent scale no
        // local value can restore it, so the world value is kept as it is.
        auto safeDiv = [](float v, float s) { return s == 0 ? v : v / s; };
        transformData.localScale = {safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                                    safeDiv(scale.z, parentScale.z)};
    }
    PropagateActivation(wasActive);
}

GameObject* GameObject::FindChild(std::string_view childName) const
{
    for (GameObject* child : children)
        if (child->name == childName)
            return child;
    for (GameObject* child : children)
        if (GameObject* found = child->FindChild(childName))
            return found;
    return nullptr;
}

// Each step takes the first child of that name and never goes back to try a namesake. A single
// trailing slash is ignored, and an empty step matches only a child with an empty name.
GameObject* GameObject::FindChildByPath(std::string_view path) const
{
    GameObject* found = nullptr;
    const std::vector<GameObject*>* kids = &children;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const auto it = std::find_if(kids->begin(), kids->end(), [step](const GameObject* c) { return c->name == step; });
        if (it == kids->end())
            return nullptr;
        found = *it;
        kids = &found->children;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return found;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    // The owner is set before Refresh because hooks reach their object through it. On an active
    // object, Awake and, if enabled, OnEnable therefore run before AddComponent returns.
    Component& c = *component;
    c.owner = this;
    components.push_back(std::move(component));
    if (!destroying)
        c.Refresh();
}

// ---------------------------------------------------------------- Component

Component::~Component() = default;

// Each flag is set before its hook is called, so a hook that leads back here does not run a second
// time. Awake needs only an active object, even when the component is disabled.
void Component::Refresh()
{
    const Ref<Component> self(this);
    const bool objectActive = owner->ActiveInHierarchy();
    if (objectActive && !awoken) {
        awoken = true;
        Awake();
        // Awake may have destroyed this component; the Ref shows whether its members can still be
        // read.
        if (!self || destroying)
            return;
    }
    // The enabled flag is read after Awake, so a component that disables itself there gets no
    // OnEnable.
    const bool wanted = objectActive && enabled;
    if (wanted && !enabledCalled) {
        enabledCalled = true;
        OnEnable();
    } else if (!wanted && enabledCalled) {
        enabledCalled = false;
        // Disabling the component alone keeps these tasks; only an inactive object ends them.
        if (!objectActive)
            DropActiveTasks();
        OnDisable();
    } else if (!objectActive) {
        // Reached when OnDisable was already called or never due: a disabled component can still
        // hold tasks to drop.
        DropActiveTasks();
    }
}

void Component::SetEnabled(bool value)
{
    if (enabled == value)
        return;
    enabled = value;
    if (!destroying)
        Refresh();
}

TaskScope& Component::Tasks()
{
    if (!tasks)
        tasks = std::make_unique<TaskScope>(DebugName());
    return *tasks;
}

TaskScope* Component::ActiveTasks()
{
    if (owner == nullptr || destroying || !owner->ActiveInHierarchy())
        return nullptr;
    if (!activeTasks)
        activeTasks = std::make_unique<TaskScope>(DebugName());
    return activeTasks.get();
}

namespace {

Task<void> RunRoutine(std::shared_ptr<RoutineHandle::State> state, std::function<bool()> step)
{
    // Lives in the coroutine's frame, so the handle stops reading as running even if the task is
    // dropped midway.
    const RoutineLife life(std::move(state));
    do {
        co_await NextFrame();
    } while (!life.Stopped() && !step());
}

} // namespace

RoutineHandle Component::StartRoutine(std::function<bool()> step)
{
    auto* scope = ActiveTasks();
    if (scope == nullptr)
        return {};
    // Shared by the task and the handle, so either may outlive the other.
    auto state = std::make_shared<RoutineHandle::State>();
    scope->Spawn(RunRoutine(state, std::move(step)));
    return RoutineHandle(std::move(state));
}

void Component::DropActiveTasks()
{
    if (activeTasks)
        activeTasks->Clear();
}

std::string Component::DebugName() const
{
    // Dereferencing makes typeid report the derived type; the spelling depends on the compiler.
    std::string type = typeid(*this).name();
    return (owner ? owner->Name() : std::string("?")) + " (" + type + ")";
}

} // namespace Engine::Core
