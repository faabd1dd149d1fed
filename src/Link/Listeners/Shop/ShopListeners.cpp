/*
 * Handles the shop messages that need more than a panel call. An opened lootbox goes to the menu's
 * lootbox panel, while the three purchase messages go to the registered IPurchaseManager and never
 * ask for the menu. Each handler replaces a null record with an empty one, then looks up its
 * target, and does nothing more if there is none.
 */
#include "Link/Listeners/Shop/ShopListeners.h"

#include "Link/Listeners/ListenerSupport.h"
#include "Link/Listeners/Targets/Menu.h"
#include "Link/Listeners/Targets/PurchaseManager.h"
#include "Engine/Core/Utilities/Logger.h"

namespace Listeners {

using Targets::Menu;
using Targets::Target;

void ClaimOneLootbox::Config() { Name = ListenerKeys::ClaimOneLootbox; }

Engine::Core::Task<void> ClaimOneLootbox::OnMessageReceived(std::optional<DTO::LootBoxDto> response)
{
    const DTO::LootBoxDto lootbox = OrEmpty(std::move(response), "ClaimOneLootbox", "LootBoxDto");
    Logger::Log("LOOTBOX OPEN!");
    // The menu and its panel are checked separately, because a live menu may return nullptr for a
    // panel it has not set.
    if (auto* menu = Menu())
        if (auto* panel = menu->LootboxPanel())
            panel->ClaimLootbox(lootbox);
    co_return;
}

void BuyCoinShopItem::Config() { Name = ListenerKeys::BuyCoinShopItem; }

Engine::Core::Task<void> BuyCoinShopItem::OnMessageReceived(std::optional<DTO::BuyCoinShopItemResponseDto> response)
{
    // A null record becomes an empty one and still reaches PurchaseProduct, with whatever
    // ItemSkuId a default record holds.
    const DTO::BuyCoinShopItemResponseDto item =
        OrEmpty(std::move(response), "BuyCoinShopItem", "BuyCoinShopItemResponseDto");
    if (auto* store = Target<Targets::IPurchaseManager>::Get())
        store->PurchaseProduct(item.ItemSkuId);
    co_return;
}

void InitializeInAppPurchase::Config() { Name = ListenerKeys::InitializeInAppPurchase; }

Engine::Core::Task<void> InitializeInAppPurchase::OnMessageReceived(std::optional<DTO::InitializeInAppPurchaseDto> response)
{
    const DTO::InitializeInAppPurchaseDto billing =
        OrEmpty(std::move(response), "InitializeInAppPurchase", "InitializeInAppPurchaseDto");
    // The key is handed over once and not stored here, so a manager registered after this message
    // does not receive it from this handler.
    if (auto* store = Target<Targets::IPurchaseManager>::Get())
        store->Initialize(billing.MarketPublicKey);
    co_return;
}

void VerifyInAppPurchase::Config() { Name = ListenerKeys::VerifyInAppPurchase; }

Engine::Core::Task<void> VerifyInAppPurchase::OnMessageReceived(std::optional<DTO::VerifyInAppPurchaseResponseDto> response)
{
    const DTO::VerifyInAppPurchaseResponseDto result =
        OrEmpty(std::move(response), "VerifyInAppPurchase", "VerifyInAppPurchaseResponseDto");
    // The whole result is passed on whatever it says; telling a credited purchase from a refused
    // one is left to the manager.
    if (auto* store = Target<Targets::IPurchaseManager>::Get())
        store->OnPurchaseVerified(result);
    co_return;
}

} // namespace Listeners
