// Building a board from a level, its bookkeeping of things and round actions, and disposal.
#include "GameCore/BoardFixture.h"
#include "Engine/Core/Errors.h"

#include "GameCore/Card.h"
#include "GameCore/Crystal.h"
#include "GameCore/LandMine.h"
#include "GameCore/PrizeBox.h"
#include "GameCore/Shared/DTO/GameData.h"
#include "GameCore/Shared/Models/Cards.h"
#include "Engine/Core/Utilities/Utils.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Testing {
namespace {

using GameCore::Shared::PieceType;
using GameCore::Shared::Models::CardId;

// Adds nothing to BoardFixture but a group name. Most tests let Build make the board. Those that
// need odd seats or a broken level put MakeLevel and MakeSeats together themselves and call the
// GameBoard constructor, then read its lists, ids and seats directly.
class BoardConstructionTest : public BoardFixture {};

// Ids run without gaps in the order things are made, so adding or moving a creation step in the
// constructor shifts the numbers expected here. Tiles 0 to 2 take ids 1 to 3, which leaves 4 for
// the box on tile 2, although the level lists that box second.
TEST_F(BoardConstructionTest, ObjectsAreNumberedInCreationOrder) {
    Build({.Tiles = 28, .PrizeBoxes = {24, 2, 20}, .Seats = 2});
    std::vector<int> ids;
    for (const auto& thing : board->Things)
        ids.push_back(thing->Id());
    // 28 tiles, 3 prize boxes and 1 crystal make 32 things. The two drones take 33 and 34 from the
    // same counter but are not held in Things.
    std::vector<int> expected(32);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(ids, expected);
    // Each prize box follows its tile; the crystal comes last, on the last tile.
    EXPECT_EQ(board->FirstThingOn<GameCore::PrizeBox>(2)->Id(), 4);
    const auto crystal = board->FirstThingOn<GameCore::Crystal>(27);
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal->Id(), 32);
    ASSERT_EQ(board->Actives.size(), 1u);
    EXPECT_EQ(Seat(0).Drone->Id, 33);
    EXPECT_EQ(Seat(1).Drone->Id, 34);
    EXPECT_EQ(board->Tiles().Count(), 28);
    // The crystal counts as a prize beside the three boxes.
    EXPECT_EQ(board->Prizes().Count(), 4);
}

// The first board uses 10 tiles, 1 crystal and 2 drones, so its counter stands at 13. The second
// uses 4, 1 and 2, so its next id is 8. A counter shared between boards would break both numbers.
TEST_F(BoardConstructionTest, EveryBoardCountsItsOwnIds) {
    Build({.Tiles = 10, .Seats = 2});
    GameCore::GameBoard other(settings, MakeLevel({.Tiles = 4}), MakeSeats({.Seats = 2}));
    EXPECT_EQ(other.Things.front()->Id(), 1);
    // Building the second board did not move the first one's counter on.
    EXPECT_EQ(board->LastId(), 13);
    EXPECT_EQ(Spawn(0, PieceType::RegularTank, 0)->Id(), 14);
    EXPECT_EQ(other.NewId(), 8);
}

TEST_F(BoardConstructionTest, SeatsGetTheirTeamsDronesAndHands) {
    // The id 42 sits among the first three cards on purpose. If it were dropped before the deck is
    // split, DefensiveShield would move up and the hand would hold three cards instead of two.
    const std::vector cards{CardId::RangedShot, static_cast<CardId>(42), CardId::Barricade, CardId::DefensiveShield,
                            CardId::GemMagnet};
    // The board is made by hand because seat 2 is given its drone view after MakeSeats and before
    // the constructor reads the seats.
    level = MakeLevel({.Tiles = 10});
    level->InitialGem = 7;
    auto seats = MakeSeats({.Seats = 4, .Cards = cards});
    seats[2].DroneViewType = GameCore::Shared::DroneViewType::Drone2;
    board = std::make_unique<GameCore::GameBoard>(settings, level, seats);

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const GameCore::Player& player = Seat(i);
        EXPECT_EQ(player.Index, i);
        // Seats alternate between the teams: 0 and 2 join the first, 1 and 3 the second. Comparing
        // addresses shows that a player points at the board's own team and not at a copy.
        EXPECT_EQ(player.Team, &board->Teams[static_cast<std::size_t>(i % 2)]);
        EXPECT_EQ(player.SavedGems, 7);
        EXPECT_EQ(player.Level, 1u);
        EXPECT_FLOAT_EQ(player.RoundTime, 20);
        EXPECT_EQ(player.Drone->Player, &player);
        EXPECT_FALSE(player.Piece);
        // The unknown id keeps its deck position: positions 0 and 2 form the hand, 3 and 4 the rest.
        ASSERT_EQ(player.Deck.Set1.Cards.size(), 2u);
        ASSERT_EQ(player.Deck.Set2.Cards.size(), 2u);
        EXPECT_EQ(player.Deck.Set1.Cards[1]->Instance->Id, CardId::Barricade);
        EXPECT_EQ(player.Deck.Set2.Cards[0]->Instance->Id, CardId::DefensiveShield);
        EXPECT_EQ(player.CurrentCards, player.Deck.Set1.Cards);
        EXPECT_TRUE(player.ActiveCards.empty());
    }
    EXPECT_EQ(board->Teams[0].Name, "Team 1");
    EXPECT_EQ(board->Teams[1].Name, "Team 2");
    EXPECT_EQ(Seat(2).GetData().Drone.Type, GameCore::Shared::DroneViewType::Drone2);
    EXPECT_FLOAT_EQ(Seat(2).Drone->LiftDuration(), settings->Drones.Drone1.LiftDuration);
    EXPECT_EQ(board->GameStatus, GameCore::GameStatus::Initialized);
}

