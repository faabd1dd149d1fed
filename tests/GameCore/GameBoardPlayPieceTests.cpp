// Playing a die: shots at the destination, blocking, drone lifts, barricades, laps, respawns.

#include "GameCore/Barricade.h"
#include "GameCore/Crystal.h"
#include "GameCore/PrizeBox.h"
#include "MatchFixture.h"

#include <gtest/gtest.h>

using namespace Testing;
using K = RA::RoundAction;
using Kinds = std::vector<K>;
using GameCore::Shared::PieceType;

namespace {

// Each test sets up a board and tanks, plays a die through PlayDie or Play, and checks the round's
// records along with where the tank ended. The order of the records matters as much as their
// kinds, since it is the order in which the move was carried out.
class PlayPieceTests : public MatchFixture {
protected:
    // Plays one die of the current seat and lets its close run out.
    std::vector<std::unique_ptr<RA::RoundActionData>> Play(int die, std::optional<int> second = std::nullopt)
    {
        // The count is taken first so that a refused die gives back an empty list and not the
        // previous round's records.
        const auto before = events.Count("OnRoundPlayed");
        PlayDie(die, second);
        // Read before the timers run, because the close may play a second die and raise another
        // event that would replace the last round.
        auto round = events.Count("OnRoundPlayed") > before ? LastRound() : decltype(LastRound()){};
        RunTimersFor(30);
        return round;
    }

