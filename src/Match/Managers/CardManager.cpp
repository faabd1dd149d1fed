/*
 * Runs the local player's hand of cards and the pile of used ones. A dealt card waits hidden in a
 * queue until Update lets it slide in; from the hand it can be opened in the detail view or
 * dragged out, and both ways end in UseCard, which only passes the id on. The card leaves the hand
 * when OnCardUsed reports the use, which shows it and then moves it to the pile. Which of the two
 * lists holds a card decides where ShrinkCard sends it, so the lists must be changed in step with
 * the moves. Positions are read after a document update, because they come from the layout.
 */
#include "Match/Managers/CardManager.h"

#include "Engine/Core/Templates.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiDocument.h"
#include "Engine/UI/UiTweens.h"
#include "Link/ClientData.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Views/CardView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Managers {

namespace {

using Engine::Platform::Vector2;
using Engine::UI::Element;

constexpr float MoveTime = 0.2f;
constexpr float EntryTime = 0.4f;
// Seconds a used card stays on show before it moves to the pile.
constexpr float UsedCardShowTime = 1.0f;
constexpr float PileScale = 0.3f;
// Below the hand's own place, in panel units (y down), while the hand is lowered.
constexpr float LoweredBy = 50;
constexpr float LoweredScale = 0.8f;
// Where a dealt card's body starts below its place in the hand.
constexpr float EntryDrop = 100;
// How far a press must move before it drags the card.
constexpr float DragThreshold = 12;

// ---- placing cards ----
// Positions are world positions of the UI engine (an element's centre as drawn, in panel units);
// a card's scale is about its centre, so it leaves that place where it is.

// Out of the hand's row: the card is laid out at its new parent's top-left and placed by its local
// offset alone, which starts where the card is drawn now.
void TakeOutOfRow(Element& card, Element& parent)
{
    card.style.position = Engine::UI::Position::Absolute;
    card.style.left = Engine::UI::Px(0);
    card.style.top = Engine::UI::Px(0);
    card.SetParent(parent);
}

// Back into the hand's row at `index`, in the slot the layout gives it.
void PutInRow(Element& card, Element& hand, std::size_t index)
{
    card.style.position = Engine::UI::Position::Relative;
    card.style.left.reset();
    card.style.top.reset();
    card.SetParentAt(hand, index, false);
    card.SetLocalPosition({0, 0});
}

// A card is animated on two elements: the root carries its place and scale, the body an offset
// inside the root. Their tweens are stopped separately, so one can be redirected while the other
// runs on.
void StopCard(const Views::CardView& card) { Engine::UI::KillTweens(*card.root); }

void StopBody(const Views::CardView& card) { Engine::UI::KillTweens(*card.cardBody); }

// The body's offset from its place in the card, in the card's own units.
void SetBodyOffset(const Views::CardView& card, Vector2 offset) { card.cardBody->SetLocalPosition(offset); }

void MoveBodyHome(const Views::CardView& card, float duration) { Engine::UI::MoveLocal(*card.cardBody, {0, 0}, duration); }

} // namespace

CardManager::CardManager() = default;
CardManager::~CardManager() = default;

void CardManager::Awake()
{
    Instance.Claim(*this);
    registration.emplace(*this);
    // A handler set before the component wakes is kept; otherwise uses go to the match controller,
    // and are dropped while there is none.
    if (!useCard)
        useCard = [](int id) {
            if (auto* controller = GameViewManager::Instance.Get())
                controller->UseCard(id);
        };
}

