/*
 * Drives the game one frame at a time and owns the objects and scenes it runs over. During a
 * frame, destroy, load and unload requests mostly set a mark and join a queue; Step drains the
 * queues at the end, destruction first and scene changes second. User hooks can create or destroy
 * nearly anything, so loops that call them work on copied lists of Ref and look each target up
 * again before touching it. The scene being built, or else the active one, receives new objects
 * that have no parent.
 */
#include "Engine/Core/World.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <exception>

namespace Engine::Core {

// A null operation, which a refused load or unload returns, completes at once. Otherwise the
// predicate holds its own shared_ptr, so the operation stays alive even if the caller drops its
// copy.
Task<void> SceneOperation::Await(std::shared_ptr<SceneOperation> operation)
{
    if (!operation)
        co_return;
    // Named, not a temporary: g++ 12 destroys a capturing lambda inside a co_await operand twice.
    WaitUntil completed([operation] { return operation->done; });
    co_await completed;
}

// The kept scene stays outside the scenes list, so SceneCount, FindScene and the clean-up of a
// single load never see it. Its handle 0 cannot clash, as other handles count up from 1.
World::World() : keptScene(std::make_unique<Scene>("DontDestroyOnLoad", 0)) { keptScene->state = SceneState::Loaded; }

// Resetting here runs the destruction hooks while every member still exists, so a hook can still
// call into this World.
World::~World() { Reset(); }

World& World::Main()
{
    static World world;
    return world;
}

void World::Reset()
{
    // Destruction hooks may create or destroy more objects; repeat until nothing is left.
    while (!objects.empty()) {
        // DestroyNow erases from objects, so the roots are copied out first. A root that another
        // root's hooks already destroyed gives null and is skipped.
        std::vector<Ref<GameObject>> roots;
        for (const auto& o : objects)
            if (o->parent == nullptr)
                roots.emplace_back(o.get());
        for (auto& root : roots)
            if (GameObject* o = root.Get())
                DestroyNow(*o);
    }
    destroyQueue.clear();
    componentDestroyQueue.clear();
    pendingScenes.clear();
    scenes.clear();
    builders.clear();
    buildOrder.clear();
    activeScene = nullptr;
    buildingScene = nullptr;
    // With no previous reading, the first Step after a reset measures an elapsed time of 0 instead
    // of the whole pause.
    lastSteady.reset();
    OnDraw.Clear();
    OnEndOfFrame.Clear();
    Time::Reset();
    fixedAccumulator = 0;
    // Raised last, so subscribers see a World that is already empty. nextSceneHandle is not
    // rewound, so handles from before the reset are not given out again.
    OnReset.Invoke();
}

// ---------------------------------------------------------------- frame loop

namespace {

// One component's failing hook is logged with its name; the frame goes on with the next one.
template <class Hook>
void RunHook(Component& component, const char* hook, Hook&& run) noexcept
{
    try {
        run();
    } catch (const std::exception& error) {
        Log::Error(component.DebugName() + " | " + hook + " failed | " + error.what());
    } catch (...) {
        Log::Error(component.DebugName() + " | " + hook + " failed | unknown error");
    }
}

} // namespace

// Takes a snapshot, then tests each component just before its turn. One destroyed or deactivated
// earlier in the pass is skipped, and one added during the pass waits for the next pass.
template <class Fn>
void World::ForEachLiveComponent(Fn&& fn)
{
    std::vector<Ref<Component>> all;
    all.reserve(objects.size() * 2);
    for (const auto& o : objects)
        for (const auto& c : o->components)
            all.emplace_back(c.get());
    for (auto& ref : all)
        if (Component* c = ref.Get(); c && !c->destroying && c->owner->ActiveInHierarchy())
            fn(*c);
}

void World::Step()
{
    const double steady = Clock::Current().SteadySeconds();
    // The first frame has no earlier reading and counts as 0; a clock that steps backwards also
    // gives 0, never a negative time.
    const double elapsed = lastSteady ? std::max(0.0, steady - *lastSteady) : 0.0;
    lastSteady = steady;
    Time::unscaledDeltaTime = static_cast<float>(elapsed);
    Time::unscaledTime += elapsed;
    // The cap comes before the scale: with 0.5 s elapsed, a maximum of 0.1 and a time scale of 2,
    // deltaTime is 0.2 while unscaledDeltaTime stays 0.5.
    Time::deltaTime = std::min(static_cast<float>(elapsed), Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::timeSinceLevelLoad += Time::deltaTime;

    Scheduler::Main().RunDueTimers();

    // A pass of its own, so the Start calls of this frame are over before the first Update. A
    // component enabled after this pass is left out of Update and LateUpdate until it has started
    // in a later frame.
    ForEachLiveComponent([](Component& c) {
        if (c.enabled && !c.started) {
            c.started = true;
            RunHook(c, "Start", [&c] { c.Start(); });
        }
    });
    ForEachLiveComponent([](Component& c) {
        if (c.enabled && c.started)
            RunHook(c, "Update", [&c] { c.Update(); });
    });
    RunFixedSteps();
    OnUpdate.Invoke();
    Scheduler::Main().RunFrameCallbacks();
    ForEachLiveComponent([](Component& c) {
        if (c.enabled && c.started)
            RunHook(c, "LateUpdate", [&c] { c.LateUpdate(); });
    });

    OnDraw.Invoke();
    Scheduler::Main().RunEndOfFrameCallbacks();
    OnEndOfFrame.Invoke();

    // Objects are freed only here, after the component passes and frame events. What hooks queue
    // for destruction during the scene operations below waits for the next frame.
    ProcessDestroyQueue();
    ProcessSceneOperations();
    ++Time::frameCount;
}

// With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01; another frame of 0.05 then
// makes 0.06 and runs three.
void World::RunFixedSteps()
{
    if (Time::fixedDeltaTime <= 0) {
        // Dropping the carried time prevents a burst of old steps when fixed stepping is turned on
        // again.
        fixedAccumulator = 0;
        return;
    }
    fixedAccumulator += Time::deltaTime;
    // A hair of tolerance, so that a frame of exactly one step (in float) still runs it.
    while (fixedAccumulator >= static_cast<double>(Time::fixedDeltaTime) - 1e-7) {
        fixedAccumulator -= Time::fixedDeltaTime;
        ForEachLiveComponent([](Component& c) {
            if (c.enabled && c.started)
                RunHook(c, "FixedUpdate", [&c] { c.FixedUpdate(); });
        });
        OnFixedUpdate.Invoke();
        // Advanced after the hooks, so FixedUpdate reads the time at which its step begins, while
        // the callbacks below read the time at which it ends.
        Time::fixedTime += Time::fixedDeltaTime;
        ++Time::fixedStepCount;
        Scheduler::Main().RunFixedStepCallbacks();
        // A hook may have set the step to zero or less; subtracting that would never bring the
        // accumulator down and the loop would not end.
        if (Time::fixedDeltaTime <= 0)
            break;
    }
    // The tolerance can let a step run slightly early and leave a tiny negative remainder, which
    // is cut to 0.
    fixedAccumulator = std::max(0.0, fixedAccumulator);
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, GameObject* parent)
{
    // A parent's scene wins over the scene being built, and that one over the active scene.
    Scene* scene = buildingScene;
    if (parent != nullptr)
        scene = parent->scene;
    if (scene == nullptr) {
        if (activeScene == nullptr) {
            // Objects made before any scene was loaded (tests, tools) live in an implicit scene.
            scenes.push_back(std::make_unique<Scene>("Untitled", nextSceneHandle++));
            activeScene = scenes.back().get();
            activeScene->state = SceneState::Loaded;
        }
        scene = activeScene;
    }
    // The vector owns the object through a pointer, so the returned reference stays valid when the
    // vector grows. The parent and children links own nothing.
    objects.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    GameObject& object = *objects.back();
    if (parent != nullptr) {
        object.parent = parent;
        parent->children.push_back(&object);
    }
    return object;
}

std::vector<GameObject*> World::Objects() const
{
    std::vector<GameObject*> out;
    out.reserve(objects.size());
    for (const auto& o : objects)
        out.push_back(o.get());
    return out;
}

// Children are included as well as roots, and so are objects already marked for destruction.
std::vector<GameObject*> World::ObjectsIn(const Scene& scene) const
{
    std::vector<GameObject*> out;
    for (const auto& o : objects)
        if (o->scene == &scene)
            out.push_back(o.get());
    return out;
}

// The oldest match wins, since new objects are appended and erasing keeps the order.
GameObject* World::Find(std::string_view name) const
{
    for (const auto& o : objects)
        if (!o->destroying && o->name == name && o->ActiveInHierarchy())
            return o.get();
    return nullptr;
}

// Marks the whole subtree at once, so Find stops returning any of it, but queues only the top,
// because DestroyNow descends by itself. A root with two children gives three marks and one queue
// entry.
void World::QueueDestroy(GameObject& object)
{
    if (object.destroying)
        return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroying = true;
        stack.insert(stack.end(), o->children.begin(), o->children.end());
    }
    destroyQueue.emplace_back(&object);
}

// The mark takes the component out of the remaining passes of this frame; OnDisable and OnDestroy
// wait until the queue is processed.
void World::QueueDestroy(Component& component)
{
    if (component.destroying)
        return;
    component.destroying = true;
    component.DropActiveTasks();
    componentDestroyQueue.emplace_back(&component);
}

// OnDisable runs only if enabledCalled is set, and OnDestroy only if the component was awoken.
// Either hook may free the component, so self is checked after each before c is used again. The
// reference is dead on return.
void World::DestroyComponentNow(Component& c)
{
    const Ref<Component> self(&c);
    c.destroying = true;
    c.DropActiveTasks();
    if (c.enabledCalled) {
        // Cleared before the call, so a hook that destroys its own component does not get
        // OnDisable twice.
        c.enabledCalled = false;
        c.OnDisable();
    }
    if (self && c.awoken)
        c.OnDestroy();
    if (!self)
        return;
    c.tasks.reset();
    c.activeTasks.reset();
    auto& list = c.owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end())
        list.erase(it); // frees the component
}

