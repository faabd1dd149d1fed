/*
 * Builds card widgets from the server's list and moves them between the grid and the three slots.
 * An edit changes _allCards and _selectedCards first; ShrinkCard, MoveCardToList and
 * MoveCardToSelection then read those lists to decide where a widget belongs, so the order
 * matters. Edits end in SendEdit, which compares the slots with lastSentDeck. The server's reply
 * arrives in OnUpdateDeckCardsResponse, which accepts the deck or refills the slots from the
 * reply.
 */
#include "Menu/DeckBuilder.h"

#include "Content/Layouts/DeckLayout.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Json/Json.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiDocument.h"
#include "Engine/UI/UiTweens.h"
#include "Link/ClientData.h"
#include "Match/Views/CardView.h"
#include "Menu/MenuTabManager.h"
#include "Menu/Misc/GridLayoutSizeSet.h"
#include "Menu/ServerRequests.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Shell/UI/Toast/ToastManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Menu {

namespace {

namespace DTO = GameCore::Shared::DTO;
using GameCore::Shared::Models::CardId;
using Engine::Core::Vector2;
using Engine::UI::Element;
using Keys = GameCore::Shared::ListenerKeys;

constexpr float RefusalToastSeconds = 5;
constexpr const char* RefusalToast = "مشکلی برای کارت های انتخاب شده پیش اومد";

Vector2 Flat(Engine::Core::Vector3 scale) { return {scale.x, scale.y}; }

// Out of the grid's flow: laid out at the new parent's top-left, placed by its offset alone, which
// starts where the card is drawn now.
void TakeOutOfFlow(Element& card, Element& parent)
{
    card.style.position = Engine::UI::Position::Absolute;
    card.style.left = Engine::UI::Px(0);
    card.style.top = Engine::UI::Px(0);
    card.SetParent(parent);
}

// Into the grid's flow, at its end; ReOrderCards gives it its place.
void PutInFlow(Element& card, Element& grid)
{
    card.style.position = Engine::UI::Position::Relative;
    card.style.left.reset();
    card.style.top.reset();
    card.SetParent(grid, false);
    // An offset left from the time outside the flow would shift the card away from its grid cell.
    card.SetLocalPosition({0, 0});
}

// The root carries the scale and the trip to the detail area, the body carries the glide after a
// move, so each is stopped separately.
void StopCard(const Views::CardView& card) { Engine::UI::KillTweens(*card.root); }
void StopBody(const Views::CardView& card) { Engine::UI::KillTweens(*card.cardBody); }

// RestoreDeck reads this text back as a list of integers, so the two formats must stay compatible.
std::string DeckText(const std::vector<CardId>& cards) { return Engine::Json::Write(cards); }

} // namespace

DeckBuilder::DeckBuilder() = default;
DeckBuilder::~DeckBuilder() = default;

void DeckBuilder::Awake()
{
    // Set before the first card list can arrive, so a deck restored then is sent too.
    if (!sendDeck)
        sendDeck = [](const DTO::UpdateDeckCardsDto& deck) { SendRequest(Keys::UpdateDeckCards, deck); };
}

void DeckBuilder::Start()
{
    // The required parts are checked once here because later code dereferences them directly. The
    // detail labels are not in the test, as their uses check for null.
    if (document == nullptr || !cardPrefab || ownTransform == nullptr || allCardsParent == nullptr ||
        cardDetailRoot == nullptr || cardDetailPosition == nullptr ||
        std::any_of(selectedCardsSlots.begin(), selectedCardsSlots.end(), [](const Element* s) { return s == nullptr; }))
        throw std::logic_error("DeckBuilder: the page's elements or the card template are not set");
    for (Element* slot : selectedCardsSlots) {
        // One animator per slot, in slot order, which is the index SlotAnimation takes. Before
        // this has run, PlayOnSlots has nothing to loop over and SlotAnimation gives null.
        auto& animator = *_selectedCardsSlotsAnimations.emplace_back(std::make_unique<Engine::UI::UiAnimator>(*slot));
        for (const auto& clip : slotClips)
            animator.AddClip(clip);
    }
    Engine::UI::SetDisplayed(cardDetailRoot, false);
}

void DeckBuilder::OnDestroy()
{
    subscriptions.clear();
    _selectedCardsSlotsAnimations.clear();
}