void CardManager::Start()
{
    // The hand's elements and the template are required, as later methods use them unchecked. The
    // detail view's buttons and texts are optional and tested at each use.
    if (document == nullptr || gameUi == nullptr || cardsParent == nullptr || cardDetailRoot == nullptr ||
        cardDetailPosition == nullptr || usedCardPosition == nullptr || usedCardsParent == nullptr || !cardPrefab)
        throw std::logic_error("CardManager: the hand's elements or the card template are not set");
    // Raising and lowering are both computed from this one value, so repeating them does not shift
    // the hand.
    _cardsParentOriginalPosY = cardsParent->LocalPosition().y;
    Engine::UI::SetDisplayed(cardDetailRoot, false);
    if (cardDetailUseButton != nullptr)
        subscriptions += cardDetailUseButton->Clicked.Subscribe([this] { ButtonUse(); });
    if (cardDetailCancelButton != nullptr)
        subscriptions += cardDetailCancelButton->Clicked.Subscribe([this] { ButtonCancel(); });
}

void CardManager::OnDestroy()
{
    // These handlers hold a plain pointer to this manager, so they must go before it does.
    subscriptions.Clear();
    registration.reset();
}

// Lets in at most one waiting card per call, and only when more than EntryInterval has passed
// since the last one.
void CardManager::Update()
{
    if (_cardsEnterAnimationQueue.empty())
        return;
    if (Engine::Core::Time::time - _lastDequeueTime <= EntryInterval)
        return;
    _lastDequeueTime = Engine::Core::Time::time;
    Views::CardView* card = _cardsEnterAnimationQueue.front();
    _cardsEnterAnimationQueue.pop_front();
    Engine::UI::SetDisplayed(card->root, true);
    StopBody(*card);
    // Only the body slides, from the drop AddCard gave it; the root already stands in its slot in
    // the row.
    MoveBodyHome(*card, EntryTime);
    if (_cardsEnterAnimationQueue.empty()) {
        // Restarted whenever the queue runs empty, so the delay before the hand is lowered counts
        // from the latest card to enter.
        lowerAfterEntries.Stop();
        lowerAfterEntries = Utilities::Extensions::After(this, LowerAfterEntries, [this] { DisableCards(); });
    }
}

// ---- dealing ----

void CardManager::CreateCard(const GameCore::Shared::DTO::CardData& cardData, bool isMine)
{
    NewCard(cardData, isMine);
}

Views::CardView& CardManager::NewCard(const GameCore::Shared::DTO::CardData& cardData, bool isMine)
{
    // The card's object is a child of this manager's object, while its elements are built for the
    // hand's row.
    Engine::Core::GameObject& object = Engine::Core::GameObject::Create("Card " + cardData.Name, &gameObject());
    auto& card = object.AddComponent<Views::CardView>();
    card.Bind(cardPrefab(*cardsParent));
    card.Initialize(cardData);
    // The card's click subscription has no end, so it holds a checked reference instead of a plain
    // pointer to the manager.
    Engine::Core::Ref<CardManager> self(this);
    card.OnClick.SubscribeForever([self](Views::CardView& clicked) {
        if (auto* manager = self.Get())
            manager->OnCardClick(clicked);
    });
    AttachDrag(card);
    // Other cards do not join the hand: they get no entry slide, and the caller has to place them.
    if (isMine)
        AddCard(card);
    return card;
}

// Appends to the hand at once but keeps the card hidden until Update takes it from the queue.
// Until then it already counts for InHand and for cost updates.
void CardManager::AddCard(Views::CardView& card)
{
    _cards.push_back(&card);
    StopBody(card);
    SetBodyOffset(card, {0, EntryDrop});
    Engine::UI::SetDisplayed(card.root, false);
    _cardsEnterAnimationQueue.push_back(&card);
}

// ---- opening and closing ----

bool CardManager::InHand(const Views::CardView& card) const
{
    return std::find(_cards.begin(), _cards.end(), &card) != _cards.end();
}

bool CardManager::OnPile(const Views::CardView& card) const
{
    return std::find(_usedCards.begin(), _usedCards.end(), &card) != _usedCards.end();
}

