// The purchase manager on its own, over the scriptable store, without a server: what it knows of
// billing is its own, its replay ends with it, and a lootbox too dear only clicks.
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Billing.h"
#include "Link/ClientData.h"
#include "Match/Managers/MenuSoundManager.h"
#include "Match/ShellFixture.h"
#include "Menu/InAppPurchase/InAppPurchaseManager.h"
#include "Menu/Shop/ShopLootboxItem.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::Core::GameObject;
using Engine::Platform::FakeBilling;
using InAppPurchase::InAppPurchaseManager;

// Managers are made in the engine's world over a fake store, and the log is captured, as it is the
// only place the tests see a replay. The destructor's body runs before the members are destroyed,
// so the managers go while the store is still installed.
class PurchaseManagerTest : public Testing::ShellFixture {
protected:
    ~PurchaseManagerTest() override
    {
        Engine::Core::World::Main().Reset();
        ClientData::Clear();
    }
    static InAppPurchaseManager& Make() { return GameObject::Create("InAppPurchaseManager").AddComponent<InAppPurchaseManager>(); }
    // Counts log lines by their wording, so a change to the manager's message must be made here
    // too.
    [[nodiscard]] int Replayed() const
    {
        const auto texts = log.Texts();
        return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                              [](const std::string& t) { return t.find("Replay | a held purchase") != std::string::npos; }));
    }

    FakeBilling store;
    Engine::Platform::ScopedBilling installedStore{store};
    Engine::Core::ScopedLogCapture log;
};

TEST_F(PurchaseManagerTest, ANewManagerKnowsNothingOfBillingUntilItsStoreSaysSo)
{
    InAppPurchaseManager& first = Make();
    first.Initialize("key");
    Frame();
    EXPECT_TRUE(first.IsIAPSupported());
    // Destroyed, with a frame to finish, so that the second manager starts alone. It must answer
    // false before its own Initialize, which a flag shared between managers would not.
    GameObject::Destroy(first.gameObject());
    Frame();

    InAppPurchaseManager& second = Make();
    EXPECT_FALSE(second.IsIAPSupported()) << "an earlier manager's billing is not this one's";
    store.supported = false;
    second.Initialize("key");
    Frames(5);
    EXPECT_FALSE(second.IsIAPSupported());
}

TEST_F(PurchaseManagerTest, TheReplayEndsWithItsManager)
{
    InAppPurchaseManager& manager = Make();
    manager.Initialize("key");
    Frame();
    // The first purchase is replayed within the call, the second a second later: 4 frames of 0.3 s
    // make 1.2 s. The third is still waiting when the manager is destroyed, and 6 s more must not
    // bring it.
    manager.MyketOnQueryPurchasesSucceeded({{"a", "token-a"}, {"b", "token-b"}, {"c", "token-c"}});
    EXPECT_EQ(Replayed(), 1);
    Frames(4, 0.3);
    EXPECT_EQ(Replayed(), 2) << "the next one a second later";
    GameObject::Destroy(manager.gameObject());
    Frames(20, 0.3);
    EXPECT_EQ(Replayed(), 2);
    EXPECT_FALSE(log.Contains("token-"));
}

using ShopRowTest = PurchaseManagerTest;

TEST_F(ShopRowTest, ALootboxTooDearOnlyClicks)
{
    GameObject& object = GameObject::Create("Menu Sound Manager");
    object.SetActive(false);
    object.AddComponent<Engine::Audio::AudioSource>();
    auto clip = [](const char* name) {
        auto c = std::make_shared<Engine::Audio::AudioClip>();
        c->name = name;
        c->samples.assign(100, 0.1f);
        return c;
    };
    object.AddComponent<Managers::MenuSoundManager>(
        std::vector<Managers::MenuSoundManager::SoundTag>{{"Click", {clip("click")}, 1}, {"CoinSpend", {clip("coins")}, 1}});
    object.SetActive(true);

    Menu::Shop::ShopLootboxItem row;
    row.Initialize("lootbox", "جعبه", "", 500, "Common");
    // The price is 500: 499 is one coin short and gives a click alone, 500 is just enough and
    // gives a click and then the coins. The mixer's list keeps both presses in order.
    ClientData::Coins = 499;
    row.OnBuyClicked();
    ClientData::Coins = 500;
    row.OnBuyClicked(); // no server here: nothing leaves, but the coins sound
    std::vector<std::string> played;
    for (const auto& request : Mixer().Requests())
        played.push_back(request.clip);
    EXPECT_EQ(played, (std::vector<std::string>{"click", "click", "coins"}));
}

} // namespace
