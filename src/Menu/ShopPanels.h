#pragma once
// The menu's selling tabs as the menu scene builds them: the Shop tab's lootboxes
// (Menu::Shop::ShopPanel) and the CoinShop tab's coin packs and gifts
// (Menu::CoinShop::CoinShopManager), each loading its list when its tab opens.

namespace Engine::UI {
class Element;
}

namespace Menu {

class MenuManager;

// The two tab pages, and the controller, still asleep, whose shop slots the builder fills (its
// tab bar and coin counter already set).
struct ShopPanelsContext {
    Engine::UI::Element& shopPage;
    Engine::UI::Element& coinShopPage;
    MenuManager& menu;
};

void BuildShopPanels(const ShopPanelsContext& context);

} // namespace Menu
