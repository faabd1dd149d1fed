#pragma once
// The match fixture for the tests of board things, cards and records, with a random source of zero
// bytes (every integer draw gives its minimum, every weighted draw its first entry) unless a test
// installs another, and the records of the board's current list at hand.

#include "GameCore/MatchFixture.h"

#include "Engine/Core/Random.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

using BoardSpec = MatchSpec;

inline std::shared_ptr<GameCore::Shared::Models::Level> MakeLevel(const BoardSpec& spec)
{
    auto level = std::make_shared<GameCore::Shared::Models::Level>();
    level->LevelName = "Test Loop";
    level->Tiles = Loop(spec.Tiles);
    level->PrizeBoxes = spec.PrizeBoxes;
    level->LandMines = spec.LandMines;
    level->TotalCycles = spec.TotalCycles;
    return level;
}

inline std::vector<GameCore::InitialPlayerData> MakeSeats(const BoardSpec& spec)
{
    std::vector<GameCore::InitialPlayerData> seats(static_cast<std::size_t>(spec.Seats));
    for (int i = 0; i < spec.Seats; ++i) {
        seats[static_cast<std::size_t>(i)].Id = std::to_string(i);
        seats[static_cast<std::size_t>(i)].Cards = spec.Cards;
    }
    return seats;
}

class BoardFixture : public MatchFixture {
protected:
    BoardFixture() : zeroBytes(std::vector<std::uint8_t>{0}), zeroRandom(zeroBytes) {}

    GameCore::Tile& TileAt(int index) { return board->TileAt(index); }

    std::shared_ptr<GameCore::Piece> Spawn(int seat, GameCore::Shared::PieceType type, int tile, int gems = 0)
    {
        return Tank(seat, tile, gems, type);
    }

    // The records waiting in the board's list.
    template <class Kind>
    [[nodiscard]] std::vector<const Kind*> Recorded() const
    {
        return OfKind<Kind>(board->RoundActions);
    }
    [[nodiscard]] std::vector<RA::RoundAction> Kinds() const { return KindsOf(board->RoundActions); }

    // The texts of every round-played event so far, one list per event.
    [[nodiscard]] std::vector<GameCore::Shared::RoundActionTexts> Sent() const
    {
        return events.Payloads<GameCore::Shared::RoundActionTexts>("OnRoundPlayed");
    }

private:
    Engine::Core::SequenceRandomSource zeroBytes;
    Engine::Core::ScopedRandomSource zeroRandom;
};

} // namespace Testing