// Needs the local player's turn and enough gems; gems equal to the cost are enough. Without a
// controller or a known gem count the answer is no. Whether the card is in the hand is not asked
// here.
bool CardManager::CanUse(const Views::CardView& card) const
{
    const auto* controller = GameViewManager::Instance.Get();
    if (controller == nullptr || controller->CurrentPlayerTurn != ClientData::InGameIndex)
        return false;
    const std::optional<int> gems = Views::LocalTankGems();
    return gems && *gems >= Views::CardView::CalculateCardCost(card);
}

void CardManager::OnCardClick(Views::CardView& card)
{
    // Set by DragEnd so that the click following a drag does not open the card; used up by one
    // click.
    if (drag.suppressClick) {
        drag.suppressClick = false;
        return;
    }
    ExpandCard(card);
}

// Opens a card in the detail view, closing another open one first so that only one is out of its
// place.
void CardManager::ExpandCard(Views::CardView& card)
{
    if (_expandedCard != nullptr && _expandedCard != &card)
        ShrinkCard(*_expandedCard);
    // Brings the layout up to date before the positions below are read.
    document->Update();

    Engine::UI::SetDisplayed(cardDetailRoot, true);
    _expandedCard = &card;
    StopCard(card);
    TakeOutOfRow(*card.root, *cardDetailRoot);
    Engine::UI::Move(*card.root, cardDetailPosition->WorldPosition(), MoveTime);
    Engine::UI::Scale(*card.root, cardDetailPosition->LocalScale(), MoveTime);
    // The card may still be sliding in; its body is put at home so that it lines up with the root.
    StopBody(card);
    SetBodyOffset(card, {0, 0});

    if (cardDetailDescriptionText != nullptr)
        cardDetailDescriptionText->text = card.description;
    const int cost = Views::CardView::CalculateCardCost(card);
    // An unknown gem count reads as 0, so a card with a positive cost shows as unaffordable.
    const int gems = Views::LocalTankGems().value_or(0);
    if (cardDetailCostText != nullptr) {
        cardDetailCostText->text = std::to_string(cost);
        cardDetailCostText->style.color =
            gems < cost ? Views::CardView::UnaffordableColor : Views::CardView::AffordableColor;
    }
    // A percentage of 20 and a minimum of 5 read "20% > 5".
    if (cardDetailFullCostText != nullptr)
        cardDetailFullCostText->text = std::to_string(card.costPercentage) + "% > " + std::to_string(card.costMinimum);
    if (cardDetailUseButton != nullptr) {
        // A card opened from the pile can only be read, so its button is hidden.
        Engine::UI::SetDisplayed(cardDetailUseButton, InHand(card));
        cardDetailUseButton->SetEnabled(CanUse(card));
    }
}

