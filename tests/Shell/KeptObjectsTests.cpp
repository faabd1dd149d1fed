// The kept objects: the registry with its queue and Clear, second instances, and the waiter's
// deferred work.

#include "Support/LiveRef.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Services/Managers/DDOLManager.h"
#include "Shell/Misc/EventSystemDDOL.h"
#include "Services/WaiterService.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine::Core;
using Managers::DDOLManager;

namespace {

// A service that records itself, as every kept service does when it is created.
class KeptService final : public Component {
public:
    static inline std::vector<std::string> destroyed;

protected:
    void Awake() override { DDOLManager::Add(*this); }
    void OnDestroy() override { destroyed.push_back(gameObject().Name()); }
};

// Stands in for the menu controller: the live one while its scene is loaded.
class FakeMenu final : public Component {
public:
    static inline Ref<FakeMenu> Instance;

protected:
    void Awake() override { Instance = this; }
};

class KeptObjectsTests : public Testing::EngineFixture {
protected:
    KeptObjectsTests()
    {
        KeptService::destroyed.clear();
        WaiterService::SetMenuQuery([] { return FakeMenu::Instance.Alive(); });
        auto& world = World::Main();
        // The start-up scene: a service made before the registry, the registry, the event system.
        world.RegisterScene("Connection", [](Scene&) {
            GameObject::Create("Early").AddComponent<KeptService>();
            GameObject::Create("DDOLManager").AddComponent<DDOLManager>();
            GameObject::Create("EventSystem").AddComponent<Misc::EventSystemDDOL>();
            GameObject::Create("Connection view");
        });
        world.RegisterScene("Menu", [](Scene&) { GameObject::Create("MenuManager").AddComponent<FakeMenu>(); });
        world.RegisterScene("Other", [](Scene&) {});
    }
    ~KeptObjectsTests() override { WaiterService::SetMenuQuery({}); }

