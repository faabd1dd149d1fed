/*
 * Delivers store results a frame after they were asked for. Both backends hand their event calls
 * to BillingDeliveries, which schedules them and cancels those still waiting when the store is
 * destroyed. The fake store also records requests and keeps sold purchases until they are
 * consumed.
 */
#include "Engine/Platform/Billing.h"

#include <algorithm>
#include <memory>

namespace Engine::Platform {

BillingDeliveries::~BillingDeliveries()
{
    for (const auto id : pending)
        Engine::Core::Scheduler::Main().Cancel(id);
}

void BillingDeliveries::Later(std::function<void()> raise)
{
    // The callback needs its own id, which is known only once NextFrame returns, so both share a
    // cell filled in afterwards.
    auto id = std::make_shared<Engine::Core::Scheduler::Id>();
    *id = Engine::Core::Scheduler::Main().NextFrame([this, id, raise = std::move(raise)] {
        // Dropped before raising, so that nothing here touches members after the handler has run.
        std::erase(pending, *id);
        raise();
    });
    pending.push_back(*id);
}

BillingStart DesktopBilling::Initialize(const std::string&) { return {false, UnsupportedText}; }

void DesktopBilling::Purchase(const std::string&)
{
    deliveries.Later([this] { PurchaseFailed.Invoke(UnsupportedText); });
}

void DesktopBilling::QueryPurchases()
{
    deliveries.Later([this] { QueryPurchasesFailed.Invoke(UnsupportedText); });
}

BillingStart FakeBilling::Initialize(const std::string& publicKey)
{
    initializedWith.push_back(publicKey);
    if (!supported)
        return {false, "the store is not installed"};
    deliveries.Later([this] { BillingSupported.Invoke(); });
    return {};
}

void FakeBilling::Purchase(const std::string& productId)
{
    purchasesAsked.push_back(productId);
    // With Fail and Hold listed, the third purchase succeeds.
    const Outcome outcome = outcomes.empty() ? Outcome::Succeed : outcomes.front();
    if (!outcomes.empty())
        outcomes.pop_front();
    if (outcome == Outcome::Fail) {
        // The text is copied now, so changing failureText before the next frame does not alter
        // this result.
        deliveries.Later([this, text = failureText] { PurchaseFailed.Invoke(text); });
        return;
    }
    StorePurchase purchase{productId, "fake-purchase-token-" + std::to_string(++sold)};
    // Held purchases are stored too but raise no event, so only a query reveals them.
    unconsumed.push_back(purchase);
    if (outcome == Outcome::Succeed)
        deliveries.Later([this, purchase] { PurchaseSucceeded.Invoke(purchase); });
}

void FakeBilling::QueryPurchases()
{
    ++queries;
    if (failingQueries > 0) {
        --failingQueries;
        deliveries.Later([this] { QueryPurchasesFailed.Invoke("the store did not answer"); });
        return;
    }
    // A snapshot: a purchase consumed before the next frame is still reported.
    deliveries.Later([this, held = unconsumed] { QueryPurchasesSucceeded.Invoke(held); });
}

void FakeBilling::Consume(const std::string& purchaseToken)
{
    consumed.push_back(purchaseToken);
    std::erase_if(unconsumed, [&](const StorePurchase& p) { return p.PurchaseToken == purchaseToken; });
}

} // namespace Engine::Platform
