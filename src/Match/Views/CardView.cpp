/*
 * Fills a card's template elements from card data and keeps its cost, count and disabled look up
 * to date. Bind must come first, since it finds the elements that Initialize and the later setters
 * write to. Initialize copies the data, fetches the pictures and prices the card from the local
 * tank's gems, which are looked up afresh for each calculation. A tap on the button, subscribed in
 * Start, plays a sound and raises OnClick with the card.
 */
#include "Match/Views/CardView.h"

#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Link/ClientData.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/MenuSoundManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Views/TankView.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Views {

namespace {

using GameCore::Shared::Models::CardId;
using GameCore::Shared::Models::CardType;

template <class T>
T* Named(Engine::UI::Element& root, const char* name)
{
    // A null from Q stays null through the cast, so a missing element and one of another type both
    // come back as null.
    return dynamic_cast<T*>(root.Q(name));
}

} // namespace

int CardCost(int gems, int costMinimum, int costPercentage)
{
    // Multiplying before dividing keeps the fraction: 250 gems at 15 percent give 3750 / 100 = 37,
    // where dividing first would give 30. The product of two ints fits in 64 bits.
    const std::int64_t share = static_cast<std::int64_t>(gems) * costPercentage / 100; // truncates towards zero
    // With a minimum of 20, those 250 gems cost 37, while 100 gems give a share of 15 and so cost
    // 20.
    const std::int64_t cost = std::max<std::int64_t>(costMinimum, share);
    return static_cast<int>(std::clamp<std::int64_t>(cost, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<int> LocalTankGems()
{
    // Outside a match the local seat is -1: Seat() answers nothing for it, so no seat is read.
    auto* controller = Managers::GameViewManager::Instance.Get();
    if (controller == nullptr || ClientData::InGameIndex < 0)
        return std::nullopt;
    const Managers::PlayerViewManager* seat = controller->Seat(ClientData::InGameIndex);
    // A seat may have no tank; that also answers nothing, which callers can tell apart from a tank
    // holding 0 gems.
    const TankView* tank = seat != nullptr ? seat->Piece.Get() : nullptr;
    if (tank == nullptr)
        return std::nullopt;
    return tank->Gems;
}

std::string CardIconPath(int id)
{
    // Stays null for an id that matches no case, and the path then ends in the number.
    const char* name = nullptr;
    switch (static_cast<CardId>(id)) {
    case CardId::MineDrop: name = "MineDrop"; break;
    case CardId::InstantHealth: name = "InstantHealth"; break;
    case CardId::AdditionalDice: name = "AdditionalDice"; break;
    case CardId::ExplosiveTank: name = "ExplosiveTank"; break;
    case CardId::Barricade: name = "Barricade"; break;
    case CardId::GemMagnet: name = "GemMagnet"; break;
    case CardId::DefensiveShield: name = "DefensiveShield"; break;
    case CardId::RangedShot: name = "RangedShot"; break;
    }
    return "Cards/Icons/" + (name != nullptr ? std::string(name) : std::to_string(id));
}

std::string CardBodyPath(CardType type)
{
    switch (type) {
    case CardType::Damage: return "Cards/Body Damage";
    case CardType::Health: return "Cards/Body Health";
    case CardType::Utility: return "Cards/Body Utility";
    }
    return "Cards/Body " + std::to_string(static_cast<int>(type));
}

CardView::CardView() = default;

CardView::~CardView()
{
    // The widget owns its elements: they leave the document with it.
    if (root != nullptr && !rootLife.expired())
        root->RemoveFromHierarchy();
}

void CardView::Bind(Engine::UI::Element& cardRoot)
{
    root = &cardRoot;
    rootLife = cardRoot.LifeToken();
    cardBody = cardRoot.Q("Body");
    nameText = Named<Engine::UI::Label>(cardRoot, "Name");
    costText = Named<Engine::UI::Label>(cardRoot, "Cost");
    countText = Named<Engine::UI::Label>(cardRoot, "Count");
    cardImage = Named<Engine::UI::Image>(cardRoot, "CardImage");
    iconImage = Named<Engine::UI::Image>(cardRoot, "Icon");
    cardButton = cardRoot.Q("CardButton");
    disabledOverlay = cardRoot.Q("DisabledOverlay");
    countField = cardRoot.Q("CountField");
    // Only these four are required, because later code uses the name and cost labels without a
    // null check. The other elements may be absent, and each use of them tests for that.
    if (cardBody == nullptr || nameText == nullptr || costText == nullptr || cardButton == nullptr)
        throw std::logic_error("CardView: the card template lacks \"Body\", \"Name\", \"Cost\" or \"CardButton\"");
}

void CardView::Initialize(const GameCore::Shared::DTO::CardData& cardData)
{
    cardName = cardData.Name;
    nameText->text = cardName;
    id = cardData.Id;
    costMinimum = cardData.CostMin;
    costPercentage = cardData.CostPercent;
    // The count restarts at 1, but the count field is left as the template has it; SetCount is
    // what displays it.
    count = 1;
    if (countText != nullptr)
        countText->text = "x1";
    levelToUnlock = cardData.UnlockedAtLevel;
    type = cardData.Type;
    description = cardData.Description;

    // Pictures may be unset, and may return nothing for a path; in both cases the image keeps the
    // sprite it had.
    if (Pictures) {
        if (iconImage != nullptr)
            if (auto sprite = Pictures(CardIconPath(id)))
                iconImage->sprite = *sprite;
        if (cardImage != nullptr)
            if (auto sprite = Pictures(CardBodyPath(type)))
                cardImage->sprite = *sprite;
    }

    const int cost = CalculateCardCost(*this);
    const std::optional<int> gems = LocalTankGems();
    const bool inMatch = ClientData::InGameIndex != -1;
    // Outside a match the cost is always shown as affordable. In a match without a tank the gems
    // count as 0, so a cost above 0 gets the unaffordable colour.
    UpdateDisplayCost(cost, !inMatch || gems.value_or(0) >= cost);
}

int CardView::CalculateCardCost(const CardView& card)
{
    // Without a tank the share is 0, so the cost is costMinimum, or 0 if the minimum is negative.
    return CardCost(LocalTankGems().value_or(0), card.costMinimum, card.costPercentage);
}

void CardView::UpdateDisplayCost(int cost, bool canAfford)
{
    costText->text = std::to_string(cost);
    costText->style.color = canAfford ? AffordableColor : UnaffordableColor;
}

void CardView::EnableCard()
{
    if (disabledOverlay != nullptr)
        disabledOverlay->style.display = Engine::UI::Display::None;
}

void CardView::DisableCard()
{
    if (disabledOverlay != nullptr)
        disabledOverlay->style.display = Engine::UI::Display::Flex;
}

bool CardView::Disabled() const
{
    // The overlay's display is the whole disabled state: a template without an overlay never
    // reports disabled, and Clicked does not consult it.
    return disabledOverlay != nullptr && disabledOverlay->style.display != Engine::UI::Display::None;
}

void CardView::SetCount(int newCount)
{
    if (countField != nullptr)
        countField->style.display = Engine::UI::Display::Flex;
    count = newCount;
    if (countText != nullptr)
        countText->text = "x" + std::to_string(newCount);
}

void CardView::Start()
{
    if (cardButton != nullptr)
        buttonClick = cardButton->Clicked.Subscribe([this] { Clicked(); });
}

void CardView::OnDestroy()
{
    // Drops the click subscription, whose handler captures this.
    buttonClick = {};
    // The body's tweens are keyed by the element alone; they must end before it does.
    if (cardBody != nullptr)
        Engine::Tween::Kill(Engine::Tween::TweenTarget::Key(cardBody));
}

void CardView::Clicked()
{
    if (auto* sounds = Managers::MenuSoundManager::Instance.Get())
        sounds->PlaySound("Click");
    OnClick.Invoke(*this);
}

} // namespace Views
