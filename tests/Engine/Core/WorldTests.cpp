/*
 * Follows the World through whole frames: the order of component hooks, failing hooks, deferred
 * destruction, scene loads and unloads, tasks bound to a component, and the frame clock. Probe and
 * Faulty write each hook call to one shared log, which the tests compare with the exact sequence
 * they expect. Much of what a test asks for, such as destroying an object or loading a scene, is
 * complete only after a later Frame call. So several tests check the state both before and after
 * that call.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine::Core;

namespace {

// The hooks of all components share this log, so it also shows the order between objects. It is
// global and outlives a test, hence the clear in the fixture's constructor.
std::vector<std::string> hookLog;

class Probe : public Component {
public:
    explicit Probe(std::string label) : label(std::move(label)) {}
    // Awake points this at the newest Probe and no hook resets it. It reads as empty later only
    // because a Ref notices that its target is gone.
    static inline Ref<Probe> Instance;

protected:
    void Awake() override
    {
        Instance = this;
        hookLog.push_back(label + ":Awake");
    }
    void OnEnable() override { hookLog.push_back(label + ":OnEnable"); }
    void Start() override { hookLog.push_back(label + ":Start"); }
    void Update() override { hookLog.push_back(label + ":Update"); }
    void LateUpdate() override { hookLog.push_back(label + ":LateUpdate"); }
    void OnDisable() override { hookLog.push_back(label + ":OnDisable"); }
    void OnDestroy() override { hookLog.push_back(label + ":OnDestroy"); }

private:
    std::string label;
};

// Throws from the hook it is told to, every time that hook runs.
class Faulty : public Component {
public:
    explicit Faulty(std::string failingHook) : failingHook(std::move(failingHook)) {}

protected:
    void Start() override { Run("Start"); }
    void Update() override { Run("Update"); }
    void LateUpdate() override { Run("LateUpdate"); }

private:
    void Run(const std::string& hook)
    {
        // The entry is written before the throw, so a hook that fails still shows up as having
        // run.
        hookLog.push_back("faulty:" + hook);
        if (hook == failingHook)
            throw std::runtime_error("the turret jammed");
    }
    std::string failingHook;
};

class WorldTests : public Testing::EngineFixture {
protected:
    WorldTests() { hookLog.clear(); }
};

TEST_F(WorldTests, HooksRunInFrameOrder)
{
    auto& object = GameObject::Create("a");
    object.AddComponent<Probe>("p");
    // Awake and OnEnable run inside AddComponent, while Start waits for the next frame.
    EXPECT_EQ(hookLog, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(hookLog, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate",
                                                 "p:Update", "p:LateUpdate"}));
    hookLog.clear();
    object.SetActive(false);
    Frame();
    object.SetActive(true);
    // The frame between the two calls adds nothing, as an inactive object gets no Update or
    // LateUpdate. Switching it back on runs OnEnable but not Awake.
    EXPECT_EQ(hookLog, (std::vector<std::string>{"p:OnDisable", "p:OnEnable"}));
}

TEST_F(WorldTests, AHookThatThrowsIsLoggedWithItsObjectAndTheFrameGoesOn)
{
    // Whichever hook fails, both components run every hook of both frames.
    const std::vector<std::string> twoFrames = {"faulty:Start",      "p:Start",       "faulty:Update", "p:Update",
                                                "faulty:LateUpdate", "p:LateUpdate",  "faulty:Update", "p:Update",
                                                "faulty:LateUpdate", "p:LateUpdate"};
    for (const std::string hook : {"Start", "Update", "LateUpdate"}) {
        SCOPED_TRACE(hook);
        // Each pass needs an empty world, or the components of the pass before would go on writing
        // to the log.
        World::Main().Reset();
        // The faulty object is created first, so its hook comes before the Probe's in each phase
        // and a throw that escaped would cut the Probe off.
        GameObject::Create("Broken Tank").AddComponent<Faulty>(hook);
        GameObject::Create("Next").AddComponent<Probe>("p");
        ScopedLogCapture log;
        // Clearing after the components are added removes the Probe's Awake and OnEnable entries,
        // which the expected list leaves out.
        hookLog.clear();
        int frameEnds = 0;
        auto ended = World::Main().OnEndOfFrame.Subscribe([&] { ++frameEnds; });
        Frame();
        Frame();
        EXPECT_EQ(hookLog, twoFrames);
        EXPECT_EQ(frameEnds, 2) << "each frame ran to its end";
        int failures = 0;
        for (const auto& entry : log.Entries())
            if (entry.Level == LogLevel::Error && entry.Text.starts_with("Broken Tank (") &&
                entry.Text.ends_with(") | " + hook + " failed | the turret jammed"))
                ++failures;
        // Start runs once and is not tried again after a throw, so two frames give one failure.
        // Update and LateUpdate fail in both frames and give two.
        EXPECT_EQ(failures, hook == "Start" ? 1 : 2) << ::testing::PrintToString(log.Texts());
    }
}

TEST_F(WorldTests, DestroyTakesEffectAtEndOfFrameAndClearsInstance)
{
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent);
    child.AddComponent<Probe>("c");
    Ref<GameObject> childRef(child);
    ASSERT_TRUE(Probe::Instance);
    // Only the parent is named, and the child with its component must go along with it.
    GameObject::Destroy(parent);
    EXPECT_TRUE(childRef); // still there until the frame ends
    Frame();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(Probe::Instance);
    EXPECT_EQ(hookLog.back(), "c:OnDestroy");
    EXPECT_EQ(World::Main().ObjectCount(), 0u);
}

TEST_F(WorldTests, SingleLoadKeepsKeptObjectsAndDestroysTheRestAtEndOfFrame)
{
    auto& world = World::Main();
    world.RegisterScene("Menu", [](Scene&) { GameObject::Create("menu-root"); });
    world.RegisterScene("Game", [](Scene&) { GameObject::Create("game-root"); });
    world.LoadScene("Menu");
    Frame();
    auto& kept = GameObject::Create("kept");
    GameObject::DontDestroyOnLoad(kept);
    // A Ref, unlike the plain pointer from Find, can still be asked after the object has been
    // destroyed.
    Ref<GameObject> menuRoot(world.Find("menu-root"));
    ASSERT_TRUE(menuRoot);

    auto op = world.LoadScene("Game", LoadSceneMode::Single);
    EXPECT_EQ(world.SceneCount(), 1); // the loading scene is not counted yet
    EXPECT_TRUE(menuRoot);
    Frame();
    EXPECT_TRUE(op->IsDone());
    // The old scene's object lives until the frame in which the new scene takes over, so code
    // running before that frame may still use it.
    EXPECT_FALSE(menuRoot);
    EXPECT_NE(world.Find("kept"), nullptr);
    EXPECT_NE(world.Find("game-root"), nullptr);
    EXPECT_EQ(world.SceneCount(), 1);

    world.LoadScene("Menu", LoadSceneMode::Additive);
    Frame();
    EXPECT_EQ(world.SceneCount(), 2);
    auto unload = world.UnloadScene("Menu");
    ASSERT_TRUE(unload);
    EXPECT_EQ(world.SceneCount(), 1); // unloading scenes are not counted
    Frame();
    EXPECT_EQ(world.Find("menu-root"), nullptr);
    EXPECT_NE(world.Find("game-root"), nullptr);
}

// An unloaded scene takes its objects with their children, every one once, and its awaited
// unload completes; the scenes' build indices follow their first registration.
TEST_F(WorldTests, AnUnloadedSceneTakesItsObjectsWithTheirChildren)
{
    auto& world = World::Main();
    world.RegisterScene("Start", [](Scene&) {});
    world.RegisterScene("Board", [](Scene&) {
        auto& board = GameObject::Create("board");
        auto& tile = GameObject::Create("tile", &board);
        GameObject::Create("marker", &tile);
        GameObject::Create("light");
    });
    // Registering a name again keeps its place, so "Start" stays at index 0 and "Board" at 1. The
    // loads by number below depend on this.
    world.RegisterScene("Start", [](Scene&) {});
    EXPECT_EQ(world.BuildIndexOf("Start"), 0);
    EXPECT_EQ(world.BuildIndexOf("Board"), 1);
    EXPECT_EQ(world.BuildIndexOf("Menu"), std::nullopt);

    world.LoadScene(0);
    // Both loads are requested before any frame runs, and one frame completes them in order.
    world.LoadScene(1, LoadSceneMode::Additive);
    Frame();
    ASSERT_NE(world.Find("marker"), nullptr);
    bool unloaded = false;
    // The coroutine reaches its captures through the lambda object, so that object must live as
    // long as the coroutine. The scope is declared after it and is therefore destroyed first.
    // Calling a temporary lambda here would leave the captures dangling.
    auto awaitUnload = [&]() -> Task<void> {
        co_await SceneOperation::Await(world.UnloadScene("Board"));
        unloaded = true;
    };
    TaskScope scope("test");
    scope.Spawn(awaitUnload());
    Frames(2);
    EXPECT_TRUE(unloaded);
    for (const char* name : {"board", "tile", "marker", "light"})
        EXPECT_EQ(world.Find(name), nullptr) << name;
    EXPECT_NE(world.FindScene("Start"), nullptr);
}

Task<void> CountFrames(int& runs)
{
    // The loop has no end of its own, so a count that stops rising means the scope holding the
    // task dropped it.
    for (;;) {
        co_await NextFrame();
        ++runs;
    }
}

TEST_F(WorldTests, ActiveTasksStopWhenObjectDeactivatedOrDestroyedOwnedTasksOnlyWhenDestroyed)
{
    auto& object = GameObject::Create("a");
    auto& probe = object.AddComponent<Probe>("p");
    int activeRuns = 0;
    int ownedRuns = 0;
    ASSERT_NE(probe.ActiveTasks(), nullptr);
    probe.ActiveTasks()->Spawn(CountFrames(activeRuns));
    // Both counters start together. Tasks keeps its coroutine through a deactivation, while
    // ActiveTasks loses its own.
    probe.Tasks().Spawn(CountFrames(ownedRuns));
    Frame();
    EXPECT_EQ(activeRuns, 1);
    object.SetActive(false);
    Frame();
    object.SetActive(true);
    Frame();
    EXPECT_EQ(activeRuns, 1) << "reactivation does not bring a dropped task back";
    // The owned task ran in all three frames, including the one in which the object was inactive.
    EXPECT_EQ(ownedRuns, 3);
    EXPECT_EQ(probe.ActiveTasks()->Count(), 0u);

    object.SetActive(false);
    EXPECT_EQ(probe.ActiveTasks(), nullptr); // inactive owner: nothing can start
    object.SetActive(true);
    // No frame runs between this spawn and the Destroy below, so the new task never gets past its
    // first wait and activeRuns stays at 1.
    probe.ActiveTasks()->Spawn(CountFrames(activeRuns));
    GameObject::Destroy(probe);
    EXPECT_EQ(probe.ActiveTasks(), nullptr);
    Frames(3);
    EXPECT_EQ(activeRuns, 1) << "a destroyed component's active tasks end at once, not at the end of the frame";
    EXPECT_EQ(ownedRuns, 4) << "its owned tasks ran in the frame that freed it, and never again";
}

TEST_F(WorldTests, FrameClockScalesDeltaButNotUnscaledTime)
{
    Frame(0.1);
    Time::timeScale = 0.5f;
    Frame(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    // The first frame has no earlier one to measure from and adds nothing, so two frames of 0.1 s
    // give 0.1 s. The scale of 0.5 halves deltaTime to 0.05 but leaves this value alone.
    EXPECT_NEAR(Time::unscaledTime, 0.1, 1e-9); // first frame measures from itself
    EXPECT_EQ(Time::frameCount, 2);
}

} // namespace