// Destroys depth first and frees the object, so a caller must not use the reference afterwards.
// Hooks below may already have freed this object, hence the check of self after every nested call.
void World::DestroyNow(GameObject& object)
{
    const Ref<GameObject> self(&object);
    object.destroying = true;
    // Children first, so a parent's OnDestroy still finds nothing half-torn below it.
    while (!object.children.empty()) {
        // The nested call removes the child from this list, which lets the loop end. Reading the
        // back anew each round also catches children that hooks add.
        GameObject* child = object.children.back();
        DestroyNow(*child);
        if (!self)
            return;
    }
    while (!object.components.empty()) {
        DestroyComponentNow(*object.components.back());
        if (!self)
            return;
    }
    if (object.parent != nullptr)
        std::erase(object.parent->children, &object);
    // Searched only now, because the hooks may have added or removed objects and moved the
    // position.
    auto it = std::find_if(objects.begin(), objects.end(), [&object](const auto& p) { return p.get() == &object; });
    if (it != objects.end())
        objects.erase(it); // frees the object
}

void World::ProcessDestroyQueue()
{
    // Hooks may queue more while a batch runs; the loop repeats until both queues are empty, so
    // such chains finish in the same frame.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        auto components = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get())
                DestroyComponentNow(*c);
        auto queued = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& ref : queued)
            if (GameObject* o = ref.Get())
                DestroyNow(*o);
    }
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, SceneBuilder builder)
{
    // Registering a name again replaces its builder but keeps its index: after A, B and A again, A
    // is still 0 and B still 1.
    if (std::find(buildOrder.begin(), buildOrder.end(), name) == buildOrder.end())
        buildOrder.push_back(name);
    builders[std::move(name)] = std::move(builder);
}

