#pragma once
// One free coin gift of the coin shop: name, coins, icon and a claim button that sends "e102".
// A claimed gift's button is dead and says so. The coins arrive by the server's "e55".

#include "Engine/Core/Event.h"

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
}

namespace Menu::CoinShop {

class FreeCoinItem {
public:
    static constexpr const char* ClaimedText = "دریافت شده";

    // Set as the row is made.
    Engine::UI::Element* root = nullptr;
    Engine::UI::Label* nameText = nullptr;
    Engine::UI::Label* amountText = nullptr;
    Engine::UI::Image* iconImage = nullptr;
    Engine::UI::Button* claimButton = nullptr;
    Engine::UI::Label* claimLabel = nullptr;
    // The coin shop's lock of claim taps, and what it is held for; absent: every tap claims.
    Menu::Shop::PurchaseLock* purchaseLock = nullptr;
    Engine::Core::Component* lockOwner = nullptr;

    void Initialize(const std::string& itemId, const std::string& itemName, int rewardAmount, const std::string& icon,
                    bool claimed);
    void OnClaimButtonClick();
    // The button takes taps while the gift is unclaimed and no claim waits for its answer.
    void ApplyLock(bool locked);

    [[nodiscard]] const std::string& Id() const { return _itemId; }
    [[nodiscard]] bool Claimed() const { return _claimed; }

private:
    std::string _itemId;
    bool _claimed = false;
    std::string claimCaption;
    Engine::Core::Subscription click;
};

} // namespace Menu::CoinShop
