#pragma once
// The Shop tab: lootboxes sold for coins. The first opening of the tab in a menu visit asks the
// server for its items ("e90"); the reply's lootboxes become rows (ShopLootboxItem), other kinds
// of item are not shown.
//
// Points of attention:
// - A row is one item id: a later list (a second reply, a late one) updates the rows in place,
//   adds the new items and drops the ones no longer sold, so no item is ever shown twice.
// - One purchase at a time: after a buy tap the buy buttons hold until the server's coin update
//   (PurchaseLock); each coin update also recolours the prices.
// - The 3 s guard of the request belongs to the panel and ends with it.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Link/Listeners/Targets/MenuPanels.h"
#include "Menu/Shop/PurchaseLock.h"
#include "Menu/Shop/ShopLootboxItem.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine::UI {
class Element;
}

namespace Menu {
class CoinsView;
}

namespace Menu::Shop {

class ShopPanel final : public Engine::Core::Component, public Listeners::Targets::IShopPanel {
public:
    static constexpr float LoadingSeconds = 3;

    // Set with the scene. The row template fills a new row's elements under the list.
    Engine::UI::Element* itemsParent = nullptr;
    Engine::UI::Element* loadingPanel = nullptr;
    std::function<void(Engine::UI::Element& parent, ShopLootboxItem& row)> shopLootboxItemPrefab;
    // The tab's opening, which loads the shop.
    Engine::Core::Event<>* opened = nullptr;
    // The menu's coin counter, whose updates answer a purchase.
    Menu::CoinsView* coinsView = nullptr;

    void LoadShop();
    void HandleGetAvailableShopItemsResponse(const GameCore::Shared::DTO::GetAvailableShopItemsResponseDto& response) override;

    [[nodiscard]] const std::vector<std::unique_ptr<ShopLootboxItem>>& Items() const { return items; }
    [[nodiscard]] bool Loading() const { return _loading; }
    [[nodiscard]] bool Loaded() const { return _loaded; }
    [[nodiscard]] const PurchaseLock& Lock() const { return purchaseLock; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCoinsUpdated();

    bool _loading = false;
    bool _loaded = false;
    std::vector<std::unique_ptr<ShopLootboxItem>> items;
    PurchaseLock purchaseLock;
    Engine::Core::SubscriptionSet subscriptions;
};

} // namespace Menu::Shop
