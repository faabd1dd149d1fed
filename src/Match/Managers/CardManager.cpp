#include "Match/Managers/CardManager.h"

#include "Engine/Core/Templates.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/ValueTween.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiDocument.h"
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
constexpr float UsedCardShowTime = 1.0f;
constexpr float PileScale = 0.3f;
// Below the hand's own place, in panel units (y down), while the hand is lowered.
constexpr float LoweredBy = 50;
constexpr float LoweredScale = 0.8f;
// Where a dealt card's body starts below its place in the hand.
constexpr float EntryDrop = 100;
// How far a press must move before it drags the card.
constexpr float DragThreshold = 12;

// ---- placing elements by their drawn centre ----
// A card is placed by its centre, which its own scale leaves where it is. Positions are in the
// document's panel units as drawn (every ancestor's scale applied).

Vector2 DrawnCentre(const Element& element)
{
    return element.WorldBound().Center();
}

Vector2 DrawnScale(const Element& element)
{
    return {element.WorldTransform().scaleX, element.WorldTransform().scaleY};
}

float StyleLength(const std::optional<Engine::UI::Length>& length)
{
    return length ? length->value : 0;
}

// The absolute left/top inside `parent` that puts the centre of `element` at `drawn`.
Vector2 LocalTopLeftFor(const Element& parent, const Element& element, Vector2 drawn)
{
    const Vector2 layoutPoint = parent.WorldTransform().Inverse(drawn);
    const Engine::Platform::Rect& outer = parent.LayoutRect();
    const float border = parent.Computed().borderWidth;
    const float width = element.LayoutRect().width;
    const float height = element.LayoutRect().height;
    return {layoutPoint.x - outer.x - border - width / 2, layoutPoint.y - outer.y - border - height / 2};
}

void SetTopLeft(Element& element, Vector2 topLeft)
{
    element.style.position = Engine::UI::Position::Absolute;
    element.style.left = Engine::UI::Px(topLeft.x);
    element.style.top = Engine::UI::Px(topLeft.y);
}

Vector2 TopLeft(const Element& element)
{
    return {StyleLength(element.style.left), StyleLength(element.style.top)};
}

// Moves `element` under `parent` (at `index`, else last), keeping where it is drawn.
void Reparent(Element& element, Element& parent, std::optional<std::size_t> index = std::nullopt)
{
    const Vector2 drawn = DrawnCentre(element);
    Element* old = element.Parent();
    if (old == nullptr)
        return;
    std::unique_ptr<Element> owned = old->Remove(element);
    if (index && *index <= parent.ChildCount())
        parent.Insert(*index, std::move(owned));
    else
        parent.Add(std::move(owned));
    SetTopLeft(element, LocalTopLeftFor(parent, element, drawn));
}

// Back into the flow of its parent (the hand's row).
void IntoFlow(Element& element)
{
    element.style.position = Engine::UI::Position::Relative;
    element.style.left.reset();
    element.style.top.reset();
}

Vector2 ScaleOf(const Element& element)
{
    return element.style.scale.value_or(Vector2{1, 1});
}

void SetScale(Element& element, Vector2 scale)
{
    element.style.scale = scale;
}

void SetShown(Element* element, bool shown)
{
    if (element != nullptr)
        element->style.display = shown ? Engine::UI::Display::Flex : Engine::UI::Display::None;
}

Engine::Tween::TweenTarget CardTarget(const Views::CardView& card)
{
    return Engine::Tween::TweenTarget(card.gameObject());
}

// The body's tweens are keyed by the body element; the card view kills them before its elements go.
Engine::Tween::TweenTarget BodyTarget(const Views::CardView& card)
{
    return Engine::Tween::TweenTarget::Key(card.cardBody);
}

void StopCard(const Views::CardView& card)
{
    Engine::Tween::Kill(CardTarget(card));
}

void StopBody(const Views::CardView& card)
{
    Engine::Tween::Kill(BodyTarget(card));
}

Engine::Tween::Tween MoveTo(Views::CardView& card, Vector2 topLeft, float duration)
{
    Element* root = card.root;
    return Engine::Tween::To<Vector2>(
        CardTarget(card), [root] { return TopLeft(*root); }, [root](Vector2 v) { SetTopLeft(*root, v); }, topLeft,
        duration);
}

Engine::Tween::Tween ScaleTo(Views::CardView& card, Vector2 scale, float duration)
{
    Element* root = card.root;
    return Engine::Tween::To<Vector2>(
        CardTarget(card), [root] { return ScaleOf(*root); }, [root](Vector2 v) { SetScale(*root, v); }, scale, duration);
}