// Sends a card home from wherever it is: a hand card to its slot, a pile card to the pile, and a
// card in neither list away with a shrinking animation. It leaves _expandedCard to the caller.
void CardManager::ShrinkCard(Views::CardView& card)
{
    document->Update();
    Engine::Core::Ref<Views::CardView> ref(&card);
    if (InHand(card)) {
        // Read before the card rejoins the row, since that changes where it is drawn.
        const Vector2 remembered = card.root->WorldPosition();
        // Back to its place among the hand's cards.
        std::size_t index = 0;
        // Counts the hand cards before this one that are in the row now; those opened or dragged
        // have another parent. With A, B, C and D in hand, B still out and C coming back, only A
        // counts and C goes to index 1.
        for (Views::CardView* other : _cards) {
            if (other == &card)
                break;
            if (other->root->Parent() == cardsParent)
                ++index;
        }
        PutInRow(*card.root, *cardsParent, index);
        // The slot's position is known only after the next layout. The body stays hidden for that
        // frame, so the card does not flash up in the slot before its slide starts.
        Engine::UI::SetDisplayed(card.cardBody, false);
        StopCard(card);
        Engine::UI::Scale(*card.root, _cardsOriginalScale, MoveTime);
        Utilities::Extensions::AfterFrames(this, 1, [this, ref, remembered] {
            Views::CardView* view = ref.Get();
            // Gone meanwhile, or taken out of the hand (used): nothing left to bring home.
            if (view == nullptr || view->root->Parent() != cardsParent)
                return;
            document->Update();
            Engine::UI::SetDisplayed(view->cardBody, true);
            StopBody(*view);
            // Offsets the body so that it is drawn where the card was, although the root is
            // already in its slot; the slide then closes that gap.
            SetBodyOffset(*view, view->root->PanelToLocal(remembered));
            MoveBodyHome(*view, MoveTime);
        });
    } else if (OnPile(card)) {
        TakeOutOfRow(*card.root, *usedCardsParent);
        // The root goes to the pile at once; one frame later the body is set back to the detail
        // view's place and slides over from there.
        card.root->SetWorldPosition(usedCardsParent->WorldPosition());
        StopCard(card);
        Engine::UI::Scale(*card.root, PileScale, MoveTime);
        Utilities::Extensions::AfterFrames(this, 1, [this, ref] {
            Views::CardView* view = ref.Get();
            // The pile may have been cleared or the card opened again during that frame.
            if (view == nullptr || !OnPile(*view) || view == _expandedCard)
                return;
            document->Update();
            StopBody(*view);
            SetBodyOffset(*view, view->root->PanelToLocal(cardDetailPosition->WorldPosition()));
            MoveBodyHome(*view, MoveTime);
        });
    } else {
        DestroyAnimated(card);
    }
}

void CardManager::DestroyAnimated(Views::CardView& card)
{
    StopCard(card);
    // The object can be destroyed before the tween ends, so the callback checks that the card
    // still lives.
    Engine::Core::Ref<Views::CardView> ref(&card);
    Engine::UI::Scale(*card.root, 0, MoveTime).OnComplete([ref] {
        if (Views::CardView* view = ref.Get())
            Engine::Core::GameObject::Destroy(view->gameObject());
    });
}

void CardManager::ButtonCancel()
{
    if (_expandedCard == nullptr)
        return;
    Views::CardView* card = std::exchange(_expandedCard, nullptr);
    ShrinkCard(*card);
    Engine::UI::SetDisplayed(cardDetailRoot, false);
}

// Asks for the use but leaves the card open; OnCardUsed closes it. The button is disabled at once
// so that a second press does not ask again.
void CardManager::ButtonUse()
{
    if (_expandedCard == nullptr)
        return;
    if (cardDetailUseButton != nullptr)
        cardDetailUseButton->SetEnabled(false);
    UseCard(_expandedCard->id);
}

void CardManager::UseCard(int id)
{
    if (useCard)
        useCard(id);
}

// ---- used cards ----

