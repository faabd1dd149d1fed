#pragma once
// The local user's card hand at the bottom of the match screen.
//
// New cards slide in one by one, 0.4 s apart, and the hand is lowered and greyed 2 s after the last
// has entered; it is raised again when the user's seat may throw. A tapped card opens in the
// detail view with its description, its current cost and a Use button; a card dragged up out of
// the hand and let go above it is used at once, as the Use button would. A used card (the user's
// or an opponent's) shows for a second and is then laid on the pile, which is cleared at every
// turn change.
//
// The hand's elements live in one UI document (Content::Layouts::BuildCardHand builds them);
// each card is a Views::CardView on an object of its own, its elements made by `cardPrefab`.
//
// Points of attention:
// - The Use button and the drag use the card only while it is the user's turn and the local
//   tank's gems cover its current cost; the hand's own state changes only when the card-used
//   event arrives.
// - Every animation of a card stops that card's running tweens first. Steps put off to the next
//   frame or to later look the card up again: a card destroyed meanwhile (a turn change cleared
//   the pile) is skipped, not touched.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Platform/Geometry.h"
#include "GameCore/Shared/Models/Enums.h"
#include "Match/Targets/CardHand.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine::UI {
class Element;
class Label;
class UiDocument;
struct PointerData;
} // namespace Engine::UI

namespace Views {
class CardView;
}

namespace Managers {

// The effect created in the scene when a card of `id` is used (a template name; empty: none).
struct CardData {
    GameCore::Shared::Models::CardId id = GameCore::Shared::Models::CardId::MineDrop;
    std::string usePrefab;
};

class CardManager final : public Engine::Core::Component, public Match::Targets::ICardManager {
public:
    CardManager();
    ~CardManager() override;

    static inline Engine::Core::LiveInstance<CardManager, Engine::Core::InstancePolicy::NewestWins> Instance;

    // Seconds between two cards' entries, and how long after the last entry the hand is lowered.
    static constexpr float EntryInterval = 0.4f;
    static constexpr float LowerAfterEntries = 2.0f;
    // Panel units a card must be dragged up, out of the hand, to be used when let go.
    static constexpr float DragUseDistance = 160;

    // Set in the scene before the component starts: elements of the hand's document.
    Engine::UI::UiDocument* document = nullptr;
    Engine::UI::Element* gameUi = nullptr;
    Engine::UI::Element* cardsParent = nullptr;
    Engine::UI::Element* cardDetailRoot = nullptr;
    Engine::UI::Element* cardDetailPosition = nullptr;
    Engine::UI::Label* cardDetailDescriptionText = nullptr;
    Engine::UI::Label* cardDetailCostText = nullptr;
    Engine::UI::Label* cardDetailFullCostText = nullptr;
    Engine::UI::Element* cardDetailUseButton = nullptr;
    Engine::UI::Element* cardDetailCancelButton = nullptr;
    Engine::UI::Element* usedCardPosition = nullptr;
    Engine::UI::Element* usedCardsParent = nullptr;
    // Builds one card's elements inside the given parent and gives the card's root.
    std::function<Engine::UI::Element&(Engine::UI::Element& parent)> cardPrefab;
    std::vector<CardData> cardsData;

    // What the hand asks of the match: the controller's UseCard by default.
    std::function<void(int id)> useCard;

    // Match::Targets::ICardManager
    void CreateCard(const GameCore::Shared::DTO::CardData& cardData, bool isMine) override;
    void OnCardUsed(int playerIndex, const GameCore::Shared::DTO::CardData& cardData, int cost) override;
    void EnableCards() override;
    void DisableCards() override;
    void DestroyUsedCards() override;
    void UpdateCardsCost(int gems) override;

    // The new card view (CreateCard's result).
    Views::CardView& NewCard(const GameCore::Shared::DTO::CardData& cardData, bool isMine);
    void OnCardClick(Views::CardView& card);
    void ExpandCard(Views::CardView& card);
    void ShrinkCard(Views::CardView& card);
    void ButtonCancel();
    void ButtonUse();

    // State, for the scene's tests and tools.
    [[nodiscard]] const std::vector<Views::CardView*>& Cards() const { return _cards; }
    [[nodiscard]] const std::vector<Views::CardView*>& UsedCards() const { return _usedCards; }
    [[nodiscard]] Views::CardView* ExpandedCard() const { return _expandedCard; }
    [[nodiscard]] std::size_t QueuedCards() const { return _cardsEnterAnimationQueue.size(); }
    [[nodiscard]] bool Raised() const { return _raised; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddCard(Views::CardView& card);
    // The card may be used now: the user's turn, and gems that cover its cost.
    [[nodiscard]] bool CanUse(const Views::CardView& card) const;
    [[nodiscard]] bool InHand(const Views::CardView& card) const;
    [[nodiscard]] bool OnPile(const Views::CardView& card) const;
    void UseCard(int id);
    void DestroyAnimated(Views::CardView& card);
    void AttachDrag(Views::CardView& card);
    void DragMove(Views::CardView& card, const Engine::UI::PointerData& data);
    void DragEnd(Views::CardView& card, const Engine::UI::PointerData& data);
    // Raises or lowers the hand: its container slides to `localY` (its offset from the laid-out
    // place, y down) and scales to `scale`.
    void MoveHand(float localY, float scale);

    std::vector<Views::CardView*> _cards;
    std::vector<Views::CardView*> _usedCards;
    std::deque<Views::CardView*> _cardsEnterAnimationQueue;
    Views::CardView* _expandedCard = nullptr;
    double _lastDequeueTime = -1e9;
    Engine::Platform::Vector2 _cardsOriginalScale{0.9f, 0.9f};
    // The raised hand's offset from its laid-out place (y down), taken when the component starts.
    float _cardsParentOriginalPosY = 0;
    bool _raised = true;
    Engine::Core::RoutineHandle lowerAfterEntries;
    Engine::Core::SubscriptionSet subscriptions;
    std::optional<Match::Targets::CardManager::Registration> registration;

    struct Drag {
        Views::CardView* card = nullptr;
        Engine::Platform::Vector2 start;  // where the press began
        Engine::Platform::Vector2 origin; // the card's centre when it began to move
        bool moving = false;
        // The release of a drag also ends as a click on the card: that one opens nothing.
        bool suppressClick = false;
    } drag;
};

} // namespace Managers