    std::shared_ptr<GameCore::Barricade> Barricade(int tile, int health = 1)
    {
        // The health is set before the barricade joins the board. A value above the shot's damage
        // makes one that survives.
        auto barricade = std::make_shared<GameCore::Barricade>(*board, board->TileAt(tile));
        barricade->SetHealth(health);
        board->AddThing(barricade);
        return barricade;
    }
    std::shared_ptr<GameCore::Crystal> CrystalOn(int tile) { return board->FirstThingOn<GameCore::Crystal>(tile); }
};

TEST_F(PlayPieceTests, ASurvivorAtTheDestinationKeepsTheTankWhereItIs)
{
    Build();
    auto mover = Tank(0, 0, 0, PieceType::FastTank); // damage 1
    auto target = Tank(1, 3, 0, PieceType::BigTank);  // health 4
    // The destination is shot at before the tank sets off. The target goes from 4 to 3 and
    // survives, so there is no rotation or step in the records.
    const auto round = Play(3);
    EXPECT_EQ(KindsOf(round), (Kinds{K::PieceSetPointer, K::PieceShoot, K::PieceDamage, K::RoundEnd}));
    EXPECT_EQ(mover->Index(), 0);
    EXPECT_EQ(target->Health(), 3);
    EXPECT_TRUE(Logged("PlayPiece | Damageable was not destroyed. Movement Blocked"));
    EXPECT_FALSE(mover->IsMoving);
}

TEST_F(PlayPieceTests, TwoNeighbouringTanksOnThePathBlockTheMove)
{
    Build({.Tiles = 12, .Seats = 3});
    auto mover = Tank(0, 0);
    Tank(1, 3);
    Tank(2, 4);
    // The path covers tiles 1 to 5 and the destination is empty, so the adjacent pair on 3 and 4
    // is what refuses the move. It is refused as a whole: no lift, no shot and no step.
    const auto round = Play(5);
    EXPECT_EQ(KindsOf(round), (Kinds{K::PieceSetPointer, K::PieceMovementBlocked, K::RoundEnd}));
    EXPECT_EQ(OfKind<RA::PieceMovementBlockedData>(round).at(0)->PieceId, mover->Id());
    EXPECT_EQ(mover->Index(), 0);
}

TEST_F(PlayPieceTests, TanksAtTheEndAndTheStartOfTheTrackAreNotNeighbours)
{
    Build({.Tiles = 10, .Seats = 3});
    // Removed so that the walk meets tanks only and no shot at the end of the track.
    board->RemoveThing(*CrystalOn(9));
    auto mover = Tank(0, 7);
    Tank(1, 9);
    Tank(2, 0);
    // From 7 the five steps are 8, 9, 0, 1 and 2. Tiles 9 and 0 follow each other in the walk, but
    // the neighbour check does not join the two ends, so both tanks are lifted singly.
    const auto round = Play(5);
    EXPECT_TRUE(OfKind<RA::PieceMovementBlockedData>(round).empty());
    EXPECT_EQ(OfKind<RA::DroneLiftPieceData>(round).size(), 2u);
    EXPECT_EQ(mover->Index(), 2);
}

TEST_F(PlayPieceTests, TwoSeparateTanksAreLiftedOneBeforeAndOneDuringTheWalk)
{
    Build({.Tiles = 12, .Seats = 3});
    auto mover = Tank(0, 0);
    Tank(1, 2);
    Tank(2, 4);
    const auto round = Play(5);
    // The tank on 2 is lifted before the mover turns and set down once the mover has reached 3.
    // The one on 4 is lifted after that drop, because the seat has a single drone.
    EXPECT_EQ(KindsOf(round), (Kinds{K::PieceSetPointer, K::DroneLiftPiece, K::PieceRotate, K::PieceMove, K::Wait,
                                     K::PieceMove, K::PieceMove, K::DroneDropPiece, K::Wait, K::DroneLiftPiece,
                                     K::PieceMove, K::PieceMove, K::DroneDropPiece, K::RoundEnd}));
    const auto lifts = OfKind<RA::DroneLiftPieceData>(round);
    EXPECT_EQ(lifts[0]->TargetPlayerIndex, 1);
    EXPECT_EQ(lifts[0]->WaitTime, 0.0f);
    EXPECT_EQ(lifts[1]->TargetPlayerIndex, 2);
    const auto& drone = *Seat(0).Drone;
    // The second lift holds up the walk for its full length, flight included, while the first has
    // no wait of its own since the turn and the first step run beside it.
    EXPECT_FLOAT_EQ(lifts[1]->WaitTime, drone.LiftDuration() + drone.MoveDuration());
    // The first wait covers what is left of the lift: its lift and flight time less the turn and
    // one step that have already been recorded. This keeps the mover from entering tile 2 too
    // early.
    const auto waits = OfKind<RA::WaitData>(round);
    // The walk waits for the first lift to be done, then for the first drop.
    EXPECT_FLOAT_EQ(waits[0]->WaitTime, drone.LiftDuration() + drone.MoveDuration() -
                                            (mover->Times.RotationDuration + mover->Times.MovementDuration));
    EXPECT_FLOAT_EQ(waits[1]->WaitTime, drone.DropDuration());
    EXPECT_EQ(mover->Index(), 5);
}

TEST_F(PlayPieceTests, ABarricadeStopsTheWalkBeforeItsTileWhetherItBreaksOrNot)
{
    // One shot breaks health 1 but not health 5. The die would reach tile 4, yet in both cases the
    // tank ends on 1.
    for (const int health : {1, 5}) {
        Build();
        auto mover = Tank(0, 0);
        auto barricade = Barricade(2, health);
        const auto round = Play(4);
        EXPECT_EQ(mover->Index(), 1) << "barricade health " << health;
        const auto kinds = KindsOf(round);
        ASSERT_GE(kinds.size(), 4u);
        EXPECT_EQ(kinds[2], K::PieceMove);
        // The shot comes after the step to tile 1, so the barricade is met during the walk and not
        // before it.
        EXPECT_EQ(kinds[3], K::PieceShoot);
        EXPECT_EQ(kinds.back(), K::RoundEnd);
        EXPECT_EQ(OfKind<RA::DestructibleDestroyData>(round).size(), health == 1 ? 1u : 0u);
        board.reset();
        // Play compares event counts and LastRound reads the latest event, so the second pass
        // starts from an empty record.
        events.Clear();
    }
}

TEST_F(PlayPieceTests, PassingTheEndShootsTheCrystalAndCompletesALap)
{
    Build({.Tiles = 28});
    auto crystal = CrystalOn(27);
    auto mover = Tank(0, 26);
    // 26 + 5 is 31, which wraps to 3 on 28 tiles. The crystal on 27 is in the way and must break
    // before the tank can go past the end.
    const auto round = Play(5);
    EXPECT_EQ(OfKind<RA::PieceSetPointerData>(round).at(0)->TileIndex, 3);
    EXPECT_EQ(OfKind<RA::PieceShootData>(round).at(0)->DamageableId, crystal->Id());
    ASSERT_EQ(OfKind<RA::PieceCycleData>(round).size(), 1u);
    EXPECT_EQ(Seat(0).TotalCycles, 1);
    EXPECT_EQ(mover->Index(), 3);

    // A crystal that survives the shot stops the move.
    Build({.Tiles = 28});
    // Five health outlasts the shot. The tank is already next to the crystal, so it stays on 26
    // and no lap is counted.
    CrystalOn(27)->SetHealth(5);
    mover = Tank(0, 26);
    Play(5);
    EXPECT_EQ(mover->Index(), 26);
    EXPECT_EQ(Seat(0).TotalCycles, 0);
}

TEST_F(PlayPieceTests, BothDiceAtOnceMoveByTheirSum)
{
    settings->PlayBothDicesAutomatically = true;
    Build({.Tiles = 12});
    auto mover = Tank(0, 0);
    // The two dice make one move of 6 with a single pointer record. The round end is not marked as
    // the first die's, so nothing more is waited for and the round completes once.
    const auto round = Play(4, 2);
    EXPECT_EQ(mover->Index(), 6);
    EXPECT_EQ(OfKind<RA::PieceSetPointerData>(round).at(0)->DiceNumber, 6);
    EXPECT_FALSE(Seat(0).FirstDice);
    EXPECT_FALSE(Seat(0).SecondDice);
    EXPECT_FALSE(OfKind<RA::RoundEndData>(round).at(0)->IsFirstDice);
    EXPECT_EQ(events.Count("OnRoundCompleted"), 1);
}

TEST_F(PlayPieceTests, TheSecondDieFollowsByItselfAndTheRoundCompletes)
{
    Build({.Tiles = 12});
    auto mover = Tank(0, 0);
    // PlayDie is used because the records of both dice are needed: the first list is read before
    // the timers run, the second after.
    PlayDie(2, 3);
    EXPECT_TRUE(OfKind<RA::RoundEndData>(LastRound()).at(0)->IsFirstDice);
    RunTimersFor(30);
    // 2 + 3 steps from tile 0. Two dice are played but the round completes once, after the second.
    EXPECT_EQ(mover->Index(), 5);
    EXPECT_EQ(events.Count("OnDicePlayed"), 2);
    EXPECT_FALSE(OfKind<RA::RoundEndData>(LastRound()).at(0)->IsFirstDice);
    EXPECT_EQ(events.Count("OnRoundCompleted"), 1);
    EXPECT_TRUE(Seat(0).TurnCompleted);
}

TEST_F(PlayPieceTests, ADieOfNoStepsMovesAndShootsNothing)
{
    Build();
    auto mover = Tank(0, 3);
    // With no steps the destination is the tank's own tile. Its health stays at 2, so it is not
    // taken for a target there.
    const auto round = Play(0);
    EXPECT_EQ(KindsOf(round), (Kinds{K::PieceSetPointer, K::RoundEnd}));
    EXPECT_EQ(mover->Index(), 3);
    EXPECT_EQ(mover->Health(), 2);
}

TEST_F(PlayPieceTests, ADieLongerThanTheTrackWrapsAndNeverMeetsItsOwnTank)
{
    Build({.Tiles = 4});
    auto mover = Tank(0, 2);
    // 2 + 10 is 12, which wraps to 0. On the way the tank enters tile 0 three times, giving three
    // laps, and crosses its starting tile 2 twice without being lifted or shot at.
    const auto round = Play(10);
    EXPECT_EQ(mover->Index(), 0);
    EXPECT_EQ(OfKind<RA::PieceSetPointerData>(round).at(0)->TileIndex, 0);
    EXPECT_EQ(OfKind<RA::PieceMoveData>(round).size(), 10u);
    EXPECT_EQ(OfKind<RA::PieceCycleData>(round).size(), 3u);
    EXPECT_TRUE(OfKind<RA::DroneLiftPieceData>(round).empty());
    EXPECT_EQ(mover->Health(), 2);
}

TEST_F(PlayPieceTests, AFailureDuringTheWalkIsLoggedAndLeavesTheTankFree)
{
    // An unlucky seat asks for a rich drop, and this table has none: the box cannot open.
    settings->PrizeBoxDrops = GameCore::Shared::PrizeBoxDropManager(
        {GameCore::Shared::PrizeBoxDrop({GameCore::Shared::DropClaimable(GameCore::Shared::ClaimableType::Gem, 1, 2)}, 100)});
    Build({.PrizeBoxes = {3}});
    auto mover = Tank(0, 0);
    Seat(0).UnluckyStreak = 2;
    PlayDie(3);
    // The moving flag must be cleared on failure too, or later dice for this tank would be refused
    // as already moving.
    EXPECT_FALSE(mover->IsMoving);
    ASSERT_EQ(events.Count("OnRoundPlayed"), 1) << "the records made so far are sent";
    EXPECT_EQ(KindsOf(LastRound()).front(), K::PieceSetPointer);
    EXPECT_TRUE(logs.Contains("PlayPiece | Failed | Player[0]"));
    // The seat can play again once its next round comes.
    Seat(0).UnluckyStreak = 0;
    // The default table has an entry that fits, so the same box can now be opened.
    settings->PrizeBoxDrops = GameCore::Shared::PrizeBoxDropManager::Default();
    PlayDie(3);
    // The failed try left the tank on 0; had it moved at all, three more steps would not end on 3.
    EXPECT_EQ(mover->Index(), 3);
}

TEST_F(PlayPieceTests, APrizeBoxComesBackAtTheEighthRoundEnd)
{
    Build({.Tiles = 28, .PrizeBoxes = {5}});
    Tank(0, 2);
    Play(3); // opens the box and stands on its tile
    // The round that opened the box counts as the first of its eight, so these six must bring
    // nothing back. Seven single steps from tile 5 end on 12 at most, well short of a lap that
    // could return the box early.
    for (int round = 2; round <= 7; ++round) {
        const auto played = Play(1);
        EXPECT_TRUE(OfKind<RA::SpawnPrizeData>(played).empty()) << "round " << round;
    }
    const auto eighth = Play(1);
    const auto spawns = OfKind<RA::SpawnPrizeData>(eighth);
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0]->TileIndex, 5);
    EXPECT_EQ(KindsOf(eighth).back(), K::SpawnPrize) << "after the round's end";
    EXPECT_TRUE(board->FirstThingOn<GameCore::PrizeBox>(5));
}