void CardManager::OnCardUsed(int playerIndex, const GameCore::Shared::DTO::CardData& cardData, int cost)
{
    SoundManager::PlaySound("CardUse", 1);

    // Stays null for another player's card, or when the hand holds no card with this id; a new
    // card is then made for the show.
    Views::CardView* card = nullptr;
    if (playerIndex == ClientData::InGameIndex) {
        // Cards are matched by id, so with duplicates in hand the first one is taken.
        const auto found = std::find_if(_cards.begin(), _cards.end(),
                                        [&](const Views::CardView* c) { return c->id == cardData.Id; });
        card = found != _cards.end() ? *found : nullptr;
        Engine::UI::SetDisplayed(cardDetailRoot, false);
        if (card != nullptr && card == _expandedCard) {
            // Must run while the card is still in the hand list, or it would be destroyed as a
            // card without a home. The slide it schedules for the next frame gives up, because the
            // card has a different parent by then.
            ShrinkCard(*card);
            _expandedCard = nullptr;
        }
        if (card != nullptr) {
            std::erase(_cards, card);
            // A card used before its entry must leave the queue too, or Update would later slide
            // it in again.
            std::erase(_cardsEnterAnimationQueue, card);
            // DisableCards may have disabled it with the lowered hand, and once out of the list
            // EnableCards no longer reaches it.
            card->EnableCard();
        }
    }
    if (card == nullptr) {
        card = &NewCard(cardData, false);
        card->UpdateDisplayCost(cost, true);
    }

    const auto effect = std::find_if(cardsData.begin(), cardsData.end(),
                                     [&](const CardData& entry) { return static_cast<int>(entry.id) == cardData.Id; });
    // A card without an effect is normal and passes silently; a named effect that is not
    // registered is logged and the use goes on.
    if (effect != cardsData.end() && !effect->usePrefab.empty()) {
        if (Engine::Core::Templates::Has(effect->usePrefab))
            Engine::Core::Templates::Instantiate(effect->usePrefab);
        else
            Logger::LogWarning("CardManager | OnCardUsed | no effect \"" + effect->usePrefab + "\"");
    }

    // From here on the card counts as a pile card, so opening and closing it during the show sends
    // it to the pile.
    _usedCards.push_back(card);
    document->Update();
    Engine::UI::SetDisplayed(card->root, true);
    // ShrinkCard may have hidden the body just now, and a card still waiting for its entry has a
    // hidden root.
    Engine::UI::SetDisplayed(card->cardBody, true);
    StopBody(*card);
    SetBodyOffset(*card, {0, 0});
    TakeOutOfRow(*card->root, *gameUi);
    StopCard(*card);
    // Lays the card out under its new parent before its world position is set.
    document->Update();
    card->root->SetWorldPosition(usedCardPosition->WorldPosition());
    card->root->SetLocalScale({0, 0});
    Engine::UI::Scale(*card->root, _cardsOriginalScale, MoveTime);

    Engine::Core::Ref<Views::CardView> ref(card);
    Utilities::Extensions::After(card, UsedCardShowTime, [this, ref] {
        Views::CardView* view = ref.Get();
        // Another parent means the card was opened or has reached the pile by another way; its
        // timed move then no longer applies.
        if (view == nullptr || view == _expandedCard || view->root->Parent() != gameUi)
            return;
        document->Update();
        Engine::UI::Move(*view->root, usedCardsParent->WorldPosition(), MoveTime);
        Engine::UI::Scale(*view->root, PileScale, MoveTime);
        // Waits as long as the move takes, so the card changes parent on arrival, about 1.2 s
        // after the use. The same checks are repeated because it can be opened on the way.
        Utilities::Extensions::After(view, MoveTime, [this, ref] {
            Views::CardView* landed = ref.Get();
            if (landed == nullptr || landed == _expandedCard || landed->root->Parent() != gameUi)
                return;
            document->Update();
            TakeOutOfRow(*landed->root, *usedCardsParent);
        });
    });
}

void CardManager::DestroyUsedCards()
{
    // The list is emptied first. An open card is spared here, but it now belongs to neither list,
    // so closing it makes ShrinkCard destroy it.
    const std::vector<Views::CardView*> pile = std::exchange(_usedCards, {});
    for (Views::CardView* card : pile)
        if (card != _expandedCard)
            DestroyAnimated(*card);
}

// ---- raising and lowering ----

void CardManager::EnableCards()
{
    // ButtonUse may have disabled the button of a card that is still open, so its state is worked
    // out again from the gems.
    if (_expandedCard != nullptr && cardDetailUseButton != nullptr) {
        const std::optional<int> gems = Views::LocalTankGems();
        cardDetailUseButton->SetEnabled(gems && *gems >= Views::CardView::CalculateCardCost(*_expandedCard));
    }
    MoveHand(_cardsParentOriginalPosY, 1);
    for (Views::CardView* card : _cards)
        card->EnableCard();
    _raised = true;
}

