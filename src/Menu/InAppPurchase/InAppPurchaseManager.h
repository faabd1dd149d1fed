#pragma once
// The client's side of coin-pack purchases through the app store's billing
// (Engine::Platform::Billing): it brings billing up with the key of the server's "e70", opens the
// store's purchase of the product the server names in its "e101" reply, sends each completed
// purchase's proof for verification ("e71"), reports failures ("e72"), and replays at start-up the
// purchases the store still holds. It grants nothing: coins come from the server ("e55").
//
// A component of the start-up scene: the first one is kept across scene loads and registered as
// the handlers' purchase manager while it lives; one that a later start-up scene brings destroys
// its own object.
//
// Points of attention:
// - Whether billing works is this manager's own knowledge: a new manager (after a restart) starts
//   without it until its store reports itself available again.
// - A purchase leaves the store (Consume) only once the server's "e71" answer says it was
//   credited. Until then it stays held and the next start-up replays it, so a verification lost on
//   the way costs nothing. A purchase already on its way to the server is not sent twice.
// - Purchase tokens are secrets: they go to the server in "e71" and into no log line.
// - The replay and the query retries belong to the manager and end with it.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Task.h"
#include "Engine/Platform/Billing.h"
#include "GameCore/Shared/DTO/AccountRecords.h"
#include "Link/Listeners/Targets/PurchaseManager.h"
#include "Menu/AppBuild.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace InAppPurchase {

class InAppPurchaseManager final : public Engine::Core::Component, public Listeners::Targets::IPurchaseManager {
public:
    static inline Engine::Core::LiveInstance<InAppPurchaseManager> Instance;
    // The store of this build, sent in every login and purchase record.
    static constexpr GameCore::Shared::DTO::Source Source = Menu::AppBuild::Source;
    // Failed queries of held purchases that are asked again, a second apart.
    static constexpr int MaxQueryRetries = 7;
    static constexpr float QueryDelaySeconds = 1;
    // Between two replayed purchases.
    static constexpr float ReplayGapSeconds = 1;
    static constexpr float ToastSeconds = 5;
    static constexpr const char* UnsupportedText =
        "پرداخت درون برنامه ای ممکن نیست. لطفا 'مایکت' را به آخرین نسخه بروزرسانی کنید";

    // "e70": connects billing with the store's public key.
    void Initialize(const std::string& publicKey) override;
    // The "e101" reply: opens the store's purchase of the product, or tells the user that billing
    // is unavailable.
    void PurchaseProduct(const std::string& skuId) override;
    // The "e71" reply.
    void OnPurchaseVerified(const GameCore::Shared::DTO::VerifyInAppPurchaseResponseDto& result) override;

    [[nodiscard]] bool IsIAPSupported() const { return isIAPSupported; }
    [[nodiscard]] int QueryPurchasesCount() const { return _queryPurchasesCount; }

    // The store's five results.
    void MyketOnBillingSupported();
    void MyketOnPurchaseSucceeded(const Engine::Platform::StorePurchase& purchase);
    void MyketOnPurchaseFailed(const std::string& message);
    void MyketOnQueryPurchasesSucceeded(const std::vector<Engine::Platform::StorePurchase>& purchases);
    void MyketOnQueryPurchasesFailed(const std::string& message);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void QueryPurchases();
    // Sends "e71" when a messaging client exists, and waits for its answer.
    void Verify(const Engine::Platform::StorePurchase& purchase);
    Engine::Core::Task<void> Replay(std::vector<Engine::Platform::StorePurchase> purchases);

    std::string _myketPublicKey;
    bool isIAPSupported = false;
    int _queryPurchasesCount = 0;
    Engine::Platform::Billing* billing = nullptr;
    Engine::Core::SubscriptionSet billingEvents;
    bool subscribed = false;
    // Sent for verification and not answered yet, oldest first.
    std::deque<Engine::Platform::StorePurchase> awaitingVerification;
    std::optional<Listeners::Targets::Target<Listeners::Targets::IPurchaseManager>::Registration> registration;
};

} // namespace InAppPurchase
