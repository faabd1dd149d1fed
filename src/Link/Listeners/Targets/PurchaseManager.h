#pragma once
// The store's in-app billing (InAppPurchase.InAppPurchaseManager), registered while it lives.
// The handlers call it whether or not a menu exists.

#include "GameCore/Shared/DTO/ShopRecords.h"
#include "Link/Listeners/Targets/Target.h"

#include <string>

namespace Listeners::Targets {

class IPurchaseManager {
public:
    virtual ~IPurchaseManager() = default;
    // Connects the billing service with the store's public key.
    virtual void Initialize(const std::string& marketPublicKey) = 0;
    // Starts the store's purchase of one product.
    virtual void PurchaseProduct(const std::string& skuId) = 0;
    // The server's answer to a purchase sent for verification: a credited purchase may leave
    // the store.
    virtual void OnPurchaseVerified(const GameCore::Shared::DTO::VerifyInAppPurchaseResponseDto& result) = 0;
};

} // namespace Listeners::Targets
