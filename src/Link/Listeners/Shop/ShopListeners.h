#pragma once
// Handlers of the shops, the lootboxes and the store purchases.

#include "Link/Brisko/Handlers/Listener.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/DTO/ShopRecords.h"
#include "Link/Listeners/PanelListener.h"

#include <optional>

namespace Listeners {

namespace DTO = GameCore::Shared::DTO;

// "e54": an opened lootbox for the reveal panel.
class ClaimOneLootbox final : public Brisko::Handlers::Listener<std::optional<DTO::LootBoxDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::LootBoxDto> response) override;
};

// "e90": the lootbox shop's items.
class GetAvailableShopItemsListener final
    : public PanelListener<GetAvailableShopItemsListener, DTO::GetAvailableShopItemsResponseDto, Targets::IShopPanel,
                           &Targets::IMenu::ShopPanel, &Targets::IShopPanel::HandleGetAvailableShopItemsResponse> {
public:
    void Config() override { Name = ListenerKeys::GetShopItems; }
};

// "e100": the coin shop's items.
class GetCoinShopItems final
    : public PanelListener<GetCoinShopItems, DTO::GetCoinShopItemsResponseDto, Targets::ICoinShop,
                           &Targets::IMenu::CoinShopPanel, &Targets::ICoinShop::HandleGetAvailableCoinShopItemsResponse> {
public:
    void Config() override { Name = ListenerKeys::GetCoinShopItems; }
};

// "e101": the store product to buy; the purchase starts whether or not a menu exists.
class BuyCoinShopItem final : public Brisko::Handlers::Listener<std::optional<DTO::BuyCoinShopItemResponseDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::BuyCoinShopItemResponseDto> response) override;
};

// "e70": the store's public key for the billing service.
class InitializeInAppPurchase final
    : public Brisko::Handlers::Listener<std::optional<DTO::InitializeInAppPurchaseDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::InitializeInAppPurchaseDto> response) override;
};

// "e71" from the server: whether a purchase sent for verification was credited.
class VerifyInAppPurchase final
    : public Brisko::Handlers::Listener<std::optional<DTO::VerifyInAppPurchaseResponseDto>> {
public:
    void Config() override;
    Engine::Core::Task<void> OnMessageReceived(std::optional<DTO::VerifyInAppPurchaseResponseDto> response) override;
};

} // namespace Listeners