TEST_F(PlayPieceTests, ALapBringsBackABoxDestroyedInAnEarlierRound)
{
    Build({.Tiles = 12, .PrizeBoxes = {9}});
    Tank(0, 6);
    // Goes from 6 to 9 and opens the box. The next die goes from 9 to 0 and completes a lap long
    // before the eight rounds are over.
    Play(3);
    const auto lapRound = Play(3);
    const auto kinds = KindsOf(lapRound);
    const auto cycle = std::find(kinds.begin(), kinds.end(), K::PieceCycle);
    ASSERT_NE(cycle, kinds.end());
    // The search starts at the lap record, so the return must come after it. The crystal on 11 is
    // passed in the same round and may be what was recorded, which is why the box itself is looked
    // up next.
    EXPECT_NE(std::find(cycle, kinds.end(), K::SpawnPrize), kinds.end());
    EXPECT_TRUE(board->FirstThingOn<GameCore::PrizeBox>(9));
}

TEST_F(PlayPieceTests, ABoxDestroyedInTheRoundOfALapComesBackAtThatRoundsEnd)
{
    Build({.Tiles = 12, .PrizeBoxes = {1}});
    auto mover = Tank(0, 10);
    // The first die goes from 10 to 1 past the end of the track. The second die keeps the round
    // open, so the box's return can be told apart from the lap's.
    PlayDie(3, 1);
    const auto first = LastRound();
    // The shot at the destination destroys the box and, as the walk passes the end of the track,
    // the crystal; at the lap the crystal's tile is free again, the box's round is not over.
    const auto atTheLap = OfKind<RA::SpawnPrizeData>(first);
    ASSERT_EQ(atTheLap.size(), 1u) << "only the crystal comes back at the lap";
    EXPECT_EQ(atTheLap[0]->TileIndex, 11);
    EXPECT_FALSE(board->FirstThingOn<GameCore::PrizeBox>(1));
    RunTimersFor(30);
    EXPECT_EQ(mover->Index(), 2);
    const auto second = LastRound();
    const auto kinds = KindsOf(second);
    const auto end = std::find(kinds.begin(), kinds.end(), K::RoundEnd);
    ASSERT_NE(end, kinds.end());
    const auto spawns = OfKind<RA::SpawnPrizeData>(second);
    // The second die has taken the tank on to tile 2, so tile 1 is free when the round ends.
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0]->TileIndex, 1);
    EXPECT_TRUE(board->FirstThingOn<GameCore::PrizeBox>(1));
}

