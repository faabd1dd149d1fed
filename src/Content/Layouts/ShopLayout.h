#pragma once
// The two selling tabs of the menu, filled into their pages (MenuLayout's "ShopTab" and
// "CoinShopTab"), and the rows their panels add.
//
// BuildShopPage: the heading, the list of lootboxes "ShopItems" (a scroll view) and the loading
// line "ShopLoading". AddShopRow: one lootbox "ShopItem": its closed picture, name and
// description on the right, the buy button "ShopBuyButton" with the coin price "ShopPrice" on the
// left.
//
// BuildCoinShopPage: one scroll view "CoinShopList" with the gift section "FreeCoinsSection"
// (its rows under "FreeCoinItems") over the coin packs "CoinShopItems", and the loading line
// "CoinShopLoading". AddFreeCoinRow: a gift "FreeCoinItem" with its claim button
// "FreeCoinClaimButton" (label "FreeCoinClaimLabel"). AddCoinShopRow: a pack "CoinShopItem" with
// its coins "CoinShopAmount", the offer "CoinShopOffer" (hidden until a pack has one) and the buy
// button "CoinShopBuyButton" with the price in toman "CoinShopPrice" (rich text, the client's
// own).

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Content::Layouts {

struct ShopPageElements {
    Engine::UI::Element* list = nullptr;
    Engine::UI::Element* loading = nullptr;
};
ShopPageElements BuildShopPage(Engine::UI::Element& page);

struct ShopRowElements {
    Engine::UI::Element* root = nullptr;
    Engine::UI::Image* image = nullptr;
    Engine::UI::Label* name = nullptr;
    Engine::UI::Label* description = nullptr;
    // The description's outline copy, under it.
    Engine::UI::Label* descriptionShadow = nullptr;
    Engine::UI::Button* buyButton = nullptr;
    Engine::UI::Label* price = nullptr;
};
ShopRowElements AddShopRow(Engine::UI::Element& list);

struct CoinShopPageElements {
    Engine::UI::Element* loading = nullptr;
    Engine::UI::Element* freeCoinsSection = nullptr;
    Engine::UI::Element* freeCoinsList = nullptr;
    Engine::UI::Element* packsList = nullptr;
};
CoinShopPageElements BuildCoinShopPage(Engine::UI::Element& page);

struct FreeCoinRowElements {
    Engine::UI::Element* root = nullptr;
    Engine::UI::Image* icon = nullptr;
    Engine::UI::Label* name = nullptr;
    Engine::UI::Label* amount = nullptr;
    Engine::UI::Button* claimButton = nullptr;
    Engine::UI::Label* claimLabel = nullptr;
};
FreeCoinRowElements AddFreeCoinRow(Engine::UI::Element& list);

struct CoinShopRowElements {
    Engine::UI::Element* root = nullptr;
    Engine::UI::Image* image = nullptr;
    Engine::UI::Label* name = nullptr;
    Engine::UI::Label* nameStroke = nullptr;
    Engine::UI::Label* amount = nullptr;
    Engine::UI::Label* offer = nullptr;
    Engine::UI::Button* buyButton = nullptr;
    Engine::UI::Label* price = nullptr;
};
CoinShopRowElements AddCoinShopRow(Engine::UI::Element& list);

} // namespace Content::Layouts