Engine::UI::UiAnimator* DeckBuilder::SlotAnimation(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < _selectedCardsSlotsAnimations.size()
               ? _selectedCardsSlotsAnimations[static_cast<std::size_t>(index)].get()
               : nullptr;
}

// ---- loading ----

void DeckBuilder::LoadCards()
{
    if (cardsGridLayoutSizeSet != nullptr)
        cardsGridLayoutSizeSet->SetColumnsCount(GridColumns);
    // One request at a time: Initialize clears the flag, and until then another call just sets the
    // column count again.
    if (_loadingCards)
        return;
    Engine::UI::SetDisplayed(loadingPanel, true);
    SendRequest(Keys::GetPlayerCards, std::string());
    _loadingCards = true;
}

void DeckBuilder::DestroyCards()
{
    auto destroy = [](Views::CardView* card) {
        // Gone from the grid at once; the object itself goes at the end of the frame.
        Engine::UI::SetDisplayed(card->root, false);
        Engine::Core::GameObject::Destroy(card->gameObject());
    };
    std::for_each(_allCards.begin(), _allCards.end(), destroy);
    _allCards.clear();
    // A card sits either in the grid list or in a slot, so these two passes destroy each widget
    // once.
    for (Views::CardView*& slot : _selectedCards)
        if (slot != nullptr)
            destroy(std::exchange(slot, nullptr));
    // These are plain pointers to the widgets just destroyed and must be dropped together with
    // them.
    _ownedCards.clear();
    _expandedCard = nullptr;
    Engine::UI::SetDisplayed(cardDetailRoot, false);
}

void DeckBuilder::Initialize(const DTO::GetPlayerCardsResponseDto& data)
{
    // A new list replaces the old widgets completely, so a repeated reply does not double the
    // cards.
    DestroyCards();
    _loadingCards = false;
    // The baseline for SendEdit. It is set before RestoreDeck, which may replace it when it sends
    // a cached deck.
    lastSentDeck = data.DeckCards;

    // The click handlers stay subscribed for good, so they hold a checked reference that gives
    // null once the deck builder is gone, not a raw pointer.
    Engine::Core::Ref<DeckBuilder> self(this);
    for (const DTO::CardData& cardData : data.AllCards.value_or(std::vector<DTO::CardData>{})) {
        Engine::Core::GameObject& object = Engine::Core::GameObject::Create("Card " + cardData.Name, &gameObject());
        auto& card = object.AddComponent<Views::CardView>();
        card.Bind(cardPrefab(*allCardsParent));
        card.Initialize(cardData);
        card.root->SetLocalScale(Flat(CardsInListScale));
        card.OnClick.SubscribeForever([self](Views::CardView& clicked) {
            if (auto* deck = self.Get())
                deck->OnCardClick(clicked);
        });
        _allCards.push_back(&card);
        // Every card starts disabled; the loop below enables those the user owns.
        card.DisableCard();
    }

    for (const DTO::PlayerCardDto& owned : data.PlayerCards.value_or(std::vector<DTO::PlayerCardDto>{})) {
        const auto found = std::find_if(_allCards.begin(), _allCards.end(), [&](const Views::CardView* card) {
            return card->id == static_cast<int>(owned.CardId);
        });
        // An owned id that is missing from the full card list has no widget and is skipped.
        if (found == _allCards.end())
            continue;
        Views::CardView& card = **found;
        card.EnableCard();
        card.SetCount(owned.Quantity);
        card.root->SetAsFirstSibling();
        // A second entry for the same card replaces its count but is not listed again, which keeps
        // the owned total used by UpdateWarning right.
        if (!Owned(card))
            _ownedCards.push_back(&card);
    }
    if (cardsGridLayoutSizeSet != nullptr)
        cardsGridLayoutSizeSet->UpdateCellSize();

    // Must follow the loop above, because a deck card is accepted only if it is in _ownedCards.
    // The warning is updated afterwards since it counts the slots filled here.
    RestoreDeck(data.DeckCards);
    Logger::Log("DeckBuilder | Initialize | deck " + DeckText(GetSelectedCards()));
    UpdateWarning();
    ReOrderCards();
    Engine::UI::SetDisplayed(loadingPanel, false);
}