TEST_F(PlayPieceTests, ADestroyedCrystalComesBackAtTheFirstRoundEndThatFindsItsTileFree)
{
    // Turned off so that a lap brings nothing back and the round's end is left as the one cause of
    // a return.
    settings->PrizeBoxesRespawnAfterCycle = false;
    // Destroyed in passing: its tile is free at the round's end.
    Build({.Tiles = 12});
    Tank(0, 10);
    // 10 + 3 wraps to 1, so the tank passes over 11 and does not stop there.
    auto round = Play(3);
    ASSERT_EQ(OfKind<RA::SpawnPrizeData>(round).size(), 1u);
    EXPECT_EQ(KindsOf(round).back(), K::SpawnPrize);
    EXPECT_TRUE(CrystalOn(11));

    // Destroyed by a tank that then stands on its tile: it waits until the tank has left.
    Build({.Tiles = 12});
    Tank(0, 8);
    // 8 + 3 is 11, the crystal's own tile. The wait is over at this round's end but the tile is
    // taken, so the crystal stays queued.
    round = Play(3);
    EXPECT_TRUE(OfKind<RA::SpawnPrizeData>(round).empty());
    round = Play(1);
    ASSERT_EQ(OfKind<RA::SpawnPrizeData>(round).size(), 1u);
    EXPECT_TRUE(CrystalOn(11));
    // The returned crystal is active again, and it is listed once.
    EXPECT_EQ(board->Actives.size(), 1u);
}

