#pragma once
// An app store's in-app billing: brought up with the store's public key, it sells products by id,
// keeps every purchase it has sold until the app consumes it, and answers through five events.
//
// Two backends: DesktopBilling, the fallback, stands for a platform without a store: it reports
// billing as unsupported, so nothing can be bought. FakeBilling is a scriptable store for tests
// and headless runs: each purchase succeeds, fails, or completes in the store without the app
// hearing of it (held), as the script says; held and unconsumed purchases come back from a query,
// as a store gives them back at the app's next start. Code reaches the installed one through
// Billing::Current().
//
// Points of attention:
// - Results arrive on the main thread from a later frame, never inside the call that asked for
//   them: a handler may start the next request at once.
// - A purchase token is the store's proof of a purchase and a secret: it goes to the game server
//   for verification and nowhere else, never into a log line.
// - A purchase stays in the store until Consume: an app consumes a purchase only once its game
//   server has credited it, so a lost verification is offered again by the next query.

#include "Engine/Core/Event.h"
#include "Engine/Core/Installed.h"
#include "Engine/Core/Scheduler.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Engine::Platform {

struct StorePurchase {
    std::string ProductId;
    std::string PurchaseToken;
    friend bool operator==(const StorePurchase&, const StorePurchase&) = default;
};

struct BillingStart {
    bool Ok = true;
    std::string Failure; // fit for a log line
    explicit operator bool() const { return Ok; }
};

class DesktopBilling;

class Billing : public Engine::Core::Installed<Billing, DesktopBilling> {
public:
    virtual ~Billing() = default;

    // Connects to the store. A failure means billing is unavailable; on success the store later
    // raises BillingSupported.
    virtual BillingStart Initialize(const std::string& publicKey) = 0;
    // Opens the store's purchase of one product; the result comes as PurchaseSucceeded or
    // PurchaseFailed.
    virtual void Purchase(const std::string& productId) = 0;
    // Asks for the purchases the store holds unconsumed.
    virtual void QueryPurchases() = 0;
    // Lets go of a purchase: the store forgets it.
    virtual void Consume(const std::string& purchaseToken) = 0;

    Engine::Core::Event<> BillingSupported;
    Engine::Core::Event<const StorePurchase&> PurchaseSucceeded;
    Engine::Core::Event<const std::string&> PurchaseFailed;
    Engine::Core::Event<const std::vector<StorePurchase>&> QueryPurchasesSucceeded;
    Engine::Core::Event<const std::string&> QueryPurchasesFailed;
};

using ScopedBilling = Engine::Core::ScopedInstall<Billing>;

// Raises a store's result from the next frame; what is still waiting when the store goes is
// dropped.
class BillingDeliveries {
public:
    BillingDeliveries() = default;
    ~BillingDeliveries();
    BillingDeliveries(const BillingDeliveries&) = delete;
    BillingDeliveries& operator=(const BillingDeliveries&) = delete;
    void Later(std::function<void()> raise);

private:
    std::vector<Engine::Core::Scheduler::Id> pending;
};

// No store on this platform: initialising fails, so the app's purchases only tell the user.
class DesktopBilling final : public Billing {
public:
    static constexpr const char* UnsupportedText = "in-app billing is not available on this platform";

    BillingStart Initialize(const std::string& publicKey) override;
    void Purchase(const std::string& productId) override;
    void QueryPurchases() override;
    void Consume(const std::string&) override {}

private:
    BillingDeliveries deliveries;
};

class FakeBilling final : public Billing {
public:
    enum class Outcome { Succeed, Fail, Hold };

    // The script. Initialize works and billing is reported supported while `supported` holds.
    bool supported = true;
    // The outcome of each next purchase in turn; Succeed once the list is spent.
    std::deque<Outcome> outcomes;
    // The failure text of a purchase that fails.
    std::string failureText = "purchase cancelled";
    // This many next queries fail.
    int failingQueries = 0;

    // What the store holds unconsumed, oldest first (a test may put purchases here, as a store
    // holds them from an earlier run).
    std::vector<StorePurchase> unconsumed;
    // What was asked of it.
    std::vector<std::string> initializedWith;
    std::vector<std::string> purchasesAsked;
    std::vector<std::string> consumed;
    int queries = 0;

    BillingStart Initialize(const std::string& publicKey) override;
    void Purchase(const std::string& productId) override;
    void QueryPurchases() override;
    void Consume(const std::string& purchaseToken) override;

private:
    int sold = 0;
    BillingDeliveries deliveries;
};

} // namespace Engine::Platform
