#include "Menu/ShopPanels.h"

#include "Content/Layouts/ShopLayout.h"
#include "Engine/Core/GameObject.h"
#include "Match/AddFilled.h"
#include "Menu/CoinShop/CoinShopManager.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuTabManager.h"
#include "Menu/Shop/ShopPanel.h"

namespace Menu {

namespace {

using Engine::Core::GameObject;
namespace Layouts = Content::Layouts;

Engine::Core::Event<>* Opened(const MenuManager& menu, Tabs tab)
{
    const auto index = static_cast<std::size_t>(tab);
    if (menu.tabManager == nullptr || index >= menu.tabManager->tabs.size())
        return nullptr;
    return &menu.tabManager->tabs[index].onTabOpen;
}

void BuildShop(const ShopPanelsContext& context)
{
    const Layouts::ShopPageElements page = Layouts::BuildShopPage(context.shopPage);
    Match::AddFilled<Shop::ShopPanel>(GameObject::Create("Shop Panel"), [&](Shop::ShopPanel& panel) {
        panel.itemsParent = page.list;
        panel.loadingPanel = page.loading;
        panel.shopLootboxItemPrefab = [](Engine::UI::Element& list, Shop::ShopLootboxItem& row) {
            const Layouts::ShopRowElements e = Layouts::AddShopRow(list);
            row.root = e.root;
            row.itemImage = e.image;
            row.nameText = e.name;
            row.descriptionText = e.description;
            row.descriptionText2 = e.descriptionShadow;
            row.buyButton = e.buyButton;
            row.priceText = e.price;
        };
        panel.opened = Opened(context.menu, Tabs::Shop);
        panel.coinsView = context.menu.coinsView;
        context.menu.shopPanel = &panel;
    });
}

void BuildCoinShop(const ShopPanelsContext& context)
{
    const Layouts::CoinShopPageElements page = Layouts::BuildCoinShopPage(context.coinShopPage);
    Match::AddFilled<CoinShop::CoinShopManager>(GameObject::Create("Coin Shop"), [&](CoinShop::CoinShopManager& shop) {
        shop.loadingPanel = page.loading;
        shop.freeCoinsSection = page.freeCoinsSection;
        shop.freeCoinsParent = page.freeCoinsList;
        shop.shopItemsParent = page.packsList;
        shop.freeCoinItemPrefab = [](Engine::UI::Element& list, CoinShop::FreeCoinItem& row) {
            const Layouts::FreeCoinRowElements e = Layouts::AddFreeCoinRow(list);
            row.root = e.root;
            row.iconImage = e.icon;
            row.nameText = e.name;
            row.amountText = e.amount;
            row.claimButton = e.claimButton;
            row.claimLabel = e.claimLabel;
        };
        shop.shopItemPrefab = [](Engine::UI::Element& list, CoinShop::CoinShopItem& row) {
            const Layouts::CoinShopRowElements e = Layouts::AddCoinShopRow(list);
            row.root = e.root;
            row.image = e.image;
            row.nameText = e.name;
            row.nameTextStroke = e.nameStroke;
            row.amountText = e.amount;
            row.offerText = e.offer;
            row.buyButton = e.buyButton;
            row.priceText = e.price;
        };
        shop.opened = Opened(context.menu, Tabs::CoinShop);
        shop.coinsView = context.menu.coinsView;
        context.menu.coinShopPanel = &shop;
    });
}

} // namespace

void BuildShopPanels(const ShopPanelsContext& context)
{
    BuildShop(context);
    BuildCoinShop(context);
}

} // namespace Menu