void CardManager::DisableCards()
{
    // Panel y grows downwards, so adding lowers the hand: from 0 to 50, at 0.8 of its size.
    MoveHand(_cardsParentOriginalPosY + LoweredBy, LoweredScale);
    for (Views::CardView* card : _cards)
        card->DisableCard();
    _raised = false;
}

void CardManager::MoveHand(float localY, float scale)
{
    // Stops a running raise or lower first, so two opposite moves do not pull at the hand
    // together.
    Engine::UI::KillTweens(*cardsParent);
    Engine::UI::MoveLocalY(*cardsParent, localY, MoveTime);
    Engine::UI::Scale(*cardsParent, scale, MoveTime);
}

// Covers the hand only; cards on the pile keep the cost they last showed.
void CardManager::UpdateCardsCost(int gems)
{
    for (Views::CardView* card : _cards) {
        const int cost = Views::CardView::CalculateCardCost(*card);
        card->UpdateDisplayCost(cost, gems >= cost);
    }
}

// ---- dragging a card out of the hand ----

void CardManager::AttachDrag(Views::CardView& card)
{
    Engine::Core::Ref<CardManager> self(this);
    Views::CardView* view = &card;
    card.cardButton->PointerDown.SubscribeForever([self, view](const Engine::UI::PointerData& data) {
        CardManager* manager = self.Get();
        if (manager == nullptr)
            return;
        // Cleared on every press, before the checks below, so a drag that was followed by no click
        // cannot swallow a later one.
        manager->drag.suppressClick = false;
        // No drag starts from the pile, while a card is open, or on a card that is not visible.
        if (!manager->InHand(*view) || manager->_expandedCard != nullptr || !view->root->Visible())
            return;
        manager->drag.card = view;
        manager->drag.start = data.position;
        manager->drag.moving = false;
        // Keeps moves and the release coming to this button when the pointer leaves it.
        manager->document->CapturePointer(*view->cardButton);
    });
    card.cardButton->PointerMove.SubscribeForever([self, view](const Engine::UI::PointerData& data) {
        if (CardManager* manager = self.Get())
            manager->DragMove(*view, data);
    });
    card.cardButton->PointerUp.SubscribeForever([self, view](const Engine::UI::PointerData& data) {
        if (CardManager* manager = self.Get())
            manager->DragEnd(*view, data);
    });
}

void CardManager::DragMove(Views::CardView& card, const Engine::UI::PointerData& data)
{
    if (drag.card != &card)
        return;
    const Vector2 moved = data.position - drag.start;
    if (!drag.moving) {
        // A small shake of the finger remains a click: a move of (6, 8) is 10 units long and does
        // nothing, while (9, 12) is 15 and starts the drag.
        if (std::hypot(moved.x, moved.y) <= DragThreshold)
            return;
        drag.moving = true;
        document->Update();
        // Taken before the card leaves the row. Each later position is this origin plus the whole
        // way from the press, so no error builds up over many moves.
        drag.origin = card.root->WorldPosition();
        StopCard(card);
        TakeOutOfRow(*card.root, *gameUi);
    }
    card.root->SetWorldPosition(drag.origin + moved);
}

void CardManager::DragEnd(Views::CardView& card, const Engine::UI::PointerData& data)
{
    if (drag.card != &card)
        return;
    const bool moved = drag.moving;
    // Positive when released above the press: from y 900 to y 700 is a lift of 200. Sideways
    // movement does not count.
    const float lifted = drag.start.y - data.position.y;
    drag.card = nullptr;
    drag.moving = false;
    // Without a drag the card never left the row, and the click that follows opens it as usual.
    if (!moved)
        return;
    drag.suppressClick = true;
    // Decided before the card goes home. A card that is not lifted far enough or cannot be used
    // now simply returns to its slot.
    const bool use = lifted >= DragUseDistance && CanUse(card);
    // Home first: the card-used event takes it from the hand like a card used from the detail view.
    ShrinkCard(card);
    if (use)
        UseCard(card.id);
}

} // namespace Managers