// The body's offset from its place in the card, in the card's own units.
void SetBodyOffset(const Views::CardView& card, Vector2 offset)
{
    card.cardBody->style.position = Engine::UI::Position::Relative;
    card.cardBody->style.left = Engine::UI::Px(offset.x);
    card.cardBody->style.top = Engine::UI::Px(offset.y);
}

Vector2 BodyOffset(const Views::CardView& card)
{
    return {StyleLength(card.cardBody->style.left), StyleLength(card.cardBody->style.top)};
}

void MoveBodyHome(Views::CardView& card, float duration)
{
    const Views::CardView* view = &card;
    Engine::Tween::To<Vector2>(
        BodyTarget(card), [view] { return BodyOffset(*view); }, [view](Vector2 v) { SetBodyOffset(*view, v); },
        Vector2{0, 0}, duration);
}

// A drawn point as an offset of the body inside its card.
Vector2 BodyOffsetFor(const Views::CardView& card, Vector2 drawn)
{
    const Vector2 scale = DrawnScale(*card.root);
    const Vector2 centre = DrawnCentre(*card.root);
    return {scale.x != 0 ? (drawn.x - centre.x) / scale.x : 0, scale.y != 0 ? (drawn.y - centre.y) / scale.y : 0};
}

} // namespace

CardManager::CardManager() = default;
CardManager::~CardManager() = default;

void CardManager::Awake()
{
    Instance.Claim(*this);
    registration.emplace(*this);
    if (!useCard)
        useCard = [](int id) {
            if (auto* controller = GameViewManager::Instance.Get())
                controller->UseCard(id);
        };
}

void CardManager::Start()
{
    if (document == nullptr || gameUi == nullptr || cardsParent == nullptr || cardDetailRoot == nullptr ||
        cardDetailPosition == nullptr || usedCardPosition == nullptr || usedCardsParent == nullptr || !cardPrefab)
        throw std::logic_error("CardManager: the hand's elements or the card template are not set");
    _cardsParentOriginalPosY = StyleLength(cardsParent->style.bottom);
    SetShown(cardDetailRoot, false);
    if (cardDetailUseButton != nullptr)
        subscriptions += cardDetailUseButton->Clicked.Subscribe([this] { ButtonUse(); });
    if (cardDetailCancelButton != nullptr)
        subscriptions += cardDetailCancelButton->Clicked.Subscribe([this] { ButtonCancel(); });
}

void CardManager::OnDestroy()
{
    subscriptions.Clear();
    registration.reset();
}

