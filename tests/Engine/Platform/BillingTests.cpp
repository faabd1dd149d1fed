// The store stand-ins: the desktop has no billing; the fake sells by its script and keeps what it
// sold until it is consumed. Results come from the next frame's pass, never inside the call.
#include "Engine/Platform/Billing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Core::Scheduler;
using Engine::Platform::DesktopBilling;
using Engine::Platform::FakeBilling;
using Engine::Platform::StorePurchase;

// Everything a store raised, in order, as one line each.
struct Heard {
    // The handlers hold this object's address, so it must stay where it was built. Tests declare
    // it after the store, so it goes first.
    explicit Heard(Engine::Platform::Billing& store)
    {
        subscriptions += store.BillingSupported.Subscribe([this] { lines.push_back("supported"); });
        subscriptions += store.PurchaseSucceeded.Subscribe(
            [this](const StorePurchase& p) { lines.push_back("bought " + p.ProductId + " " + p.PurchaseToken); });
        subscriptions += store.PurchaseFailed.Subscribe([this](const std::string& text) { lines.push_back("failed " + text); });
        subscriptions += store.QueryPurchasesSucceeded.Subscribe([this](const std::vector<StorePurchase>& held) {
            lines.push_back("held " + std::to_string(held.size()));
        });
        subscriptions += store.QueryPurchasesFailed.Subscribe([this](const std::string& text) { lines.push_back("query failed " + text); });
    }
    std::vector<std::string> lines;
    // Declared after the lines, so it is destroyed before them and no handler is left that could
    // write to a dead list.
    Engine::Core::SubscriptionSet subscriptions;
};

class BillingTest : public ::testing::Test {
protected:
    // The scheduler is shared by the whole process; a callback left waiting would run in the next
    // test.
    ~BillingTest() override { Scheduler::Main().Reset(); }
    static void NextFrame() { Scheduler::Main().RunFrameCallbacks(); }
};

TEST_F(BillingTest, TheDesktopHasNoStore)
{
    DesktopBilling store;
    Heard heard(store);
    const auto started = store.Initialize("key");
    EXPECT_FALSE(started);
    // The result tests as false and carries the reason with it.
    EXPECT_EQ(started.Failure, DesktopBilling::UnsupportedText);
    store.Purchase("coins.500");
    store.QueryPurchases();
    EXPECT_TRUE(heard.lines.empty()) << "nothing is raised inside the call";
    NextFrame();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{std::string("failed ") + DesktopBilling::UnsupportedText,
                                                    std::string("query failed ") + DesktopBilling::UnsupportedText}));
    // Asking twice must give the same store, or subscriptions made on one would miss results
    // raised by the other.
    EXPECT_EQ(&Engine::Platform::Billing::Current(), &Engine::Platform::Billing::Current());
    EXPECT_FALSE(Engine::Platform::Billing::Current().Initialize("key")) << "the fallback is the desktop's";
}

TEST_F(BillingTest, TheFakeSellsByItsScriptAndKeepsWhatItSoldUntilConsumed)
{
    FakeBilling store;
    Heard heard(store);
    // One outcome is used up per purchase, in order.
    store.outcomes = {FakeBilling::Outcome::Succeed, FakeBilling::Outcome::Fail, FakeBilling::Outcome::Hold};
    ASSERT_TRUE(store.Initialize("market-key"));
    NextFrame();
    store.Purchase("a");
    store.Purchase("b");
    store.Purchase("c");
    store.Purchase("d"); // the script is spent: it succeeds
    NextFrame();
    // The failed purchase of b takes no token, so c gets number 2 and d number 3. The held c
    // raises nothing, which is why token 2 is not heard.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"supported", "bought a fake-purchase-token-1", "failed purchase cancelled",
                                                    "bought d fake-purchase-token-3"}));
    EXPECT_EQ(store.unconsumed, (std::vector<StorePurchase>{{"a", "fake-purchase-token-1"},
                                                           {"c", "fake-purchase-token-2"},
                                                           {"d", "fake-purchase-token-3"}}))
        << "the held purchase is sold though the app never heard";

    store.Consume("fake-purchase-token-1");
    // Only the first of the two queries fails. The second finds c and d, since a was consumed:
    // "held 2".
    store.failingQueries = 1;
    store.QueryPurchases();
    store.QueryPurchases();
    NextFrame();
    EXPECT_EQ(heard.lines.at(4), "query failed the store did not answer");
    EXPECT_EQ(heard.lines.at(5), "held 2");
    EXPECT_EQ(store.initializedWith, std::vector<std::string>{"market-key"});
    // The failed query counts as well.
    EXPECT_EQ(store.queries, 2);
}

TEST_F(BillingTest, AStoreThatGoesTakesItsWaitingResultsWithIt)
{
    // On the heap, so the test can end the store's life while a result still waits.
    auto store = std::make_unique<FakeBilling>();
    store->supported = false;
    EXPECT_FALSE(store->Initialize("key"));
    store->Purchase("a");
    // Just the purchase's failure waits: the refused Initialize queued nothing.
    ASSERT_EQ(Scheduler::Main().PendingFrameCallbacks(), 1u);
    store.reset();
    EXPECT_EQ(Scheduler::Main().PendingFrameCallbacks(), 0u);
    // Runs the pass once more, where a callback left behind would reach into the destroyed store.
    NextFrame();
}

} // namespace
