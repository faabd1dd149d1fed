#pragma once
// The frame loop and the scenes.
//
// One World runs on the main thread. Each Step is one frame, in this order:
//   1. frame clock advanced from Clock::Current()
//   2. wall-clock timers due (awaited delays)
//   3. Start of components that have not started
//   4. Update; then the fixed-step phase: as many steps of Time::fixedDeltaTime as the frame's
//      scaled time holds (with the remainder carried to the next frame), each running the
//      components' FixedUpdate, then OnFixedUpdate (the physics steps there), then the awaited
//      next-fixed-step waits (NextFixedUpdate); then OnUpdate (tweens), then awaited next-frame
//      and until-condition waits (the components' delayed actions among them)
//   5. LateUpdate
//   6. OnDraw (the renderer and UI hook in here), then awaited end-of-frame waits and OnEndOfFrame
//   7. destruction of objects destroyed this frame, then pending scene loads and unloads
//
// A Start, Update or LateUpdate that throws is logged with the component's name (object and
// type) and the frame goes on with the next component; the component stays and runs again in the
// next frame (a failed Start is not retried).
//
// Scenes are builder functions registered by name. A single load replaces every object except the
// kept ones (DontDestroyOnLoad); an additive load builds on top. Loads and unloads complete at the
// end of the frame that asked for them; SceneCount leaves out scenes still loading or unloading.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Core {

enum class LoadSceneMode { Single, Additive };
enum class SceneState { Loading, Loaded, Unloading };

class Scene {
public:
    Scene(std::string name, int handle) : name(std::move(name)), handle(handle) {}
    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] int Handle() const { return handle; }
    [[nodiscard]] SceneState State() const { return state; }
    [[nodiscard]] bool IsLoaded() const { return state == SceneState::Loaded; }

private:
    friend class World;
    std::string name;
    int handle;
    SceneState state = SceneState::Loading;
};

// Completion of a scene load or unload.
class SceneOperation {
public:
    [[nodiscard]] bool IsDone() const { return done; }
    Event<> Completed;
    // Awaitable form, for tasks: completes in the frame the operation completes.
    [[nodiscard]] static Task<void> Await(std::shared_ptr<SceneOperation> operation);

private:
    friend class World;
    bool done = false;
};
using SceneOperationPtr = std::shared_ptr<SceneOperation>;

class World {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] static World& Main();
    // Destroys every object and scene and forgets registrations; for tests and restarts of the app.
    void Reset();

    void Step();

    // Scenes. Each name takes the next build index when it is first registered: the first
    // registered scene, the start-up scene, is build index 0.
    void RegisterScene(std::string name, SceneBuilder builder);
    [[nodiscard]] std::optional<int> BuildIndexOf(const std::string& name) const;
    SceneOperationPtr LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    [[nodiscard]] bool HasScene(const std::string& name) const { return builders.contains(name); }
    SceneOperationPtr LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Gives null when no loaded scene has that name.
    SceneOperationPtr UnloadScene(const std::string& name);
    [[nodiscard]] int SceneCount() const;
    [[nodiscard]] Scene* ActiveScene() const { return activeScene; }
    [[nodiscard]] Scene* FindScene(const std::string& name) const;
    [[nodiscard]] Scene& KeptScene() const { return *keptScene; }

    // Objects.
    [[nodiscard]] std::vector<GameObject*> Objects() const;
    [[nodiscard]] std::vector<GameObject*> ObjectsIn(const Scene& scene) const;
    [[nodiscard]] GameObject* Find(std::string_view name) const;
    [[nodiscard]] std::size_t ObjectCount() const { return objects.size(); }

    Event<> OnDraw;
    Event<> OnEndOfFrame;
    // For engine services that live as long as the process (tweens, physics): raised every frame
    // after the components' Update, and at the end of Reset so they drop their state. Reset
    // keeps the subscribers of these two.
    Event<> OnUpdate;
    Event<> OnReset;
    // Raised once per fixed step after the components' FixedUpdate; kept across Reset like the two
    // above.
    Event<> OnFixedUpdate;

private:
    friend class GameObject;
    friend class Component;

    GameObject& CreateObject(std::string name, GameObject* parent);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ProcessDestroyQueue();
    void ProcessSceneOperations();
    void RunFixedSteps();
    void BuildScene(const std::string& name, LoadSceneMode mode, const SceneOperationPtr& op);
    template <class Fn>
    void ForEachLiveComponent(Fn&& fn);

    struct PendingScene {
        std::string name;
        std::optional<LoadSceneMode> loadMode; // empty: an unload
        Scene* scene = nullptr;
        SceneOperationPtr op;
    };

    std::map<std::string, SceneBuilder> builders;
    std::vector<std::string> buildOrder;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> keptScene;
    Scene* activeScene = nullptr;
    Scene* buildingScene = nullptr;
    int nextSceneHandle = 1;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    std::vector<PendingScene> pendingScenes;
    std::optional<double> lastSteady;
    double fixedAccumulator = 0;
};

} // namespace Engine::Core
