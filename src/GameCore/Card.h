#pragma once
// A card held or used by a seat, and the seat's deck.
//
// A card refers to its entry of the card table (Shared::Models::Cards), which lives for the whole
// run. The same Card object sits in the deck, in the hand and, once used, in the list of used cards,
// so the lists hold shared pointers.

#include <memory>
#include <optional>
#include <vector>

namespace GameCore {

class GameBoard;
class Player;

namespace Shared::Models {
struct CardInstance;
} // namespace Shared::Models

class Card {
public:
    explicit Card(const Shared::Models::CardInstance& instance) : Instance(&instance) {}

    const Shared::Models::CardInstance* Instance; // the table entry, never null
    int Level = 1;
    int UseCost = 0;       // gems paid
    int UsePieceIndex = 0; // the tank's tile when the card was used
    bool Activated = false;
    // The pause of this use when the card's effect fixed one (the explosive tank's travel time plus
    // 2 s); otherwise the table entry's PauseTimeOnUse applies. The table entry itself is never
    // changed, so one use never changes another's pause.
    std::optional<float> UsePauseTime;

    // Runs the effect once: nothing when already activated; then sends the round actions when the
    // definition says so.
    void ActivateCard(GameCore::GameBoard& gameBoard, GameCore::Player& player);
    // The pause the board grants for this use.
    [[nodiscard]] float PauseTimeOfUse() const;
};

struct DeckSet {
    std::vector<std::shared_ptr<Card>> Cards;
};

// Deck positions 0 to 2 go into Set1 (the hand at the start), the others into Set2.
struct Deck {
    DeckSet Set1;
    DeckSet Set2;
};

} // namespace GameCore