std::optional<int> World::BuildIndexOf(const std::string& name) const
{
    const auto found = std::find(buildOrder.begin(), buildOrder.end(), name);
    if (found == buildOrder.end())
        return std::nullopt;
    return static_cast<int>(found - buildOrder.begin());
}

SceneOperationPtr World::LoadScene(int buildIndex, LoadSceneMode mode)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildOrder.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it has not been registered");
        return nullptr;
    }
    return LoadScene(buildOrder[static_cast<std::size_t>(buildIndex)], mode);
}

SceneOperationPtr World::LoadScene(const std::string& name, LoadSceneMode mode)
{
    if (!builders.contains(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    // The scene exists from now on in state Loading, invisible to FindScene and SceneCount. The
    // builder runs only at the end of the frame, and loading one name twice gives two scenes with
    // different handles.
    scenes.push_back(std::make_unique<Scene>(name, nextSceneHandle++));
    auto op = std::make_shared<SceneOperation>();
    pendingScenes.push_back(PendingScene{name, mode, scenes.back().get(), op});
    return op;
}

SceneOperationPtr World::UnloadScene(const std::string& name)
{
    Scene* scene = FindScene(name);
    if (scene == nullptr)
        return nullptr;
    // Changed at once, so FindScene passes over this scene and a second request cannot queue it
    // again.
    scene->state = SceneState::Unloading;
    auto op = std::make_shared<SceneOperation>();
    pendingScenes.push_back(PendingScene{name, std::nullopt, scene, op});
    return op;
}

int World::SceneCount() const
{
    return static_cast<int>(std::count_if(scenes.begin(), scenes.end(), [](const auto& s) { return s->IsLoaded(); }));
}

Scene* World::FindScene(const std::string& name) const
{
    for (const auto& s : scenes)
        if (s->name == name && s->IsLoaded())
            return s.get();
    return nullptr;
}

void World::ProcessSceneOperations()
{
    // The batch is taken out first: loads and unloads requested by builders, hooks or Completed
    // handlers go to the next frame.
    auto pending = std::move(pendingScenes);
    pendingScenes.clear();
    for (auto& entry : pending) {
        Scene* scene = entry.scene;
        // The pointer may already dangle, so it is only compared here and not followed until it is
        // found in the list.
        const bool sceneExists =
            std::any_of(scenes.begin(), scenes.end(), [scene](const auto& s) { return s.get() == scene; });
        if (!sceneExists) {
            // A single load earlier in this batch already took the scene away.
            entry.op->done = true;
            entry.op->Completed.Invoke();
            continue;
        }
        if (!entry.loadMode) {
            // Held by reference before any goes: an object's end may take other roots with it.
            std::vector<Ref<GameObject>> doomed;
            for (GameObject* o : ObjectsIn(*scene))
                if (o->parent == nullptr)
                    doomed.emplace_back(o);
            for (auto& ref : doomed)
                if (GameObject* o = ref.Get())
                    DestroyNow(*o);
            if (activeScene == scene)
                activeScene = nullptr;
            std::erase_if(scenes, [scene](const auto& s) { return s.get() == scene; });
            // The oldest scene still loaded takes over as the active one; if there is none,
            // activeScene stays null.
            if (activeScene == nullptr)
                for (const auto& s : scenes)
                    if (s->IsLoaded()) {
                        activeScene = s.get();
                        break;
                    }
        } else {
            if (*entry.loadMode == LoadSceneMode::Single) {
                // Roots are enough, as their children go with them. Objects of the kept scene are
                // passed over.
                std::vector<Ref<GameObject>> doomed;
                for (const auto& o : objects)
                    if (o->scene != keptScene.get() && o->scene != scene && o->parent == nullptr)
                        doomed.emplace_back(o.get());
                for (auto& ref : doomed)
                    if (GameObject* o = ref.Get())
                        DestroyNow(*o);
                // Scenes still loading stay because their own entries have yet to run. If A is
                // loaded singly and B additively in one frame, B survives A's clean-up and is
                // built next.
                std::erase_if(scenes, [scene](const auto& s) {
                    return s.get() != scene && s->state != SceneState::Loading;
                });
                // Set before the builder runs, so a builder that asks for the active scene gets
                // the new one.
                activeScene = scene;
                Time::timeSinceLevelLoad = 0;
            }
            // Sends parentless objects made by the builder to this scene, even when an additive
            // load leaves another scene active.
            Scene* previousBuilding = std::exchange(buildingScene, scene);
            try {
                builders.at(entry.name)(*scene);
            } catch (const std::exception& e) {
                // What the builder made before it threw remains; the scene still becomes Loaded
                // and the operation completes, so waiting tasks go on.
                Log::Error("Scene '" + entry.name + "' failed to build: " + e.what());
            }
            buildingScene = previousBuilding;
            scene->state = SceneState::Loaded;
            if (activeScene == nullptr)
                activeScene = scene;
        }
        // Set before the event, so a handler that asks IsDone gets true.
        entry.op->done = true;
        entry.op->Completed.Invoke();
    }
}

} // namespace Engine::Core
