/*
 * Fills one row of the coin shop from an item's data and sends the buy request when its button is
 * tapped. Initialize stores the id that OnBuyButtonClick later sends, so it has to run before a
 * tap can mean anything. Labels, image and button are optional and skipped when null.
 */
#include "Menu/CoinShop/CoinShopItem.h"

#include "Engine/Core/Time.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/DTO/ShopRecords.h"
#include "Match/Managers/MenuSoundManager.h"
#include "Menu/AmountText.h"
#include "Menu/InAppPurchase/InAppPurchaseManager.h"
#include "Menu/ServerRequests.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Shell/ResourceManager.h"

namespace Menu::CoinShop {

namespace {

// U+00A0: a blank that keeps the digit groups one number under right-to-left ordering.
constexpr const char* NoBreakSpace = "\u00A0";

} // namespace

std::string CoinShopItem::PriceText(int price)
{
    return GroupedAmount(price, "<size=38>،</size>") + "<size=38>  تومان</size>";
}

std::string CoinShopItem::OfferText(int offer)
{
    return GroupedAmount(offer, NoBreakSpace) + " <size=30>تومان</size>";
}

void CoinShopItem::Initialize(const std::string& shopItemId, const std::string& shopItemName, const std::string& shopItemImage,
                              int shopItemPrice, std::optional<int> shopItemOffer, int shopItemAmount)
{
    _itemId = shopItemId;
    for (Engine::UI::Label* name : {nameText, nameTextStroke})
        if (name != nullptr)
            name->text = shopItemName;
    if (priceText != nullptr)
        priceText->text = PriceText(shopItemPrice);
    if (offerText != nullptr) {
        // Presence decides, not the amount: an offer of 0 is still shown. Without one the label is
        // hidden and emptied, so an earlier offer does not linger.
        offerText->SetDisplayed(shopItemOffer.has_value());
        offerText->text = shopItemOffer ? OfferText(*shopItemOffer) : std::string();
    }
    if (amountText != nullptr)
        amountText->text = GroupedAmount(shopItemAmount);
    if (image != nullptr)
        image->sprite = ResourceManager::GetCoinShopItem(shopItemImage);
    // When Initialize runs again, the active subscription stays. The handler reads _itemId at the
    // tap, so it buys the current item.
    if (buyButton != nullptr && !click.Active())
        click = buyButton->Clicked.Subscribe([this] { OnBuyButtonClick(); });
}

void CoinShopItem::OnBuyButtonClick()
{
    const double now = Engine::Core::Time::unscaledTime;
    // A refused tap does not restart the wait: after a tap at 10 s, one at 12 s is dropped and one
    // at 13 s goes through.
    if (_lastButtonClickTime && now - *_lastButtonClickTime < TapGapSeconds)
        return;
    _lastButtonClickTime = now;
    Managers::MenuSoundManager::PlaySound("Click", 1);
    // The store's value goes with the request, as with every other request that names a store.
    SendRequest(GameCore::Shared::ListenerKeys::BuyCoinShopItem,
                GameCore::Shared::DTO::BuyCoinShopItemRequestDto{InAppPurchase::InAppPurchaseManager::Source, _itemId});
}

} // namespace Menu::CoinShop
