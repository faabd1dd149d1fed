#pragma once
// The CoinShop tab: coin packs bought with real money and free coin gifts. The first opening of
// the tab in a menu visit asks the server for them ("e100"); the reply's gifts fill the gift
// section (hidden when there are none) and its packs the pack list.
//
// Points of attention:
// - A row is one item id: a later list (the server sends one after each claim, a late reply
//   another) updates the rows in place, so a gift or a pack is never shown twice.
// - One claim at a time: a claim tap holds the claim buttons until the server's coin update.
// - The 3 s guard of the request belongs to the panel and ends with it.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Link/Listeners/Targets/MenuPanels.h"
#include "Menu/CoinShop/CoinShopItem.h"
#include "Menu/CoinShop/FreeCoinItem.h"
#include "Menu/Shop/PurchaseLock.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine::UI {
class Element;
}

namespace Menu {
class CoinsView;
}

namespace Menu::CoinShop {

class CoinShopManager final : public Engine::Core::Component, public Listeners::Targets::ICoinShop {
public:
    static constexpr float LoadingSeconds = 3;

    // Set with the scene. The gift section is the parent of freeCoinsParent's rows' section.
    Engine::UI::Element* loadingPanel = nullptr;
    Engine::UI::Element* freeCoinsSection = nullptr;
    Engine::UI::Element* freeCoinsParent = nullptr;
    Engine::UI::Element* shopItemsParent = nullptr;
    std::function<void(Engine::UI::Element& parent, FreeCoinItem& row)> freeCoinItemPrefab;
    std::function<void(Engine::UI::Element& parent, CoinShopItem& row)> shopItemPrefab;
    // The tab's opening, which loads the shop.
    Engine::Core::Event<>* opened = nullptr;
    // The menu's coin counter, whose updates answer a claim.
    Menu::CoinsView* coinsView = nullptr;

    void LoadShop();
    void HandleGetAvailableCoinShopItemsResponse(const GameCore::Shared::DTO::GetCoinShopItemsResponseDto& response) override;

    [[nodiscard]] const std::vector<std::unique_ptr<FreeCoinItem>>& FreeCoinItems() const { return freeCoinItems; }
    [[nodiscard]] const std::vector<std::unique_ptr<CoinShopItem>>& ShopItems() const { return shopItems; }
    [[nodiscard]] bool Loading() const { return _loading; }
    [[nodiscard]] bool Loaded() const { return _loaded; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _loading = false;
    bool _loaded = false;
    std::vector<std::unique_ptr<FreeCoinItem>> freeCoinItems;
    std::vector<std::unique_ptr<CoinShopItem>> shopItems;
    Menu::Shop::PurchaseLock claimLock;
    Engine::Core::SubscriptionSet subscriptions;
};

} // namespace Menu::CoinShop