void CardManager::Update()
{
    if (_cardsEnterAnimationQueue.empty())
        return;
    if (Engine::Core::Time::time - _lastDequeueTime <= EntryInterval)
        return;
    _lastDequeueTime = Engine::Core::Time::time;
    Views::CardView* card = _cardsEnterAnimationQueue.front();
    _cardsEnterAnimationQueue.pop_front();
    SetShown(card->root, true);
    StopBody(*card);
    MoveBodyHome(*card, EntryTime);
    if (_cardsEnterAnimationQueue.empty()) {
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
    Engine::Core::GameObject& object = Engine::Core::GameObject::Create("Card " + cardData.Name, &gameObject());
    auto& card = object.AddComponent<Views::CardView>();
    card.Bind(cardPrefab(*cardsParent));
    card.Initialize(cardData);
    Engine::Core::Ref<CardManager> self(this);
    card.OnClick.SubscribeForever([self](Views::CardView& clicked) {
        if (auto* manager = self.Get())
            manager->OnCardClick(clicked);
    });
    AttachDrag(card);
    if (isMine)
        AddCard(card);
    return card;
}

void CardManager::AddCard(Views::CardView& card)
{
    _cards.push_back(&card);
    StopBody(card);
    SetBodyOffset(card, {0, EntryDrop});
    SetShown(card.root, false);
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
    if (drag.suppressClick) {
        drag.suppressClick = false;
        return;
    }
    ExpandCard(card);
}

void CardManager::ExpandCard(Views::CardView& card)
{
    if (_expandedCard != nullptr && _expandedCard != &card)
        ShrinkCard(*_expandedCard);
    document->Update();

    SetShown(cardDetailRoot, true);
    _expandedCard = &card;
    StopCard(card);
    Reparent(*card.root, *cardDetailRoot);
    document->Update();
    MoveTo(card, LocalTopLeftFor(*cardDetailRoot, *card.root, DrawnCentre(*cardDetailPosition)), MoveTime);
    ScaleTo(card, ScaleOf(*cardDetailPosition), MoveTime);
    StopBody(card);
    SetBodyOffset(card, {0, 0});

    if (cardDetailDescriptionText != nullptr)
        cardDetailDescriptionText->text = card.description;
    const int cost = Views::CardView::CalculateCardCost(card);
    const int gems = Views::LocalTankGems().value_or(0);
    if (cardDetailCostText != nullptr) {
        cardDetailCostText->text = std::to_string(cost);
        cardDetailCostText->style.color =
            gems < cost ? Views::CardView::UnaffordableColor : Views::CardView::AffordableColor;
    }
    if (cardDetailFullCostText != nullptr)
        cardDetailFullCostText->text = std::to_string(card.costPercentage) + "% > " + std::to_string(card.costMinimum);
    if (cardDetailUseButton != nullptr) {
        SetShown(cardDetailUseButton, InHand(card));
        cardDetailUseButton->SetEnabled(CanUse(card));
    }
}

void CardManager::ShrinkCard(Views::CardView& card)
{
    document->Update();
    Engine::Core::Ref<Views::CardView> ref(&card);
    if (InHand(card)) {
        const Vector2 remembered = DrawnCentre(*card.root);
        // Back to its place among the hand's cards.
        std::size_t index = 0;
        for (Views::CardView* other : _cards) {
            if (other == &card)
                break;
            if (other->root->Parent() == cardsParent)
                ++index;
        }
        Reparent(*card.root, *cardsParent, index);
        IntoFlow(*card.root);
        SetShown(card.cardBody, false);
        StopCard(card);
        ScaleTo(card, _cardsOriginalScale, MoveTime);
        Utilities::Extensions::AfterFrames(this, 1, [this, ref, remembered] {
            Views::CardView* view = ref.Get();
            // Gone meanwhile, or taken out of the hand (used): nothing left to bring home.
            if (view == nullptr || view->root->Parent() != cardsParent)
                return;
            document->Update();
            SetShown(view->cardBody, true);
            StopBody(*view);
            SetBodyOffset(*view, BodyOffsetFor(*view, remembered));
            MoveBodyHome(*view, MoveTime);
        });
    } else if (OnPile(card)) {
        Reparent(*card.root, *usedCardsParent);
        document->Update();
        SetTopLeft(*card.root, LocalTopLeftFor(*usedCardsParent, *card.root, DrawnCentre(*usedCardsParent)));
        StopCard(card);
        ScaleTo(card, {PileScale, PileScale}, MoveTime);
        Utilities::Extensions::AfterFrames(this, 1, [this, ref] {
            Views::CardView* view = ref.Get();
            if (view == nullptr || !OnPile(*view) || view == _expandedCard)
                return;
            document->Update();
            StopBody(*view);
            SetBodyOffset(*view, BodyOffsetFor(*view, DrawnCentre(*cardDetailPosition)));
            MoveBodyHome(*view, MoveTime);
        });
    } else {
        DestroyAnimated(card);
    }
}

void CardManager::DestroyAnimated(Views::CardView& card)
{
    StopCard(card);
    Engine::Core::Ref<Views::CardView> ref(&card);
    ScaleTo(card, {0, 0}, MoveTime).OnComplete([ref] {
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
    SetShown(cardDetailRoot, false);
}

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

    Views::CardView* card = nullptr;
    if (playerIndex == ClientData::InGameIndex) {
        const auto found = std::find_if(_cards.begin(), _cards.end(),
                                        [&](const Views::CardView* c) { return c->id == cardData.Id; });
        card = found != _cards.end() ? *found : nullptr;
        SetShown(cardDetailRoot, false);
        if (card != nullptr && card == _expandedCard) {
            ShrinkCard(*card);
            _expandedCard = nullptr;
        }
        if (card != nullptr) {
            std::erase(_cards, card);
            std::erase(_cardsEnterAnimationQueue, card);
            card->EnableCard();
        }
    }
    if (card == nullptr) {
        card = &NewCard(cardData, false);
        card->UpdateDisplayCost(cost, true);
    }

    const auto effect = std::find_if(cardsData.begin(), cardsData.end(),
                                     [&](const CardData& entry) { return static_cast<int>(entry.id) == cardData.Id; });
    if (effect != cardsData.end() && !effect->usePrefab.empty()) {
        if (Engine::Core::Templates::Has(effect->usePrefab))
            Engine::Core::Templates::Instantiate(effect->usePrefab);
        else
            Logger::LogWarning("CardManager | OnCardUsed | no effect \"" + effect->usePrefab + "\"");
    }

    _usedCards.push_back(card);
    document->Update();
    SetShown(card->root, true);
    SetShown(card->cardBody, true);
    StopBody(*card);
    SetBodyOffset(*card, {0, 0});
    Reparent(*card->root, *gameUi);
    StopCard(*card);
    document->Update();
    SetTopLeft(*card->root, LocalTopLeftFor(*gameUi, *card->root, DrawnCentre(*usedCardPosition)));
    SetScale(*card->root, {0, 0});
    ScaleTo(*card, _cardsOriginalScale, MoveTime);

    Engine::Core::Ref<Views::CardView> ref(card);
    Utilities::Extensions::After(card, UsedCardShowTime, [this, ref] {
        Views::CardView* view = ref.Get();
        if (view == nullptr || view == _expandedCard || view->root->Parent() != gameUi)
            return;
        document->Update();
        MoveTo(*view, LocalTopLeftFor(*gameUi, *view->root, DrawnCentre(*usedCardsParent)), MoveTime);
        ScaleTo(*view, {PileScale, PileScale}, MoveTime);
        Utilities::Extensions::After(view, MoveTime, [this, ref] {
            Views::CardView* landed = ref.Get();
            if (landed == nullptr || landed == _expandedCard || landed->root->Parent() != gameUi)
                return;
            document->Update();
            Reparent(*landed->root, *usedCardsParent);
        });
    });
}

void CardManager::DestroyUsedCards()
{
    const std::vector<Views::CardView*> pile = std::exchange(_usedCards, {});
    for (Views::CardView* card : pile)
        if (card != _expandedCard)
            DestroyAnimated(*card);
}

// ---- raising and lowering ----

void CardManager::EnableCards()
{
    if (_expandedCard != nullptr && cardDetailUseButton != nullptr) {
        const std::optional<int> gems = Views::LocalTankGems();
        cardDetailUseButton->SetEnabled(gems && *gems >= Views::CardView::CalculateCardCost(*_expandedCard));
    }
    const Engine::Tween::TweenTarget hand = Engine::Tween::TweenTarget::Key(cardsParent);
    Engine::Tween::Kill(hand);
    Element* parent = cardsParent;
    Engine::Tween::To<float>(
        hand, [parent] { return StyleLength(parent->style.bottom); },
        [parent](float v) { parent->style.bottom = Engine::UI::Px(v); }, _cardsParentOriginalPosY, MoveTime);
    Engine::Tween::To<Vector2>(
        hand, [parent] { return ScaleOf(*parent); }, [parent](Vector2 v) { SetScale(*parent, v); }, Vector2{1, 1},
        MoveTime);
    for (Views::CardView* card : _cards)
        card->EnableCard();
    _raised = true;
}

void CardManager::DisableCards()
{
    const Engine::Tween::TweenTarget hand = Engine::Tween::TweenTarget::Key(cardsParent);
    Engine::Tween::Kill(hand);
    Element* parent = cardsParent;
    Engine::Tween::To<float>(
        hand, [parent] { return StyleLength(parent->style.bottom); },
        [parent](float v) { parent->style.bottom = Engine::UI::Px(v); }, _cardsParentOriginalPosY - LoweredBy,
        MoveTime);
    Engine::Tween::To<Vector2>(
        hand, [parent] { return ScaleOf(*parent); }, [parent](Vector2 v) { SetScale(*parent, v); },
        Vector2{LoweredScale, LoweredScale}, MoveTime);
    for (Views::CardView* card : _cards)
        card->DisableCard();
    _raised = false;
}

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
        manager->drag.suppressClick = false;
        if (!manager->InHand(*view) || manager->_expandedCard != nullptr || !view->root->Visible())
            return;
        manager->drag.card = view;
        manager->drag.start = data.position;
        manager->drag.moving = false;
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
        if (std::hypot(moved.x, moved.y) <= DragThreshold)
            return;
        drag.moving = true;
        document->Update();
        drag.origin = DrawnCentre(*card.root);
        StopCard(card);
        Reparent(*card.root, *gameUi);
    }
    SetTopLeft(*card.root, LocalTopLeftFor(*gameUi, *card.root, drag.origin + moved));
}

void CardManager::DragEnd(Views::CardView& card, const Engine::UI::PointerData& data)
{
    if (drag.card != &card)
        return;
    const bool moved = drag.moving;
    const float lifted = drag.start.y - data.position.y;
    drag.card = nullptr;
    drag.moving = false;
    if (!moved)
        return;
    drag.suppressClick = true;
    const bool use = lifted >= DragUseDistance && CanUse(card);
    // Home first: the card-used event takes it from the hand like a card used from the detail view.
    ShrinkCard(card);
    if (use)
        UseCard(card.id);
}

} // namespace Managers
