#pragma once
// The user's seat played as a person plays it, one gesture at a time on the real game scene: the
// tank choice by a tap on one of its cards, a card from the hand opened and used by its button
// (once, the first time the gems pay for one on the user's turn), a swipe across the roll panel to
// throw, and a tap on a highlighted tile to play a die. Every gesture goes through the screen
// point a person would touch.

#include "Match/Managers/CardManager.h"
#include "Match/Managers/DiceManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Support/Gestures.h"
#include "Match/UI/NewUIManager.h"
#include "Match/UI/NewUIManager/InputPanels.h"
#include "Match/Views/CardView.h"
#include "Match/Views/TileView.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace Testing {

struct SeatGestures {
    // Moves the clock on and runs frames (the test's frame loop).
    std::function<void(double)> advance;
    Engine::Platform::Size screen{540, 960};
    // The tank card tapped when the choice shows: 0 regular, 1 fast, 2 big, as the cards stand.
    std::size_t tankCard = 1;
    // Called with a picture's name the first time each moment worth looking at comes (the tank
    // choice, the raised hand, the card detail); may be empty.
    std::function<void(const std::string&)> shoot;

    int swipes = 0;
    int tileTaps = 0;
    int tankTaps = 0;
    // The card whose Use button was tapped, once one was.
    std::optional<int> cardTapped;

    // One gesture where one is due now; false when none was. A person taps once and waits for
    // the answer: a choice or a tile already tapped is not tapped again while it shows.
    bool Act()
    {
        auto* hud = UI::NewUIManager::Instance.Get();
        const bool choosing = hud != nullptr && hud->TankSelection() != nullptr &&
                              hud->TankSelection()->Root->style.display != Engine::UI::Display::None &&
                              tankCard < hud->TankSelection()->TankCards.size();
        if (!choosing)
            tankTapped = false;
        else if (!tankTapped) {
            Shoot("tank-choice");
            TapOn(*hud->TankSelection()->TankCards[tankCard], advance);
            tankTapped = true;
            ++tankTaps;
            return true;
        }
        auto* dice = Managers::DiceManager::Instance.Get();
        if (dice == nullptr || !dice->RollPanelShown()) {
            Views::TileView* tile = nullptr;
            const auto at = HighlightedTile(tile);
            if (!at) {
                tapped = nullptr;
                return false;
            }
            Match::InjectTap(*at, advance);
            tapped = tile;
            ++tileTaps;
            return true;
        }
        if (!cardTapped && UseAffordableCard())
            return true;
        Match::InjectSwipe({250, 60}, {290, 320}, 0.3, advance);
        ++swipes;
        return true;
    }

private:
    void Shoot(const std::string& name)
    {
        if (shoot && shot.insert(name).second)
            shoot(name);
    }

    bool tankTapped = false;
    // The tile last tapped, not tapped again while it stays highlighted.
    Views::TileView* tapped = nullptr;
    std::set<std::string> shot;

    bool UseAffordableCard()
    {
        auto* hand = Managers::CardManager::Instance.Get();
        const auto gems = Views::LocalTankGems();
        if (hand == nullptr || !hand->Raised() || !gems)
            return false;
        for (Views::CardView* card : hand->Cards()) {
            if (card->Disabled() || Views::CardView::CalculateCardCost(*card) > *gems)
                continue;
            Shoot("hand-raised");
            TapOn(*card->cardButton, advance);
            for (int i = 0; i < 30; ++i)
                advance(1.0 / 60.0);
            if (hand->ExpandedCard() != card)
                return false;
            Shoot("card-detail");
            TapOn(*hand->cardDetailUseButton, advance);
            cardTapped = card->id;
            return true;
        }
        return false;
    }

    // A clickable highlighted tile that the camera shows, other than the one last tapped.
    [[nodiscard]] std::optional<Engine::Platform::Vector2> HighlightedTile(Views::TileView*& found) const
    {
        for (Views::TileView* tile : Managers::ObjectManager::Tiles()) {
            if (tile == nullptr || tile == tapped || !tile->IsHighlighted() || !tile->IsClickable())
                continue;
            found = tile;
            // Where a tank would stand: the top of the tile, which no tile in front of it hides.
            const auto at = OnScreen(tile->GetTankPosition());
            if (at && at->x > 0 && at->y > 0 && at->x < static_cast<float>(screen.width) && at->y < static_cast<float>(screen.height))
                return at;
        }
        return std::nullopt;
    }
};

} // namespace Testing