// Overwrites the slot without returning a card already there to the grid, so callers start with
// empty slots. Only _allCards is searched: an id that has already been placed gives false the
// second time.
bool DeckBuilder::PlaceInSlot(int id, std::size_t slot)
{
    const auto found =
        std::find_if(_allCards.begin(), _allCards.end(), [&](const Views::CardView* card) { return card->id == id; });
    if (found == _allCards.end())
        return false;
    Views::CardView& card = **found;
    card.EnableCard();
    _allCards.erase(found);
    // The slot is written before the move, because MoveCardToSelection finds its target through
    // SlotOf.
    _selectedCards[slot] = &card;
    MoveCardToSelection(card);
    return true;
}

void DeckBuilder::RestoreDeck(const std::optional<std::vector<CardId>>& serverDeck)
{
    auto& preferences = Engine::Storage::Preferences::Current();
    const std::string cached = preferences.Get(Utilities::PreferenceKeys::DeckCards);
    if (cached.empty()) {
        // A device without a confirmed deck shows the one the server holds; nothing to send back.
        if (!serverDeck)
            return;
        // Each card keeps its index from the server's deck, so an id the user does not own leaves
        // a gap: with 5, 8, 2 and 8 not owned, slots 0 and 2 are filled and slot 1 stays empty.
        for (std::size_t i = 0; i < serverDeck->size() && i < _selectedCards.size(); ++i) {
            const int id = static_cast<int>((*serverDeck)[i]);
            const bool owned = std::any_of(_ownedCards.begin(), _ownedCards.end(),
                                           [&](const Views::CardView* card) { return card->id == id; });
            if (owned)
                PlaceInSlot(id, i);
        }
        preferences.Set(Utilities::PreferenceKeys::DeckCards, DeckText(GetSelectedCards()));
        return;
    }
    try {
        const auto ids = Engine::Json::Read<std::vector<int>>(cached, Engine::Json::KeyMatch::ExactCase);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int id = ids[i];
            const bool owned = std::any_of(_ownedCards.begin(), _ownedCards.end(),
                                           [&](const Views::CardView* card) { return card->id == id; });
            // Placing a card takes it out of the grid list, so a repeated id fails this test: 7, 7
            // fills the first slot and skips the second.
            const bool inGrid = std::any_of(_allCards.begin(), _allCards.end(),
                                            [&](const Views::CardView* card) { return card->id == id; });
            if (!owned || !inGrid)
                continue;
            // Reached only by an owned card still in the grid; an extra id that fails the test
            // above is passed over without an error.
            if (i >= _selectedCards.size())
                throw std::out_of_range("the cached deck has more than " + std::to_string(SlotCount) + " cards");
            PlaceInSlot(id, i);
        }
        // Sent without comparing it to the deck the server named, unlike SendEdit. This also makes
        // the cached deck the new baseline.
        UpdateSelectedCards();
    } catch (const std::exception& error) {
        // Cards placed before a failure in the loop stay in their slots, and the send after the
        // loop is skipped.
        preferences.Set(Utilities::PreferenceKeys::DeckCards, "");
        Logger::LogError(std::string("Error in loading cards from PlayerPrefs.\n") + error.what() + "\nMenu.DeckBuilder");
    }
}

void DeckBuilder::UpdateWarning()
{
    const auto filled = static_cast<std::size_t>(
        std::count_if(_selectedCards.begin(), _selectedCards.end(), [](const Views::CardView* c) { return c != nullptr; }));
    // Warns only if a slot is empty and an owned card is left to fill it. Two filled slots with
    // three owned cards show the mark; two filled with two owned do not.
    Engine::UI::SetDisplayed(deckBuilderButtonWarning, filled < _selectedCards.size() && filled < _ownedCards.size());
}

// ---- the deck on the server ----

std::vector<CardId> DeckBuilder::GetSelectedCards() const
{
    // Ids come in slot order with empty slots left out: 7, empty, 9 gives 7, 9.
    std::vector<CardId> ids;
    for (const Views::CardView* card : _selectedCards)
        if (card != nullptr)
            ids.push_back(static_cast<CardId>(card->id));
    return ids;
}

void DeckBuilder::UpdateSelectedCards()
{
    updatingCards = true;
    // Recorded before the reply comes, so an edit made in the meantime is compared with the deck
    // just sent.
    lastSentDeck = GetSelectedCards();
    if (sendDeck)
        sendDeck(DTO::UpdateDeckCardsDto{*lastSentDeck});
}

