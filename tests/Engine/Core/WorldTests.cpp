#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Support/EngineFixture.h"

#include <string>
#include <vector>

using namespace Engine::Core;

namespace {

std::vector<std::string> hookLog;

class Probe : public Component {
public:
    explicit Probe(std::string label) : label(std::move(label)) {}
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

class WorldTests : public Testing::EngineFixture {
protected:
    WorldTests() { hookLog.clear(); }
};

TEST_F(WorldTests, HooksRunInFrameOrder)
{
    auto& object = GameObject::Create("a");
    object.AddComponent<Probe>("p");
    EXPECT_EQ(hookLog, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(hookLog, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate",
                                                 "p:Update", "p:LateUpdate"}));
    hookLog.clear();
    object.SetActive(false);
    Frame();
    object.SetActive(true);
    EXPECT_EQ(hookLog, (std::vector<std::string>{"p:OnDisable", "p:OnEnable"}));
}

TEST_F(WorldTests, DestroyTakesEffectAtEndOfFrameAndClearsInstance)
{
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent);
    child.AddComponent<Probe>("c");
    Ref<GameObject> childRef(child);
    ASSERT_TRUE(Probe::Instance);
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
    Ref<GameObject> menuRoot(world.Find("menu-root"));
    ASSERT_TRUE(menuRoot);

    auto op = world.LoadScene("Game", LoadSceneMode::Single);
    EXPECT_EQ(world.SceneCount(), 1); // the loading scene is not counted yet
    EXPECT_TRUE(menuRoot);
    Frame();
    EXPECT_TRUE(op->IsDone());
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

TEST_F(WorldTests, RoutinesStopWhenObjectDeactivatedOrDestroyed)
{
    auto& object = GameObject::Create("a");
    auto& probe = object.AddComponent<Probe>("p");
    int runs = 0;
    auto handle = probe.StartRoutine([&] {
        ++runs;
        return false;
    });
    Frame();
    EXPECT_EQ(runs, 1);
    object.SetActive(false);
    Frame();
    object.SetActive(true);
    Frame();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(handle.IsRunning());

    object.SetActive(false);
    EXPECT_FALSE(probe.StartRoutine([] { return true; }).Valid()); // inactive owner: nothing scheduled
}

TEST_F(WorldTests, FrameClockScalesDeltaButNotUnscaledTime)
{
    Frame(0.1);
    Time::timeScale = 0.5f;
    Frame(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    EXPECT_NEAR(Time::unscaledTime, 0.1, 1e-9); // first frame measures from itself
    EXPECT_EQ(Time::frameCount, 2);
}

} // namespace
