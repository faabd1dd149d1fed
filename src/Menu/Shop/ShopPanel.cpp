#include "Menu/Shop/ShopPanel.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Menu/CoinsView.h"
#include "Menu/ServerRequests.h"
#include "Menu/Shop/RowList.h"
#include "Menu/Shown.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"

namespace Menu::Shop {

namespace DTO = GameCore::Shared::DTO;

void ShopPanel::Awake()
{
    if (opened != nullptr)
        subscriptions += opened->Subscribe([this] { LoadShop(); });
    if (coinsView != nullptr)
        subscriptions += coinsView->CoinsUpdated.Subscribe([this](int) { OnCoinsUpdated(); });
    subscriptions += purchaseLock.Changed.Subscribe([this](bool locked) {
        for (const auto& row : items)
            if (row->buyButton != nullptr)
                row->buyButton->SetInteractable(!locked);
    });
}

void ShopPanel::OnDestroy() { subscriptions.Clear(); }

void ShopPanel::LoadShop()
{
    if (_loading || _loaded)
        return;
    SendRequest(GameCore::Shared::ListenerKeys::GetShopItems, std::string());
    Show(loadingPanel, true);
    _loading = true;
    Utilities::Extensions::After(this, LoadingSeconds, [this] { _loading = false; });
}

void ShopPanel::HandleGetAvailableShopItemsResponse(const DTO::GetAvailableShopItemsResponseDto& response)
{
    _loading = false;
    _loaded = true;
    Show(loadingPanel, false);
    std::vector<const DTO::ShopItemDto*> lootboxes;
    for (const auto& item : response.AvailableItems)
        if (item.Type == GameCore::Shared::Models::ShopItemType::LootBox)
            lootboxes.push_back(&item);
    UpdateRows(items, lootboxes, itemsParent, [this](Engine::UI::Element& parent) {
        auto row = std::make_unique<ShopLootboxItem>();
        if (shopLootboxItemPrefab)
            shopLootboxItemPrefab(parent, *row);
        row->purchaseLock = &purchaseLock;
        row->lockOwner = this;
        return row;
    }, [this](ShopLootboxItem& row, const DTO::ShopItemDto& item) {
        row.Initialize(item.Id, item.Name, item.Description, item.Price, item.Image);
        if (row.buyButton != nullptr)
            row.buyButton->SetInteractable(!purchaseLock.Locked());
    });
}

void ShopPanel::OnCoinsUpdated()
{
    purchaseLock.Release();
    for (const auto& row : items)
        row->UpdatePriceColor();
}

} // namespace Menu::Shop