void DeckBuilder::SendEdit()
{
    // An unknown baseline differs from any deck, even an empty one, so the first edit is then
    // sent. Order counts: swapping two cards is a change, while moving a lone card to another slot
    // gives the same list and sends nothing.
    if (GetSelectedCards() != lastSentDeck)
        UpdateSelectedCards();
}

void DeckBuilder::OnUpdateDeckCardsResponse(const DTO::UpdateDeckCardsResponseDto& data)
{
    updatingCards = false;
    auto& preferences = Engine::Storage::Preferences::Current();
    // Either way the reply names the deck the server holds: the cache keeps that one.
    preferences.Set(Utilities::PreferenceKeys::DeckCards, DeckText(data.Cards));
    lastSentDeck = data.Cards;
    if (data.Success) {
        UpdateWarning();
        return;
    }
    // The open card goes back to its place first, so that no card stays in the detail area while
    // the slots are emptied.
    if (_expandedCard != nullptr)
        ShrinkCard();
    // The slots are emptied completely before any is refilled, because PlaceInSlot looks only in
    // _allCards and a card may return to a different slot.
    for (Views::CardView*& slot : _selectedCards) {
        if (slot == nullptr)
            continue;
        Views::CardView& card = *std::exchange(slot, nullptr);
        _allCards.push_back(&card);
        MoveCardToList(card);
    }
    for (std::size_t i = 0; i < data.Cards.size() && i < _selectedCards.size(); ++i)
        if (!PlaceInSlot(static_cast<int>(data.Cards[i]), i))
            Logger::LogError("Received selected card is not in all cards!");
    UpdateWarning();
    if (auto* menu = MenuManager::Instance.Get(); menu != nullptr && menu->tabManager != nullptr)
        menu->tabManager->SwitchTab(Tabs::Deck);
    UI::Toast::ToastManager::ShowMessage(RefusalToast, RefusalToastSeconds, true);
}

// ---- taps ----

std::optional<std::size_t> DeckBuilder::SlotOf(const Views::CardView& card) const
{
    const auto found = std::find(_selectedCards.begin(), _selectedCards.end(), &card);
    if (found == _selectedCards.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - _selectedCards.begin());
}

bool DeckBuilder::Owned(const Views::CardView& card) const
{
    // Ownership is separate from position: a card stays in _ownedCards while it moves between grid
    // and slots.
    return std::find(_ownedCards.begin(), _ownedCards.end(), &card) != _ownedCards.end();
}

bool DeckBuilder::InGrid(const Views::CardView& card) const
{
    return std::find(_allCards.begin(), _allCards.end(), &card) != _allCards.end();
}

void DeckBuilder::OnCardClick(Views::CardView& card)
{
    if (_expandedCard != nullptr) {
        Views::CardView& expanded = *_expandedCard;
        if (&expanded == &card)
            return;
        const auto tappedSlot = SlotOf(card);
        if (tappedSlot) {
            // Both cards are in slots, so they trade places: with 1, 2, 3 in the slots, 3 open and
            // 1 tapped, the result is 3, 2, 1. ShrinkCard brings the open card to its new slot,
            // and the tapped one is moved separately.
            if (const auto expandedSlot = SlotOf(expanded)) {
                std::swap(_selectedCards[*tappedSlot], _selectedCards[*expandedSlot]);
                ShrinkCard();
                MoveCardToSelection(card);
                SendEdit();
            } else if (Owned(expanded)) {
                // The open card comes from the grid and takes the tapped card's slot, while the
                // tapped card joins the grid list. Both lists are settled before ShrinkCard, which
                // reads them to choose the destination.
                _selectedCards[*tappedSlot] = &expanded;
                std::erase(_allCards, &expanded);
                _allCards.push_back(&card);
                ShrinkCard();
                MoveCardToList(card);
                SendEdit();
            }
            // If the open card is not owned, a tap on a slotted card changes nothing and the
            // detail area stays open.
            return;
        }
        // The tapped card is in the grid, so the open one is put back before the tapped one takes
        // its place.
        ShrinkCard();
    }
    if (Owned(card))
        PlayOnSlots(Content::Layouts::SelectionFlashClip);
    ExpandCard(card);
}

