#pragma once
// The lootbox shop, lootboxes, the coin shop and the store purchases ("e54", "e70" to "e72",
// "e90", "e91", "e100" to "e102"). Prices of the lootbox shop are coins; prices of the coin shop
// are toman. Purchase tokens are secrets: never log these records.

#include "GameCore/Shared/DTO/AccountRecords.h"
#include "GameCore/Shared/Models/Enums.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

namespace GameCore::Shared::DTO {

struct ShopItemDto {
    std::string Id;
    Models::ShopItemType Type = Models::ShopItemType::LootBox;
    std::string Name;
    std::string Description;
    std::string Image; // the item's picture name
    int Price = 0;     // coins
};
BOOST_DESCRIBE_STRUCT(ShopItemDto, (), (Id, Type, Name, Description, Image, Price))

// "e90" from the server.
struct GetAvailableShopItemsResponseDto {
    std::vector<ShopItemDto> AvailableItems;
};
BOOST_DESCRIBE_STRUCT(GetAvailableShopItemsResponseDto, (), (AvailableItems))

// "e91"
struct BuyShopItemRequestDto {
    std::string ShopItemId;
};
BOOST_DESCRIBE_STRUCT(BuyShopItemRequestDto, (), (ShopItemId))

// "e54" from the server: an opened lootbox. Items: one reward record's JSON text each
// (Models::ReadCardRewards).
struct LootBoxDto {
    std::string Name;
    std::string ImageName; // names the lootbox's look
    std::vector<std::string> Items;
};
BOOST_DESCRIBE_STRUCT(LootBoxDto, (), (Name, ImageName, Items))

// Carried by no event of this client.
struct BuyLootBoxRequestDto {
    std::string LootBoxType;
};
BOOST_DESCRIBE_STRUCT(BuyLootBoxRequestDto, (), (LootBoxType))

// Carried by no event of this client.
struct BuyLootBoxResponseDto {
    bool Success = false;
    std::string Message;
    int RemainingCoins = 0;
    LootBoxDto LootBox;
};
BOOST_DESCRIBE_STRUCT(BuyLootBoxResponseDto, (), (Success, Message, RemainingCoins, LootBox))

struct CoinShopItemDto {
    std::string Id;
    std::string Name;
    std::string Image; // a coin-shop picture name
    int Price = 0;     // toman
    std::optional<int> PriceOffer; // a second price shown as the offer when present
    int Amount = 0;    // coins
};
BOOST_DESCRIBE_STRUCT(CoinShopItemDto, (), (Id, Name, Image, Price, PriceOffer, Amount))

struct FreeCoinItemDto {
    std::string Id;
    std::string Name;
    std::string Image;
    int Amount = 0;
    bool Claimed = false;
};
BOOST_DESCRIBE_STRUCT(FreeCoinItemDto, (), (Id, Name, Image, Amount, Claimed))

// "e100" from the server.
struct GetCoinShopItemsResponseDto {
    std::vector<CoinShopItemDto> AvailableItems;
    std::vector<FreeCoinItemDto> FreeCoinItems;
};
BOOST_DESCRIBE_STRUCT(GetCoinShopItemsResponseDto, (), (AvailableItems, FreeCoinItems))

// "e101" from the client.
struct BuyCoinShopItemRequestDto {
    DTO::Source Source = DTO::Source::CafeBazzar;
    std::string CoinShopItemId;
};
BOOST_DESCRIBE_STRUCT(BuyCoinShopItemRequestDto, (), (Source, CoinShopItemId))

// "e101" from the server: the store's product to buy.
struct BuyCoinShopItemResponseDto {
    std::string ItemSkuId;
};
BOOST_DESCRIBE_STRUCT(BuyCoinShopItemResponseDto, (), (ItemSkuId))

// "e102"
struct ClaimFreeCoinItemDto {
    std::string FreeCoinItemId;
};
BOOST_DESCRIBE_STRUCT(ClaimFreeCoinItemDto, (), (FreeCoinItemId))

// "e70" from the server: the store's public key for the billing service.
struct InitializeInAppPurchaseDto {
    std::string MarketPublicKey;
};
BOOST_DESCRIBE_STRUCT(InitializeInAppPurchaseDto, (), (MarketPublicKey))

// "e71" from the client: the store's proof of a purchase.
struct VerifyInAppPurchaseRequestDto {
    DTO::Source Source = DTO::Source::CafeBazzar;
    std::string ProductId;
    std::string PurchaseToken;
};
BOOST_DESCRIBE_STRUCT(VerifyInAppPurchaseRequestDto, (), (Source, ProductId, PurchaseToken))

// "e72" from the client.
struct InAppPurchaseFailedDto {
    DTO::Source Source = DTO::Source::CafeBazzar;
    std::optional<std::string> ProductId; // null as the billing failure reports it
    std::string Message;                  // the billing service's failure text
};
BOOST_DESCRIBE_STRUCT(InAppPurchaseFailedDto, (), (Source, ProductId, Message))

// Carried by no event of this client.
struct VerifyInAppPurchaseResponseDto {
    bool Success = false;
    std::string ProductId;
    std::string Message;
};
BOOST_DESCRIBE_STRUCT(VerifyInAppPurchaseResponseDto, (), (Success, ProductId, Message))

} // namespace GameCore::Shared::DTO
