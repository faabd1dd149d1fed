#pragma once
// Game objects and their components.
//
// A GameObject has a name, an active flag, a parent and children, a layer, a tag, a transform and
// components. The World owns every object; Destroy takes effect at the end of the frame. Component
// hooks are called by the World's frame loop:
//   Awake      when added to an active object (or when its object first becomes active)
//   OnEnable   when it becomes active and enabled
//   Start      once, before its first Update
//   Update, LateUpdate   every frame while active and enabled
//   OnDisable  when it stops being active and enabled
//   OnDestroy  when destroyed (its object's destruction included)

#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Task.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Core {

class Component;
class GameObject;
class Scene;
class World;

// The frame a translation or rotation is given in.
enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}

    Vector3 localPosition = Vector3::Zero();
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale = Vector3::One();

    [[nodiscard]] Vector3 GetPosition() const;
    void SetPosition(Vector3 world);
    [[nodiscard]] Quaternion GetRotation() const;
    void SetRotation(Quaternion world);
    [[nodiscard]] Vector3 GetLossyScale() const;
    [[nodiscard]] Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    [[nodiscard]] Vector3 GetLocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }

    [[nodiscard]] Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
    [[nodiscard]] Vector3 Right() const { return GetRotation() * Vector3::Right(); }
    [[nodiscard]] Vector3 Up() const { return GetRotation() * Vector3::Up(); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    // Directions are only rotated (no scale, no position).
    [[nodiscard]] Vector3 TransformDirection(Vector3 local) const { return GetRotation() * local; }
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 world) const { return GetRotation().Inverse() * world; }

    // Moves by `translation`, given along the object's own axes (Self) or the world's.
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    // Turns by Euler angles in degrees (Z, then X, then Y), about the object's own axes (Self) or
    // the world's.
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);

    [[nodiscard]] Transform* Parent() const;
    [[nodiscard]] GameObject& gameObject() const { return *owner; }

private:
    GameObject* owner;
};

class GameObject final : public Object {
public:
    // Creates an object in the scene being built, else in the active scene.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // Destroys the object, its children and their components at the end of the frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // Keeps the (root) object across single scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    [[nodiscard]] bool ActiveSelf() const { return activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const;
    void SetActive(bool active);
    [[nodiscard]] bool IsDestroying() const { return destroying; }

    int layer = 0;
    std::string tag = "Untagged";
    [[nodiscard]] bool CompareTag(std::string_view value) const { return tag == value; }

    [[nodiscard]] Transform& transform() { return transformData; }
    [[nodiscard]] const Transform& transform() const { return transformData; }

    [[nodiscard]] GameObject* Parent() const { return parent; }
    // Keeps the world pose unless told otherwise.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    [[nodiscard]] const std::vector<GameObject*>& Children() const { return children; }
    // Search of the descendants by name: the direct children first, then each child's subtree in
    // order. Inactive children are found too.
    [[nodiscard]] GameObject* FindChild(std::string_view childName) const;
    // A descendant by its path of direct-child names joined by '/' ("Highlight/Outline/Side 0");
    // null when any step is missing or the path is empty.
    [[nodiscard]] GameObject* FindChildByPath(std::string_view path) const;
    [[nodiscard]] Scene* GetScene() const { return scene; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren() const;
    // The first T on this object, else on its parent, and so on up to the root: a hit on a part's
    // collider finds the view component on the object the part belongs to.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // This object's and its descendants' components, depth first; inactive objects are skipped
    // unless asked for.
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class World;
    friend class Component;
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    void PropagateActivation(bool wasActive);

    std::string name;
    bool activeSelf = true;
    bool destroying = false;
    Scene* scene;
    GameObject* parent = nullptr;
    std::vector<GameObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    Transform transformData{*this};
};

// A handle on one delayed action or per-frame routine of a component (a task in the component's
// ActiveTasks). Stop drops it before it next runs; IsRunning holds until it has finished, was
// stopped, or went with its owner. An empty handle (nothing was started) is not Valid.
class RoutineHandle {
public:
    struct State {
        bool running = true;
        bool stopped = false;
    };

    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<State> state) : state(std::move(state)) {}

    [[nodiscard]] bool Valid() const { return state != nullptr; }
    [[nodiscard]] bool IsRunning() const { return state != nullptr && state->running; }
    void Stop() const
    {
        if (state != nullptr) {
            state->stopped = true;
            state->running = false;
        }
    }

private:
    std::shared_ptr<State> state;
};

// Kept by a routine's task for as long as its frame lives: however the task ends (finished,
// stopped, dropped with its owner), its handle then reads as no longer running.
class RoutineLife {
public:
    explicit RoutineLife(std::shared_ptr<RoutineHandle::State> state) : state(std::move(state)) {}
    RoutineLife(const RoutineLife&) = delete;
    RoutineLife& operator=(const RoutineLife&) = delete;
    ~RoutineLife() { state->running = false; }
    [[nodiscard]] bool Stopped() const { return state->stopped; }

private:
    std::shared_ptr<RoutineHandle::State> state;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *owner; }
    [[nodiscard]] Transform& transform() const { return owner->transform(); }
    [[nodiscard]] bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    [[nodiscard]] bool IsActiveAndEnabled() const { return enabled && !destroying && owner->ActiveInHierarchy(); }
    [[nodiscard]] bool IsDestroying() const { return destroying; }

    // Tasks owned by this component: dropped when it is destroyed.
    [[nodiscard]] TaskScope& Tasks();
    // Tasks that also end when its object is deactivated (the delayed actions of a component):
    // dropped at deactivation and as soon as the component is destroyed. Nullptr while the
    // component is destroyed or its object inactive, so nothing can start then.
    [[nodiscard]] TaskScope* ActiveTasks();
    // Runs `step` once per frame from the next frame on, after the components' Update, until it
    // gives true: a task in
    // ActiveTasks. Nothing starts (an empty handle) while the component is inactive or destroyed.
    RoutineHandle StartRoutine(std::function<bool()> step);

    // A readable name for logs: the object's name and the component's type.
    [[nodiscard]] std::string DebugName() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    // Brings the hooks in line with the object's activation and the enabled flag.
    void Refresh();
    void DropActiveTasks();

    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;
    bool destroying = false;
    std::unique_ptr<TaskScope> tasks;
    std::unique_ptr<TaskScope> activeTasks;
};

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& c : components)
        if (!c->IsDestroying())
            if (auto* typed = dynamic_cast<T*>(c.get()))
                return typed;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const
{
    if (auto* own = GetComponent<T>())
        return own;
    for (auto* child : children)
        if (auto* found = child->GetComponentInChildren<T>())
            return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
    for (const GameObject* o = this; o != nullptr; o = o->parent)
        if (auto* found = o->GetComponent<T>())
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> found;
    for (const auto& c : components)
        if (!c->IsDestroying())
            if (auto* typed = dynamic_cast<T*>(c.get()))
                found.push_back(typed);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!includeInactive && !o->ActiveInHierarchy())
            continue;
        for (const auto& c : o->components)
            if (!c->IsDestroying())
                if (auto* typed = dynamic_cast<T*>(c.get()))
                    found.push_back(typed);
        for (auto it = o->children.rbegin(); it != o->children.rend(); ++it)
            stack.push_back(*it);
    }
    return found;
}

} // namespace Engine::Core
