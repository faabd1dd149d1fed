#pragma once
// One lootbox of the shop: its closed picture, name, description and coin price, and a buy button
// that sends "e91" when the user has the coins. The price shows red while the coins are too few.

#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"

#include <optional>
#include <string>

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Engine::Core {
class Component;
}

namespace Menu::Shop {

class PurchaseLock;

class ShopLootboxItem {
public:
    // The price's colour while the coins are too few.
    static constexpr Engine::Core::Color TooDearColor{1, 0, 0, 1};

    // Set as the row is made.
    Engine::UI::Element* root = nullptr;
    Engine::UI::Label* nameText = nullptr;
    Engine::UI::Label* priceText = nullptr;
    Engine::UI::Label* descriptionText = nullptr;
    Engine::UI::Label* descriptionText2 = nullptr;
    Engine::UI::Image* itemImage = nullptr;
    Engine::UI::Button* buyButton = nullptr;
    // The shop's lock of purchase taps; absent: every tap may buy.
    PurchaseLock* purchaseLock = nullptr;
    // What the lock is held for.
    Engine::Core::Component* lockOwner = nullptr;

    void Initialize(const std::string& id, const std::string& itemName, const std::string& itemDescription, int itemPrice,
                    const std::string& imageName);
    void OnBuyClicked();
    // Colours the price for the user's coins (ClientData::Coins).
    void UpdatePriceColor();

    [[nodiscard]] const std::string& Id() const { return _id; }
    [[nodiscard]] int Price() const { return _price; }

private:
    std::string _id;
    std::string _name;
    std::string _description;
    int _price = 0;
    std::string _imageName;
    // The template's own colour of the price, restored once the coins suffice.
    std::optional<Engine::Core::Color> templatePriceColor;
    Engine::Core::Subscription click;
};

} // namespace Menu::Shop