void DeckBuilder::ExpandCard(Views::CardView& card)
{
    // Brings the layout up to date before the card leaves its parent, as its current drawn place
    // is where the move starts.
    document->Update();
    Engine::UI::SetDisplayed(cardDetailRoot, true);
    _expandedCard = &card;
    StopCard(card);
    TakeOutOfFlow(*card.root, *cardDetailRoot);
    // The detail area has just been displayed and needs a layout pass before the target position
    // below can be read.
    document->Update();
    Engine::UI::Move(*card.root, cardDetailPosition->WorldPosition(), MoveTime);
    Engine::UI::Scale(*card.root, cardDetailPosition->LocalScale(), MoveTime);
    // Ends a glide still running from an earlier move and centres the body on the root, which does
    // the moving from here.
    StopBody(card);
    card.cardBody->SetLocalPosition({0, 0});

    if (cardDetailDescriptionText != nullptr)
        cardDetailDescriptionText->text = card.description;
    // A percentage of 20 and a minimum of 3 read "20% > 3".
    if (cardDetailFullCostText != nullptr)
        cardDetailFullCostText->text = std::to_string(card.costPercentage) + "% > " + std::to_string(card.costMinimum);
    // The overlay shows below the unlock level: level 4 against 5 shows it, 5 against 5 does not.
    Engine::UI::SetDisplayed(lockedOverlay, static_cast<std::int64_t>(ClientData::Level) < card.levelToUnlock);
    if (lockedText != nullptr)
        lockedText->text = "این کارت توی سطح " + std::to_string(card.levelToUnlock) + " و بالاتر پیدا میشه";
    Engine::UI::SetDisplayed(placeHint, Owned(card) && !SlotOf(card));
    Engine::UI::SetDisplayed(unEquipControl, SlotOf(card).has_value());
}

void DeckBuilder::OnSlotClick(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= _selectedCards.size())
        return;
    const auto slot = static_cast<std::size_t>(index);
    // A filled slot reacts only when its own card is the open one, and then just closes it.
    // Trading cards is handled by OnCardClick.
    if (_selectedCards[slot] != nullptr) {
        if (_selectedCards[slot] == _expandedCard)
            ShrinkCard();
        return;
    }
    if (_expandedCard == nullptr || !Owned(*_expandedCard))
        return;
    Views::CardView& card = *_expandedCard;
    // The card may come from another slot, which becomes empty, or from the grid, whose list must
    // give it up so that it is not held in two places.
    if (const auto from = SlotOf(card))
        _selectedCards[*from] = nullptr;
    else
        std::erase(_allCards, &card);
    _selectedCards[slot] = &card;
    ShrinkCard();
    SendEdit();
}

void DeckBuilder::UnEquip()
{
    if (_expandedCard == nullptr)
        return;
    // An open card from the grid is simply closed. The deck is then unchanged by this call, and
    // SendEdit compares it as usual.
    if (const auto slot = SlotOf(*_expandedCard)) {
        _selectedCards[*slot] = nullptr;
        _allCards.push_back(_expandedCard);
    }
    ShrinkCard();
    SendEdit();
}

void DeckBuilder::ShrinkCard()
{
    if (_expandedCard == nullptr)
        return;
    // Cleared as part of closing, because the delayed step of both moves skips a card that is
    // still the open one.
    Views::CardView& card = *std::exchange(_expandedCard, nullptr);
    Engine::UI::SetDisplayed(cardDetailRoot, false);
    PlayOnSlots(Content::Layouts::SelectionHideClip);
    // The destination follows the lists, not the place the card was opened from, so a caller that
    // wants it elsewhere changes the lists before calling.
    if (InGrid(card))
        MoveCardToList(card);
    else if (SlotOf(card))
        MoveCardToSelection(card);
}

void DeckBuilder::PlayOnSlots(const char* clip)
{
    for (const auto& animation : _selectedCardsSlotsAnimations)
        animation->Play(clip);
}

// ---- moves ----