// Tile 3 is in both lists and the box wins; the mine on tile 5 shows that the rest of the mine
// list is still used.
TEST_F(BoardConstructionTest, ATileListedForBothGetsOnlyThePrizeBox) {
    Build({.Tiles = 10, .PrizeBoxes = {3}, .LandMines = {3, 5}});
    EXPECT_NE(board->FirstThingOn<GameCore::PrizeBox>(3), nullptr);
    EXPECT_EQ(board->FirstThingOn<GameCore::LandMine>(3), nullptr);
    const auto mine = board->FirstThingOn<GameCore::LandMine>(5);
    ASSERT_NE(mine, nullptr);
    // An owner index of -1 marks a mine that came with the level and belongs to no seat.
    EXPECT_EQ(mine->OwnerIndex(), -1);
}

TEST_F(BoardConstructionTest, AnUnplayableLevelIsRefusedBeforeAnythingIsBuilt) {
    // Each case starts from a playable ten-tile level and changes one field, so the exception can
    // be put down to that change alone.
    auto check = [&](const char* what, auto change) {
        SCOPED_TRACE(what);
        auto bad = MakeLevel({.Tiles = 10});
        change(*bad);
        EXPECT_THROW((void)GameCore::GameBoard(settings, bad, MakeSeats({})), Engine::Core::InputError);
    };
    check("one tile", [](auto& l) { l.Tiles.resize(1); });
    // Tiles are numbered 0 to 9 here, so 10 is the first index out of range.
    check("starting tile past the end", [](auto& l) { l.StatingTile = 10; });
    check("negative prize box", [](auto& l) { l.PrizeBoxes = {-1}; });
    check("mine past the end", [](auto& l) { l.LandMines = {10}; });
    // A null level or null settings is reported as std::invalid_argument, while bad level content
    // gives InputError.
    EXPECT_THROW((void)GameCore::GameBoard(settings, nullptr, MakeSeats({})), std::invalid_argument);
    EXPECT_THROW((void)GameCore::GameBoard(nullptr, MakeLevel({}), MakeSeats({})), std::invalid_argument);
}

TEST_F(BoardConstructionTest, RoundActionsGoOutAsOneEventAndTheListStartsAfresh) {
    Build();
    board->SendRoundActions();
    // An empty list raises no event at all, so listeners are not sent empty rounds.
    EXPECT_TRUE(Sent().empty());

    // Two extra rounds granted in one call make a single record, and the count itself is kept on
    // the player.
    board->AddExtraRound(Seat(1), 2);
    RA::WaitData wait;
    wait.WaitTime = 0.5f;
    board->AddRoundAction(wait);
    EXPECT_FLOAT_EQ(board->TotalWaitTime(), 0.5f);
    board->SendRoundActions();
    EXPECT_EQ(Seat(1).ExtraRounds, 2);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (GameCore::Shared::RoundActionTexts{R"({"Action":22,"WaitTime":0.0,"PlayerIndex":1})",
                                                           R"({"Action":24,"WaitTime":0.5})"}));
    EXPECT_TRUE(board->RoundActions.empty());
}

// The flag is held by reference across the suspension, so the caller's bool must still exist if
// the coroutine is resumed.
Engine::Core::Task<void> SetAfter(float seconds, bool& flag)
{
    co_await Utilities::Utils::DelayForSeconds(seconds);
    flag = true;
}

TEST_F(BoardConstructionTest, ADisposedBoardResumesNothingAndRecordsNothing) {
    Build();
    bool resumed = false;
    // This is the board's own Spawn, which starts a coroutine under the board; the fixture's Spawn
    // places a tank.
    board->Spawn(SetAfter(1, resumed));
    board->Dispose();
    EXPECT_TRUE(board->IsDisposed);
    EXPECT_TRUE(board->HasEnded());
    // Five seconds is well past the one-second delay, so a coroutine that was still going to
    // resume would have set the flag by now.
    RunTimersFor(5);
    EXPECT_FALSE(resumed);

    board->AddExtraRound(Seat(0), 1);
    EXPECT_EQ(Seat(0).ExtraRounds, 0);
    EXPECT_TRUE(board->RoundActions.empty());
    board->Dispose(); // a second time changes nothing
}

TEST_F(BoardConstructionTest, ViewsAreSnapshotsInThingsOrder) {
    Build({.Tiles = 10, .PrizeBoxes = {4}, .LandMines = {6}});
    const auto tank = Spawn(1, PieceType::FastTank, 2);
    const auto damageables = board->Damageables();
    // Things order puts the box on tile 4 first, the crystal on tile 9 next and the later tank
    // last. The mine is a trap and is not counted.
    ASSERT_EQ(damageables.Count(), 3); // prize box, crystal, tank
    EXPECT_EQ(damageables[2].get(), static_cast<GameCore::IDamageable*>(tank.get()));
    EXPECT_EQ(board->Traps().Count(), 1);
    EXPECT_EQ(board->PieceOn(2), tank);
    EXPECT_EQ(board->PieceOn(3), nullptr);
    tank->Destroy();
    EXPECT_EQ(damageables.Count(), 3); // the snapshot keeps its view
    EXPECT_TRUE(board->Pieces().Empty());
    EXPECT_THROW((void)board->TileAt(10), std::out_of_range);
    // Wrapping must handle negative indexes, where the C++ remainder alone would give -1 instead
    // of 9; 23 goes round twice and leaves 3. TileAt does not wrap and throws.
    EXPECT_EQ(board->WrapTileIndex(-1), 9);
    EXPECT_EQ(board->WrapTileIndex(23), 3);
    EXPECT_EQ(board->PlayerAt(5), nullptr);
}

} // namespace
} // namespace Testing