    void Load(const std::string& scene)
    {
        World::Main().LoadScene(scene);
        Frame(); // the load completes at the end of this frame
    }
    static int Count(std::string_view name)
    {
        int n = 0;
        for (GameObject* o : World::Main().Objects())
            if (o->Name() == name)
                ++n;
        return n;
    }
};

TEST_F(KeptObjectsTests, AServiceMadeBeforeTheRegistryIsKeptThroughTheQueueAndCleared)
{
    Load("Connection");
    Frame(); // the registry's first frame drains the queue
    EXPECT_EQ(DDOLManager::QueuedCount(), 0U);
    ASSERT_TRUE(DDOLManager::Instance);
    EXPECT_EQ(Testing::Live(DDOLManager::Instance).KeptObjects().size(), 2U); // Early, EventSystem

    Load("Other");
    Load("Menu");
    EXPECT_EQ(Count("Early"), 1);
    EXPECT_EQ(Count("EventSystem"), 1);
    EXPECT_EQ(Count("DDOLManager"), 1);
    EXPECT_EQ(Count("Connection view"), 0);

    DDOLManager::Clear();
    EXPECT_EQ(Count("Early"), 1) << "destruction waits for the end of the frame";
    Frame();
    EXPECT_EQ(KeptService::destroyed, std::vector<std::string>{"Early"});
    EXPECT_EQ(Count("Early") + Count("EventSystem") + Count("DDOLManager"), 0);
    EXPECT_FALSE(DDOLManager::Instance);
    EXPECT_FALSE(Misc::EventSystemDDOL::Instance.Get());
}

TEST_F(KeptObjectsTests, AfterClearAndReloadExactlyOneOfEachServiceLives)
{
    Load("Connection");
    Frame();
    static_cast<void>(WaiterService::Instance());
    // The restart: Clear, then the start-up scene again, both in the same frame.
    for (int restart = 0; restart < 2; ++restart) {
        DDOLManager::Clear();
        Load("Connection");
        Frame();
    }
    EXPECT_EQ(Count("Early"), 1);
    EXPECT_EQ(Count("DDOLManager"), 1);
    EXPECT_EQ(Count("EventSystem"), 1);
    EXPECT_EQ(Count("[ WaiterService ]"), 0) << "the waiter comes back on its next use only";
    EXPECT_EQ(Testing::Live(DDOLManager::Instance).KeptObjects().size(), 2U);

    Load("Other");
    EXPECT_EQ(Count("Early"), 1);
    EXPECT_EQ(Count("EventSystem"), 1);
}

TEST_F(KeptObjectsTests, ASecondRegistryOrEventSystemDestroysItsOwnObject)
{
    Load("Connection");
    Frame();
    DDOLManager* first = DDOLManager::Instance.Get();
    Misc::EventSystemDDOL* firstEvents = Misc::EventSystemDDOL::Instance.Get();
    // A second start-up scene on top: its registry and event system must not take over.
    World::Main().LoadScene("Connection", LoadSceneMode::Additive);
    Frames(2);
    EXPECT_EQ(DDOLManager::Instance.Get(), first);
    EXPECT_EQ(Misc::EventSystemDDOL::Instance.Get(), firstEvents);
    EXPECT_EQ(Count("DDOLManager"), 1);
    EXPECT_EQ(Count("EventSystem"), 1);
    // Its service was recorded by the live registry (no duplicate check: a service's own rule).
    EXPECT_EQ(Count("Early"), 2);
    EXPECT_EQ(Testing::Live(DDOLManager::Instance).KeptObjects().size(), 3U);
}

TEST_F(KeptObjectsTests, AnObjectAddedAfterClearIsNotKeptByTheDoomedRegistry)
{
    Load("Connection");
    Frame();
    DDOLManager::Clear();
    GameObject& late = GameObject::Create("Late");
    const Ref<GameObject> lateRef(&late);
    DDOLManager::Add(late);
    EXPECT_EQ(DDOLManager::QueuedCount(), 1U);
    // Kept by the dying registry, it would outlive every restart unrecorded; queued, it goes
    // with the scene it was made in.
    Load("Connection");
    Frame();
    EXPECT_FALSE(lateRef);
    EXPECT_EQ(DDOLManager::QueuedCount(), 0U);
    EXPECT_EQ(Testing::Live(DDOLManager::Instance).KeptObjects().size(), 2U);
}

TEST_F(KeptObjectsTests, TheWaiterIsKeptOnlyWhileARegistryLives)
{
    WaiterService& unkept = WaiterService::Instance();
    EXPECT_EQ(&WaiterService::Instance(), &unkept);
    EXPECT_EQ(unkept.gameObject().Name(), "[ WaiterService ]");
    Load("Connection"); // the waiter belonged to the scene before
    EXPECT_EQ(Count("[ WaiterService ]"), 0);

    Frame();
    WaiterService& kept = WaiterService::Instance();
    Load("Menu");
    EXPECT_EQ(&WaiterService::Instance(), &kept);
    EXPECT_EQ(Count("[ WaiterService ]"), 1);
}

TEST_F(KeptObjectsTests, InvokeInMenuRunsOnceTheMenuExists)
{
    Load("Connection");
    Frame();
    int calls = 0;
    WaiterService::InvokeInMenu([&] { ++calls; });
    Frames(3);
    EXPECT_EQ(calls, 0);

    World::Main().LoadScene("Menu");
    Frame(); // the menu is built at the end of this frame
    EXPECT_EQ(calls, 0);
    Frame(); // its first frame
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 1);

    WaiterService::InvokeInMenu([&] { calls += 10; });
    EXPECT_EQ(calls, 11) << "with the menu alive the action runs inside the call";
}

TEST_F(KeptObjectsTests, ARestartDropsTheWaitingActions)
{
    Load("Connection");
    Frame();
    int calls = 0;
    WaiterService::InvokeInMenu([&] { ++calls; });
    DDOLManager::Clear();
    Load("Connection");
    Load("Menu");
    Frames(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(KeptObjectsTests, DestroyAfterWaitsWallClockSecondsAndSkipsWhatIsGone)
{
    Load("Connection");
    Frame();
    GameObject& item = GameObject::Create("Item");
    GameObject& gone = GameObject::Create("Gone");
    const Ref<GameObject> itemRef(&item);
    WaiterService::DestroyAfter(item, 2.0F);
    WaiterService::DestroyAfter(gone, 1.0F);
    GameObject::Destroy(gone);
    Time::timeScale = 0; // wall clock: the time scale does not hold it
    Frame(1.0);
    Frame(0.9);
    EXPECT_TRUE(itemRef);
    Frame(0.2);
    Frame();
    EXPECT_FALSE(itemRef);

    // The wait is the waiter's: a waiter gone in the middle of it (a restart) drops it.
    GameObject& spared = GameObject::Create("Spared");
    const Ref<GameObject> sparedRef(&spared);
    WaiterService::DestroyAfter(spared, 1.0F);
    GameObject::Destroy(WaiterService::Instance().gameObject());
    Frame(0.5);
    Frame(1.0);
    EXPECT_TRUE(sparedRef);
    EXPECT_EQ(Engine::Core::Scheduler::Main().PendingTimers(), 0U);
}

} // namespace
