#pragma once
// The card widget: one card of the match hand, of the deck builder, the lootbox and the level-up
// screens. A component whose object owns the card's elements in a UI document: `root` is the
// card (its place and scale), `cardBody` the picture part that moves on its own while the card
// slides in or flies between the hand, the detail view and the pile.
//
// The cost of a card is a share of the holder's gems with a floor. Outside a match (the menus, or
// a match the user has no seat in) the holder has no gems, so the widget shows the floor, in
// white: the widget never reads a seat the user does not have.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Style.h"
#include "GameCore/Shared/DTO/CardData.h"
#include "GameCore/Shared/Models/Enums.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine::UI {
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Views {

// The cost of a card whose holder has `gems`: max(costMinimum, gems × costPercentage / 100,
// truncated towards zero). Saturates at the int range instead of overflowing.
[[nodiscard]] int CardCost(int gems, int costMinimum, int costPercentage);
// The local seat's tank gems during a match; none outside one (no local seat, no tank).
[[nodiscard]] std::optional<int> LocalTankGems();
// The resource paths of a card's pictures: "Cards/Icons/MineDrop" (an id without a name gives its
// number) and "Cards/Body Damage".
[[nodiscard]] std::string CardIconPath(int id);
[[nodiscard]] std::string CardBodyPath(GameCore::Shared::Models::CardType type);

class CardView final : public Engine::Core::Component {
public:
    CardView();
    ~CardView() override;

    // The cost label's colours.
    static constexpr Engine::UI::Color AffordableColor{1, 1, 1, 1};
    static constexpr Engine::UI::Color UnaffordableColor{1, 0.41f, 0.41f, 1};

    // Where the widget's pictures come from (a resource path to a sprite); unset or empty: the
    // template's own plain look.
    static inline std::function<std::optional<Engine::UI::Sprite>(const std::string&)> Pictures;

    // Elements of the template, found by Bind.
    Engine::UI::Element* root = nullptr;
    Engine::UI::Element* cardBody = nullptr;
    Engine::UI::Label* nameText = nullptr;
    Engine::UI::Label* costText = nullptr;
    Engine::UI::Label* countText = nullptr;
    Engine::UI::Image* cardImage = nullptr;
    Engine::UI::Image* iconImage = nullptr;
    Engine::UI::Element* cardButton = nullptr;
    Engine::UI::Element* disabledOverlay = nullptr;
    Engine::UI::Element* countField = nullptr;

    int id = 0;
    std::string cardName;
    int costMinimum = 0;
    int costPercentage = 0;
    int count = 1;
    std::string description;
    int levelToUnlock = 0;
    GameCore::Shared::Models::CardType type = GameCore::Shared::Models::CardType::Damage;

    // Raised with the card when its button is tapped (after the click sound).
    Engine::Core::Event<CardView&> OnClick;

    // Takes the elements of a card template ("Body", "Name", "Cost", "Count", "CardImage", "Icon",
    // "CardButton", "DisabledOverlay", "CountField") at or below `cardRoot`, which the widget owns
    // from now on: it leaves the document when the widget is destroyed.
    void Bind(Engine::UI::Element& cardRoot);
    void Initialize(const GameCore::Shared::DTO::CardData& cardData);
    [[nodiscard]] static int CalculateCardCost(const CardView& card);
    void UpdateDisplayCost(int cost, bool canAfford);
    void EnableCard();
    void DisableCard();
    [[nodiscard]] bool Disabled() const;
    void SetCount(int newCount);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Clicked();
    Engine::Core::Subscription buttonClick;
    std::weak_ptr<void> rootLife;
};

} // namespace Views
