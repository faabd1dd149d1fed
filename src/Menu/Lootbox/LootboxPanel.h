#pragma once
// The lootbox reveal: shows the next unopened box the server sends ("e54"), opens it at a tap and
// reveals its cards one by one, each tap after the last card's clip; the close control asks for
// the next box and, right after the tutorial, leads to the Deck tab.
//
// Points of attention:
// - The clips run on the panel's animation player (the frame loop's scaled time, so the manual
//   clock in tests); the events "OnShowEnd", "OnOpenEnd" and "OnClaimEnd" at their ends move the
//   reveal on. A tap is read once per frame, in Update.
// - A box that arrives while one is shown is dropped; closing asks the server again.
// - The cards of a box are read from its texts by Models::ReadCardRewards: a text that does not
//   read, or a reward that is no card, is not shown (and is logged).

#include "Engine/Core/GameObject.h"
#include "Engine/UI/UiAnimation.h"
#include "GameCore/Shared/Models/LootBoxRewardData.h"
#include "Link/Listeners/Targets/MenuPanels.h"
#include "Menu/Lootbox/LootboxRarityAppearance.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Engine::UI {
class Button;
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Views {
class CardView;
}

namespace Menu::Lootbox {

class LootboxPanel final : public Engine::Core::Component, public Listeners::Targets::ILootboxPanel {
public:
    // The turn of the rays, degrees per second (clockwise).
    static constexpr float RaysDegreesPerSecond = -20;
    static constexpr float ClaimedCardScale = 0.85f;

    [[nodiscard]] bool IsShown() const { return _isShown; }
    [[nodiscard]] bool IsOpened() const { return _isOpened; }

    // Set with the scene.
    Engine::UI::Element* panel = nullptr;
    std::unique_ptr<Engine::UI::UiAnimator> animation;
    Engine::UI::Image* lightRaysTransform = nullptr;
    Engine::UI::Image* lightRaysTransform2 = nullptr;
    Engine::UI::Image* lootboxImage = nullptr;
    Engine::UI::Image* backLightImage = nullptr;
    Engine::UI::Image* backRaysImage = nullptr;
    Engine::UI::Element* cardHolder = nullptr;
    Engine::UI::Label* itemName = nullptr;
    Engine::UI::Label* itemDescription = nullptr;
    Engine::UI::Label* itemCount = nullptr;
    Engine::UI::Element* allClaimedItemsParent = nullptr;
    std::vector<LootboxRarityAppearance> appearances;
    // Makes one card widget's elements under the parent; gives the card's root.
    std::function<Engine::UI::Element&(Engine::UI::Element& parent)> cardPrefab;
    // The full-screen tap target and the close control.
    Engine::UI::Element* tapArea = nullptr;
    Engine::UI::Button* closeButton = nullptr;

    void ClaimLootbox(const GameCore::Shared::DTO::LootBoxDto& lootbox) override;
    void OpenLootbox();
    void ClaimCard();
    void OnShowEnd();
    void OnOpenEnd();
    void OnClaimEnd();
    void OnClosePanel();

    // The look of the box shown: the first appearance of the box's ImageName, else the first.
    [[nodiscard]] const LootboxRarityAppearance* CurrentAppearance() const { return _currentAppearance; }
    // The cards revealed so far, in order, the last one still on the stage until the next tap.
    [[nodiscard]] const std::vector<Views::CardView*>& RevealedCards() const { return revealed; }
    [[nodiscard]] std::size_t CardsToReveal() const { return _currentReceivedItems.size(); }
    [[nodiscard]] bool CanClaim() const { return _canClaim; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _isShown = false;
    bool _isOpened = false;
    bool _canClaim = false;
    bool pressed = false;
    const LootboxRarityAppearance* _currentAppearance = nullptr;
    std::deque<GameCore::Shared::Models::LootBoxRewardData::Card> _currentReceivedItems;
    Views::CardView* _currentItem = nullptr;
    std::vector<Views::CardView*> revealed;
    std::vector<Engine::Core::Subscription> subscriptions;
};

} // namespace Menu::Lootbox
