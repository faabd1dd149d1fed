#pragma once
// The Deck tab: every card of the game in a grid, the user's deck of three in the slots above it.
//
// The menu data asks for the card list ("e35", LoadCards); its reply builds one card widget per
// card, marks the owned ones, and restores the deck: from the device's cache "deck_cards" (then
// sent with "e36"), or, when the device has none, from the deck the server names in its reply.
// A tap opens a card in the detail area; taps on slots, on other cards and on the unequip button
// move cards between the grid and the slots. Each edit that leaves the deck different from the
// one last sent or confirmed is sent at once ("e36"): the server's reply refreshes the cache, and
// a refusal puts the server's deck back.
//
// Points of attention:
// - Every card widget is in exactly one of _allCards and _selectedCards; the open card is one of
//   them and sits under cardDetailRoot.
// - A move is a reparent and a scale tween at once, then, a frame later (after the layout placed
//   the card), the body glides from where the card was seen. The frame step belongs to this
//   component and checks that its card still lives and still is where the move put it.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/UiAnimation.h"
#include "GameCore/Shared/DTO/DeckRecords.h"
#include "Menu/MenuManager.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine::UI {
class Button;
class Element;
class Label;
class UiDocument;
} // namespace Engine::UI

namespace Misc {
class GridLayoutSizeSet;
}

namespace Views {
class CardView;
}

namespace Menu {

class DeckBuilder final : public Engine::Core::Component, public IDeckBuilderPanel {
public:
    DeckBuilder();
    ~DeckBuilder() override;

    static constexpr Engine::Core::Vector3 CardsInListScale{0.84f, 0.84f, 1};
    static constexpr Engine::Core::Vector3 CardsSelectedScale{0.9f, 0.9f, 0.9f};
    static constexpr float MoveTime = 0.2f;
    static constexpr int SlotCount = 3;
    static constexpr int GridColumns = 4;

    // Set with the scene.
    Engine::UI::UiDocument* document = nullptr;
    // Builds one card widget's elements under the given parent and gives the card's root.
    std::function<Engine::UI::Element&(Engine::UI::Element&)> cardPrefab;
    Engine::UI::Element* ownTransform = nullptr; // where the cards in slots sit
    Engine::UI::Element* allCardsParent = nullptr;
    std::array<Engine::UI::Element*, SlotCount> selectedCardsSlots{};
    // The clips every slot's player gets when the deck builder starts.
    std::vector<Engine::UI::UiAnimationClipPtr> slotClips;
    Misc::GridLayoutSizeSet* cardsGridLayoutSizeSet = nullptr;
    Engine::UI::Element* loadingPanel = nullptr;
    Engine::UI::Element* cardDetailRoot = nullptr;
    Engine::UI::Element* cardDetailPosition = nullptr;
    Engine::UI::Label* cardDetailDescriptionText = nullptr;
    Engine::UI::Label* cardDetailFullCostText = nullptr;
    Engine::UI::Label* lockedText = nullptr;
    Engine::UI::Element* lockedOverlay = nullptr;
    Engine::UI::Element* deckBuilderButtonWarning = nullptr;
    // Shown while an owned card is open: where it may go. Optional.
    Engine::UI::Element* placeHint = nullptr;
    // Shown while the open card is in a slot. Optional.
    Engine::UI::Element* unEquipControl = nullptr;
    // Where "e36" goes; the messaging client unless a test says otherwise.
    std::function<void(const GameCore::Shared::DTO::UpdateDeckCardsDto&)> sendDeck;

    // IDeckBuilderPanel
    void LoadCards() override;
    void ShrinkCard() override;
    void Initialize(const GameCore::Shared::DTO::GetPlayerCardsResponseDto& data) override;
    void OnUpdateDeckCardsResponse(const GameCore::Shared::DTO::UpdateDeckCardsResponseDto& data) override;

    void OnCardClick(Views::CardView& card);
    void OnSlotClick(int index);
    void UnEquip();
    void UpdateSelectedCards();
    [[nodiscard]] std::vector<GameCore::Shared::Models::CardId> GetSelectedCards() const;

    [[nodiscard]] bool UpdatingCards() const { return updatingCards; }
    [[nodiscard]] bool LoadingCards() const { return _loadingCards; }
    [[nodiscard]] const std::vector<Views::CardView*>& AllCards() const { return _allCards; }
    [[nodiscard]] const std::vector<Views::CardView*>& OwnedCards() const { return _ownedCards; }
    [[nodiscard]] const std::array<Views::CardView*, SlotCount>& SelectedCards() const { return _selectedCards; }
    [[nodiscard]] Views::CardView* ExpandedCard() const { return _expandedCard; }
    [[nodiscard]] Engine::UI::UiAnimator* SlotAnimation(int index) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ReOrderCards();
    void MoveCardToSelection(Views::CardView& card);
    void MoveCardToList(Views::CardView& card);
    void ExpandCard(Views::CardView& card);
    void PlayOnSlots(const char* clip);
    void UpdateWarning();
    // Puts the first grid widget of `id` into `slot`; false when the grid holds none.
    bool PlaceInSlot(int id, std::size_t slot);
    void RestoreDeck(const std::optional<std::vector<GameCore::Shared::Models::CardId>>& serverDeck);
    // Sends the deck when an edit left it different from the one last sent or confirmed.
    void SendEdit();
    [[nodiscard]] std::optional<std::size_t> SlotOf(const Views::CardView& card) const;
    [[nodiscard]] bool Owned(const Views::CardView& card) const;
    [[nodiscard]] bool InGrid(const Views::CardView& card) const;
    void DestroyCards();

    std::vector<std::unique_ptr<Engine::UI::UiAnimator>> _selectedCardsSlotsAnimations;
    std::vector<Views::CardView*> _allCards;
    std::vector<Views::CardView*> _ownedCards;
    std::array<Views::CardView*, SlotCount> _selectedCards{};
    Views::CardView* _expandedCard = nullptr;
    bool _loadingCards = false;
    bool updatingCards = false;
    // The deck the server was last told or named; none when unknown (an older server's card list).
    std::optional<std::vector<GameCore::Shared::Models::CardId>> lastSentDeck;
    std::vector<Engine::Core::Subscription> subscriptions;
};

// The deck builder on the Deck tab's page (Content/Layouts/DeckLayout.h), its slots and buttons
// bound, with the warning mark on the tab's button; the menu scene's panel builder and the tests
// use it.
DeckBuilder& BuildDeckPanel(Engine::UI::UiDocument& document, Engine::UI::Element& deckPage,
                            Engine::UI::Element& deckTabButton);

} // namespace Menu
