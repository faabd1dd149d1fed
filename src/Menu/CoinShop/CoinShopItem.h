#pragma once
// One coin pack of the coin shop: name, picture, coins, price in toman (and an offer price when
// it has one), and a buy button that asks the server for the store's product ("e101"); the store
// purchase that follows is InAppPurchase::InAppPurchaseManager's.
//
// Points of attention:
// - Prices are written in reading order. The text layer orders them right to left itself: the
//   digit groups stay one left-to-right number because their separators ("،", a no-break space)
//   join numbers, so a person reads "1،250،000" with "تومان" after it, to its left. Reversing the
//   groups, as a text layer without bidirectional ordering needs, would show 000،250،1 here.
// - Taps less than 3 s apart buy once; the first tap always counts.

#include "Engine/Core/Event.h"

#include <optional>
#include <string>

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Menu::CoinShop {

class CoinShopItem {
public:
    static constexpr double TapGapSeconds = 3;

    // Set as the row is made; the stroke and the offer may be absent.
    Engine::UI::Element* root = nullptr;
    Engine::UI::Label* nameText = nullptr;
    Engine::UI::Label* nameTextStroke = nullptr;
    Engine::UI::Label* priceText = nullptr;
    Engine::UI::Label* offerText = nullptr;
    Engine::UI::Label* amountText = nullptr;
    Engine::UI::Image* image = nullptr;
    Engine::UI::Button* buyButton = nullptr;

    void Initialize(const std::string& shopItemId, const std::string& shopItemName, const std::string& shopItemImage,
                    int shopItemPrice, std::optional<int> shopItemOffer, int shopItemAmount);
    void OnBuyButtonClick();

    // The price's rich text: the groups of three digits joined by "<size=38>،</size>", then
    // "<size=38>  تومان</size>".
    [[nodiscard]] static std::string PriceText(int price);
    // The offer's rich text: the groups joined by no-break spaces, then " <size=30>تومان</size>".
    [[nodiscard]] static std::string OfferText(int offer);

    [[nodiscard]] const std::string& Id() const { return _itemId; }

private:
    std::string _itemId;
    // On the app's running clock (Time::unscaledTime); none before the first tap.
    std::optional<double> _lastButtonClickTime;
    Engine::Core::Subscription click;
};

} // namespace Menu::CoinShop