void DeckBuilder::MoveCardToSelection(Views::CardView& card)
{
    document->Update();
    StopCard(card);
    // Where the user sees the body now, possibly in the middle of a glide. It has to be read
    // before the reparenting and is the starting point of the next glide.
    const Vector2 seen = card.cardBody->WorldPosition();
    TakeOutOfFlow(*card.root, *ownTransform);
    // Placed while still laid out (a hidden element keeps its old place), then hidden.
    Engine::UI::SetDisplayed(card.root, true);
    document->Update();
    if (const auto slot = SlotOf(card))
        card.root->SetWorldPosition(selectedCardsSlots[*slot]->WorldPosition());
    // Hidden until the delayed step, so the card does not flash in the slot before its glide
    // begins.
    Engine::UI::SetDisplayed(card.root, false);
    Engine::UI::Scale(*card.root, Flat(CardsSelectedScale), MoveTime);
    StopBody(card);

    // A new card list can destroy the widget before the next frame, so the step holds a checked
    // reference.
    Engine::Core::Ref<Views::CardView> ref(&card);
    Utilities::Extensions::AfterFrames(this, 1, [this, ref, seen] {
        Views::CardView* view = ref.Get();
        // Gone meanwhile, or moved on: the later move shows it.
        if (view == nullptr || !SlotOf(*view) || view == _expandedCard || view->root->Parent() != ownTransform)
            return;
        Engine::UI::SetDisplayed(view->root, true);
        document->Update();
        StopBody(*view);
        // The root already stands on the slot, so the body is pushed back to where it was seen and
        // glides to zero. At scale 1, a root at (100, 50) and a body seen at (400, 50) give an
        // offset of (300, 0).
        view->cardBody->SetLocalPosition(view->root->PanelToLocal(seen));
        Engine::UI::MoveLocal(*view->cardBody, {0, 0}, MoveTime);
    });
}

void DeckBuilder::MoveCardToList(Views::CardView& card)
{
    document->Update();
    const Vector2 seen = card.cardBody->WorldPosition();
    PutInFlow(*card.root, *allCardsParent);
    Engine::UI::SetDisplayed(card.root, true);
    // Only the body is hidden: the root has to stay displayed to take up its cell, or the grid
    // could not lay it out.
    Engine::UI::SetDisplayed(card.cardBody, false);
    StopCard(card);
    Engine::UI::Scale(*card.root, Flat(CardsInListScale), MoveTime);
    StopBody(card);

    Engine::Core::Ref<Views::CardView> ref(&card);
    Utilities::Extensions::AfterFrames(this, 1, [this, ref, seen] {
        Views::CardView* view = ref.Get();
        // Skips a card that was destroyed, opened or put in a slot since the move was started.
        if (view == nullptr || !InGrid(*view) || view == _expandedCard || view->root->Parent() != allCardsParent)
            return;
        // The grid has been reordered since the move, so the root's final cell must be laid out
        // before the seen position is converted.
        document->Update();
        Engine::UI::SetDisplayed(view->cardBody, true);
        StopBody(*view);
        view->cardBody->SetLocalPosition(view->root->PanelToLocal(seen));
        Engine::UI::MoveLocal(*view->cardBody, {0, 0}, MoveTime);
    });
    // Gives the card its sorted place, for which the caller must already have added it to
    // _allCards.
    ReOrderCards();
}

void DeckBuilder::ReOrderCards()
{
    std::vector<Views::CardView*> owned;
    std::vector<Views::CardView*> others;
    for (Views::CardView* card : _allCards)
        (Owned(*card) ? owned : others).push_back(card);
    const auto byLevel = [](const Views::CardView* a, const Views::CardView* b) { return a->levelToUnlock < b->levelToUnlock; };
    // Owned cards come first, each group sorted by unlock level, with ties keeping their earlier
    // order. Owned cards of levels 3 and 1 and another of level 2 end up as 1, 3, 2.
    std::stable_sort(owned.begin(), owned.end(), byLevel);
    std::stable_sort(others.begin(), others.end(), byLevel);
    _allCards = std::move(owned);
    _allCards.insert(_allCards.end(), others.begin(), others.end());
    // The grid's order; the open card, held by the detail area, keeps its place in the list only.
    std::size_t place = 0;
    // The index advances only for cards in the grid, so the numbering has no gap: with the second
    // of three cards open, the others get 0 and 1.
    for (Views::CardView* card : _allCards)
        if (card->root->Parent() == allCardsParent)
            card->root->SetSiblingIndex(place++);
}

} // namespace Menu