TEST_F(PlayPieceTests, EverythingDueAtARoundEndComesBack)
{
    Build({.Tiles = 12});
    Tank(0, 0);
    // The boxes are queued without being put on the board first, so that two fall due at the same
    // round end. Taking the first out of the queue must not make the loop skip the second.
    auto first = std::make_shared<GameCore::PrizeBox>(*board, board->TileAt(7));
    auto second = std::make_shared<GameCore::PrizeBox>(*board, board->TileAt(8));
    board->AddDestroyedRespawnable(first, 7, 1);
    board->AddDestroyedRespawnable(second, 8, 1);
    const auto round = Play(1);
    const auto spawns = OfKind<RA::SpawnPrizeData>(round);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0]->TileIndex, 7);
    EXPECT_EQ(spawns[1]->TileIndex, 8);
    EXPECT_TRUE(board->DestroyedRespawnables.empty());
}

TEST_F(PlayPieceTests, RefusedDiceAreOnlyLogged)
{
    Build();
    // No tank has been placed yet, so the seat has nothing to move.
    PlayDie(3);
    EXPECT_TRUE(Logged("PlayPiece | Invalid | Invalid Piece (Player.Piece is null)"));
    auto mover = Tank(0, 0);
    mover->IsMoving = true;
    PlayDie(3);
    EXPECT_TRUE(Logged("PlayPiece | Invalid | Player's piece is already moving (Player.Piece.IsMoving is true)"));
    // Cleared so that the next refusal can come only from the missing second die.
    mover->IsMoving = false;
    Seat(0).FirstDice = 3;
    // False asks for the second die, while only the first has been set.
    board->Spawn(board->PlayPiece(false));
    EXPECT_TRUE(Logged("PlayPiece | Invalid | (player.SecondDice == null"));
    board->ForceEndGame(0);
    logs.Clear();
    PlayDie(3);
    // Covers every attempt above as well: neither a refused die nor one thrown after the game has
    // ended is reported as played.
    EXPECT_EQ(events.Count("OnDicePlayed"), 0);
    EXPECT_EQ(mover->Index(), 0);
}

} // namespace
