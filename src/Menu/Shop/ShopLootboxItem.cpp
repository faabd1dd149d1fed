#include "Menu/Shop/ShopLootboxItem.h"

#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/DTO/ShopRecords.h"
#include "Link/ClientData.h"
#include "Match/Managers/MenuSoundManager.h"
#include "Menu/ServerRequests.h"
#include "Menu/Shop/PurchaseLock.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Shell/ResourceManager.h"

namespace Menu::Shop {

void ShopLootboxItem::Initialize(const std::string& id, const std::string& itemName, const std::string& itemDescription,
                                 int itemPrice, const std::string& imageName)
{
    _id = id;
    _name = itemName;
    _description = itemDescription;
    _price = itemPrice;
    _imageName = imageName;
    if (nameText != nullptr)
        nameText->text = _name;
    for (Engine::UI::Label* description : {descriptionText, descriptionText2})
        if (description != nullptr)
            description->text = _description;
    if (priceText != nullptr)
        priceText->text = std::to_string(_price);
    UpdatePriceColor();
    if (itemImage != nullptr)
        itemImage->sprite = ResourceManager::GetLootbox(_imageName).Closed;
    if (buyButton != nullptr && !click.Active())
        click = buyButton->Clicked.Subscribe([this] { OnBuyClicked(); });
}

void ShopLootboxItem::UpdatePriceColor()
{
    if (priceText == nullptr)
        return;
    if (!templatePriceColor)
        templatePriceColor = priceText->style.color.value_or(Engine::Core::Color::Black());
    priceText->style.color = ClientData::Coins < _price ? TooDearColor : *templatePriceColor;
}

void ShopLootboxItem::OnBuyClicked()
{
    // A purchase still waiting for its answer: this tap buys nothing.
    if (purchaseLock != nullptr && purchaseLock->Locked())
        return;
    Managers::MenuSoundManager::PlaySound("Click", 1);
    if (ClientData::Coins < _price)
        return;
    Managers::MenuSoundManager::PlaySound("CoinSpend", 1);
    if (SendRequest(GameCore::Shared::ListenerKeys::BuyShopItem, GameCore::Shared::DTO::BuyShopItemRequestDto{_id}) &&
        purchaseLock != nullptr && lockOwner != nullptr)
        purchaseLock->Lock(*lockOwner);
}

} // namespace Menu::Shop
