/*
 * Turns billing events into server requests, and server answers into billing calls. Initialize has
 * to come first, as it sets the billing pointer and the subscriptions; the store's report of
 * support then opens purchasing and, after a delay, starts the query for held purchases. New and
 * replayed purchases both pass through Verify into awaitingVerification. OnPurchaseVerified takes
 * them out again and consumes the ones the server accepted.
 */
#include "Menu/InAppPurchase/InAppPurchaseManager.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Core/Utilities/Utils.h"
#include "Menu/ServerRequests.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Services/Managers/DDOLManager.h"
#include "Shell/UI/Toast/ToastManager.h"

#include <algorithm>

namespace InAppPurchase {

namespace {

namespace DTO = GameCore::Shared::DTO;
using Engine::Platform::StorePurchase;
using Keys = GameCore::Shared::ListenerKeys;
using Utilities::Extensions;

} // namespace

// A manager that cannot claim Instance leaves before registering, so the handlers keep reaching
// the first one.
void InAppPurchaseManager::Awake()
{
    if (!Instance.Claim(*this))
        return;
    Managers::DDOLManager::Add(gameObject());
    registration.emplace(*this);
}

// The billing handlers capture this, so they are dropped here. Clearing the flag lets a later
// Initialize subscribe again.
void InAppPurchaseManager::OnDisable()
{
    billingEvents.Clear();
    subscribed = false;
}

// Resetting an empty registration does nothing, which covers a duplicate that never got one.
void InAppPurchaseManager::OnDestroy()
{
    OnDisable();
    registration.reset();
}

// In a build for another store this returns early: billing stays null and isIAPSupported false, so
// PurchaseProduct answers with the toast.
void InAppPurchaseManager::Initialize(const std::string& publicKey)
{
    if (Source != DTO::Source::Myket)
        return;
    _myketPublicKey = publicKey;
    billing = &Engine::Platform::Billing::Current();
    // Subscribed before billing starts, so a result raised during the start call finds its
    // handler.
    Subscribe();
    const Engine::Platform::BillingStart started = billing->Initialize(_myketPublicKey);
    if (!started) {
        // The flag may still be true from an earlier successful start, so a failed one has to
        // lower it.
        isIAPSupported = false;
        Logger::LogWarning("InAppPurchaseManager | Initialize | billing is unavailable: " + started.Failure);
    }
}

void InAppPurchaseManager::Subscribe()
{
    // Once per manager: a later "e70" must not make every result arrive twice.
    if (subscribed)
        return;
    subscribed = true;
    billingEvents += billing->BillingSupported.Subscribe([this] { MyketOnBillingSupported(); });
    billingEvents += billing->PurchaseSucceeded.Subscribe([this](const StorePurchase& p) { MyketOnPurchaseSucceeded(p); });
    billingEvents += billing->PurchaseFailed.Subscribe([this](const std::string& m) { MyketOnPurchaseFailed(m); });
    billingEvents += billing->QueryPurchasesSucceeded.Subscribe(
        [this](const std::vector<StorePurchase>& held) { MyketOnQueryPurchasesSucceeded(held); });
    billingEvents += billing->QueryPurchasesFailed.Subscribe([this](const std::string& m) { MyketOnQueryPurchasesFailed(m); });
}

void InAppPurchaseManager::MyketOnBillingSupported()
{
    isIAPSupported = true;
    Extensions::After(this, QueryDelaySeconds, [this] { QueryPurchases(); });
}

void InAppPurchaseManager::QueryPurchases()
{
    if (billing != nullptr)
        billing->QueryPurchases();
}

void InAppPurchaseManager::MyketOnQueryPurchasesSucceeded(const std::vector<StorePurchase>& purchases)
{
    if (!purchases.empty())
        Tasks().Spawn(Replay(purchases));
}

// The list is taken by value because the coroutine outlives the call: after the first wait, the
// event's own list may no longer exist.
Engine::Core::Task<void> InAppPurchaseManager::Replay(std::vector<StorePurchase> purchases)
{
    bool first = true;
    for (const StorePurchase& purchase : purchases) {
        // Looked up on each turn, because purchases can be sent or answered during the gaps. The
        // skip comes before the wait and costs no time: with three held purchases and the second
        // already sent, the first goes at once and the third one second later.
        const bool onItsWay = std::any_of(awaitingVerification.begin(), awaitingVerification.end(),
                                          [&](const StorePurchase& p) { return p.PurchaseToken == purchase.PurchaseToken; });
        if (onItsWay)
            continue;
        if (!first)
            co_await Utilities::Utils::DelayForSeconds(ReplayGapSeconds);
        first = false;
        Logger::Log("InAppPurchaseManager | Replay | a held purchase of " + purchase.ProductId);
        Verify(purchase);
    }
}

// The count rises before the test, so failures 1 to 7 each schedule another query and the eighth
// does not. A successful query does not reset it, so the seven retries are shared over the
// manager's whole life.
void InAppPurchaseManager::MyketOnQueryPurchasesFailed(const std::string& message)
{
    ++_queryPurchasesCount;
    Logger::LogWarning("InAppPurchaseManager | MyketOnQueryPurchasesFailed | " + message);
    if (_queryPurchasesCount <= MaxQueryRetries)
        Extensions::After(this, QueryDelaySeconds, [this] { QueryPurchases(); });
}

void InAppPurchaseManager::PurchaseProduct(const std::string& skuId)
{
    if (!isIAPSupported) {
        UI::Toast::ToastManager::ShowMessage(UnsupportedText, ToastSeconds, true);
        return;
    }
    if (Source == DTO::Source::Myket && billing != nullptr)
        billing->Purchase(skuId);
}

void InAppPurchaseManager::MyketOnPurchaseSucceeded(const StorePurchase& purchase)
{
    Logger::Log("InAppPurchaseManager | MyketOnPurchaseSucceeded | " + purchase.ProductId);
    Verify(purchase);
}

// Only a purchase that was really sent is queued. One that could not be sent stays out, so Replay
// does not skip it when a later query returns it. Adding at the back keeps the sending order that
// OnPurchaseVerified relies on.
void InAppPurchaseManager::Verify(const StorePurchase& purchase)
{
    if (Menu::SendRequest(Keys::VerifyInAppPurchase, DTO::VerifyInAppPurchaseRequestDto{Source, purchase.ProductId, purchase.PurchaseToken}))
        awaitingVerification.push_back(purchase);
}

void InAppPurchaseManager::MyketOnPurchaseFailed(const std::string& message)
{
    DTO::InAppPurchaseFailedDto failure;
    failure.Source = Source;
    failure.Message = message;
    Menu::SendRequest(Keys::InAppPurchaseFailed, failure);
}

void InAppPurchaseManager::OnPurchaseVerified(const DTO::VerifyInAppPurchaseResponseDto& result)
{
    // The server answers in the order it was asked, so the oldest of the product is the one.
    const auto found = std::find_if(awaitingVerification.begin(), awaitingVerification.end(),
                                    [&](const StorePurchase& p) { return p.ProductId == result.ProductId; });
    if (found == awaitingVerification.end()) {
        Logger::LogWarning("InAppPurchaseManager | OnPurchaseVerified | no purchase of " + result.ProductId + " was sent");
        return;
    }
    // Copied before the erase, which destroys the element while its token is still needed for
    // Consume.
    const StorePurchase purchase = *found;
    // Removed after a refusal too, so one answer uses up one entry: with two purchases of the same
    // product waiting, the first answer settles the older and the second the newer.
    awaitingVerification.erase(found);
    if (!result.Success) {
        // Kept in the store: the next start-up offers it to the server again.
        Logger::LogWarning("InAppPurchaseManager | OnPurchaseVerified | the server refused the purchase of " + result.ProductId);
        return;
    }
    if (billing != nullptr)
        billing->Consume(purchase.PurchaseToken);
}

} // namespace InAppPurchase
