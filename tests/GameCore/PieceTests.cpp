/*
 * Checks how damage, destruction, healing, gem claims and laps change a tank, its seat, its tile
 * and the board's round records. The tests spawn tanks on a ten-tile loop, call the piece, tile or
 * mine methods directly, and compare the live state with the records that the calls leave behind.
 * Those records pile up in board->RoundActions, so a test clears the list where it needs to see a
 * later step's records alone. The order of the records is part of what is checked.
 */
#include "GameCore/BoardFixture.h"

#include "GameCore/Claimables.h"
#include "GameCore/LandMine.h"
#include "GameCore/Shared/DTO/PieceData.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using GameCore::Shared::PieceType;
using RA::RoundAction;

class PieceTest : public BoardFixture {
protected:
    // Three seats leave one free to own a mine while the other two fight. Tests that loop over
    // cases build a fresh two-seat board for each case, so gems, tanks and records do not carry
    // over.
    void SetUp() override { Build({.Tiles = 10, .Seats = 3}); }

    void LayGems(int tile, int count)
    {
        // Each gem is an object of its own, so the count is also the number of ids a claim record
        // lists for them.
        for (int i = 0; i < count; ++i)
            TileAt(tile).Claimables.push_back(std::make_shared<GameCore::Gem>(*board, TileAt(tile)));
    }
};

// What is not dropped moves from the tank to the seat: a BigTank with 7 gems leaves 5 on the tile
// and 2 in SavedGems, and the destroy record reports the same 2 as KeptGems.
TEST_F(PieceTest, DestroyedTankDropsItsShareOfGemsAndKeepsTheRest) {
    struct Case {
        PieceType type;
        int gems, dropped;
    };
    // floor(0.6 x 10) = 6; floor(0.75 x 7) = 5; floor(0.24 x 3) = 0 (still a drop record, empty).
    for (const Case c : {Case{PieceType::RegularTank, 10, 6}, Case{PieceType::BigTank, 7, 5},
                         Case{PieceType::FastTank, 3, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Build({.Tiles = 10, .Seats = 2});
        auto tank = Spawn(0, c.type, 4, c.gems);
        tank->Destroy();

        EXPECT_EQ(Seat(0).Piece, nullptr);
        EXPECT_EQ(Seat(0).SavedGems, c.gems - c.dropped);
        EXPECT_TRUE(board->Pieces().Empty());
        EXPECT_EQ(TileAt(4).Claimables.size(), static_cast<std::size_t>(c.dropped));
        const auto destroyed = Recorded<RA::PieceDestroyData>();
        ASSERT_EQ(destroyed.size(), 1u);
        EXPECT_EQ(destroyed[0]->KeptGems, c.gems - c.dropped);
        // Destroy is called directly here, with no shooter or mine behind it, so the record names
        // nobody.
        EXPECT_FALSE(destroyed[0]->DestroyerPlayerIndex.has_value());
        const auto drops = Recorded<RA::ClaimablesDroppedData>();
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0]->TileIndex, 4);
        EXPECT_EQ(drops[0]->Claimables.size(), static_cast<std::size_t>(c.dropped));
        // Dropped gems are listed one by one, not as a pile: 6 gems give 6 items with an amount of
        // 1, all on the tank's tile.
        for (const auto& item : drops[0]->Claimables) {
            EXPECT_EQ(item.Type, GameCore::Shared::ClaimableType::Gem);
            EXPECT_EQ(item.Amount, 1);
            EXPECT_EQ(item.Index, 4);
        }
    }
}

// A shot names the shooter's seat. A mine names its owner only while that seat has a tank on the
// board, so the same hit is tried without and then with one.
TEST_F(PieceTest, DestroyerIsTheShooterOrTheOwnerOfAMineThatHasATank) {
    auto shooter = Spawn(1, PieceType::BigTank, 2);
    auto target = Spawn(0, PieceType::RegularTank, 3);
    shooter->Shoot(*target);
    ASSERT_EQ(Recorded<RA::PieceDestroyData>().size(), 1u);
    EXPECT_EQ(Recorded<RA::PieceDestroyData>()[0]->DestroyerPlayerIndex, 1);

    board->RoundActions.clear();
    auto victim = Spawn(0, PieceType::FastTank, 5);
    // With one point of health left, a single mine hit is enough to destroy the tank.
    victim->SetHealth(1);
    // The last argument is the owner's seat. The enter method is called directly, so no move or
    // die is needed to set the mine off.
    auto ownedBySeat2 = std::make_shared<GameCore::LandMine>(*board, TileAt(5), 2);
    ownedBySeat2->OnDamageableEnter(*victim);
    // Seat 2 has no tank: nobody is named.
    EXPECT_FALSE(Recorded<RA::PieceDestroyData>().at(0)->DestroyerPlayerIndex.has_value());

    board->RoundActions.clear();
    Spawn(2, PieceType::RegularTank, 8);
    victim = Spawn(0, PieceType::FastTank, 5);
    victim->SetHealth(1);
    auto another = std::make_shared<GameCore::LandMine>(*board, TileAt(5), 2);
    another->OnDamageableEnter(*victim);
    EXPECT_EQ(Recorded<RA::PieceDestroyData>().at(0)->DestroyerPlayerIndex, 2);
}

TEST_F(PieceTest, DestructionOutsideItsOwnRoundGivesTheCurrentSeatAnExtraRound) {
    board->CurrentPlayerIndex = 1;
    auto tank = Spawn(0, PieceType::RegularTank, 6, 5);
    // Five points exceed the tank's 2 health. No shooter is passed, so the extra round goes to
    // seat 1 because it is the current seat, not because it did the damage.
    tank->OnDamage(5, nullptr);
    EXPECT_EQ(Seat(1).ExtraRounds, 1);
    // Extra round, destroy, dropped items.
    EXPECT_EQ(Kinds(), (std::vector{RoundAction::PieceDamage, RoundAction::ExtraRoundAdded, RoundAction::PieceDestroy,
                                    RoundAction::ClaimablesDropped}));

    board->RoundActions.clear();
    // Now the current seat loses its own tank, which must not earn it another round.
    board->CurrentPlayerIndex = 2;
    auto own = Spawn(2, PieceType::RegularTank, 7);
    own->Destroy();
    EXPECT_EQ(Seat(2).ExtraRounds, 0);
    EXPECT_TRUE(Recorded<RA::ExtraRoundAddedData>().empty());
}

TEST_F(PieceTest, ShieldAbsorbsABurstAndBreaksOnItsLastShot) {
    auto shooter = Spawn(1, PieceType::BigTank, 2); // damage 3
    auto target = Spawn(0, PieceType::RegularTank, 3);
    target->ActivateShield();
    // Drops whatever spawning and shielding recorded, so that the list below starts with the first
    // shot.
    board->RoundActions.clear();

    shooter->Shoot(*target); // min(health 2, damage 3) = 2 single shots
    EXPECT_EQ(Kinds(), (std::vector{RoundAction::PieceShoot, RoundAction::PieceDamageShield, RoundAction::PieceShoot,
                                    RoundAction::PieceDestroyShield}));
    // The shield takes the whole burst: the first shot damages it, the second breaks it, and the
    // health stays at 2.
    EXPECT_EQ(target->Health(), 2);
    EXPECT_FALSE(target->Shield);
    const auto shots = Recorded<RA::PieceShootData>();
    // Only the first shot of a burst waits for the full ShootingDuration, which includes turning
    // the weapon and the delay before firing. Later shots are quick and wait for the bullet's
    // flight alone.
    EXPECT_FALSE(shots[0]->QuickShoot);
    EXPECT_TRUE(shots[1]->QuickShoot);
    EXPECT_FLOAT_EQ(shots[0]->WaitTime, shooter->Times.ShootingDuration);
    EXPECT_FLOAT_EQ(shots[1]->WaitTime, shooter->Times.BulletMovementDuration);
    EXPECT_EQ(shots[0]->DamageableId, target->Id());

    // Without the shield the same burst destroys it; in one-shot mode it is one shot of 2.
    board->RoundActions.clear();
    // The switch is changed after the board was built and still applies to the next shot.
    settings->TanksShootMultipleTimes = false;
    shooter->Shoot(*target);
    ASSERT_EQ(Recorded<RA::PieceShootData>().size(), 1u);
    // The single shot is cut to the health that is left: min(2, 3) = 2, not the shooter's full
    // damage of 3.
    EXPECT_EQ(Recorded<RA::PieceShootData>()[0]->Damage, 2);
    EXPECT_EQ(Seat(0).Piece, nullptr);
}

TEST_F(PieceTest, HealingGoesOnePointAboveTheBaseMaximum) {
    auto tank = Spawn(0, PieceType::RegularTank, 1); // base maximum 2
    // 2 + 3 would be 5, but the health stops at the base maximum plus one, which is 3.
    tank->AddHealth(3);
    EXPECT_EQ(tank->Health(), 3);
    EXPECT_EQ(tank->MaxHealth(), 3);
    tank->AddHealth(1);
    EXPECT_EQ(tank->Health(), 3);
    const auto added = Recorded<RA::PieceAddHealthData>();
    ASSERT_EQ(added.size(), 2u);
    // At the cap a heal is still recorded: Amount holds the 1 that was asked for, while Health
    // shows the unchanged 3.
    EXPECT_EQ(added[1]->Amount, 1);
    EXPECT_EQ(added[1]->Health, 3);

    // Adding zero leaves no record at all, unlike a heal at the cap.
    board->RoundActions.clear();
    tank->AddHealth(0);
    tank->AddGems(0);
    EXPECT_TRUE(board->RoundActions.empty());
}

// The multiplier follows the tank's own laps and applies to the claimed gems only. With 2 laps, 18
// x 1.4 = 25.2 gives 25, and the 1 gem already held makes 26. With 7 laps the last multiplier
// applies, so 4 gems give 8.
TEST_F(PieceTest, ClaimedGemsFollowTheLapMultiplier) {
    struct Case {
        int cycles, gems, gained;
    };
    // Multipliers 1.0, 1.2, 1.4, 1.6, 1.8, 2.0; the last applies from 5 laps on.
    for (const Case c : {Case{0, 5, 5}, Case{1, 5, 6}, Case{2, 18, 25}, Case{7, 4, 8}}) {
        SCOPED_TRACE(c.cycles);
        Build({.Tiles = 10, .Seats = 2});
        auto tank = Spawn(0, PieceType::RegularTank, 3, 1);
        tank->Cycles = c.cycles;
        LayGems(3, c.gems);
        // The health item adds one id to the claim and lifts the health from 2 to 3, but is not
        // counted as a gem.
        TileAt(3).Claimables.push_back(std::make_shared<GameCore::Health>(*board, TileAt(3)));
        TileAt(3).OnPieceStay(*tank);

        EXPECT_EQ(tank->Gems, 1 + c.gained);
        EXPECT_TRUE(TileAt(3).Claimables.empty());
        const auto claims = Recorded<RA::PieceClaimData>();
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0]->ClaimableIds.size(), static_cast<std::size_t>(c.gems + 1));
        EXPECT_EQ(claims[0]->Gems, 1 + c.gained);
        EXPECT_EQ(claims[0]->Health, 3);
        EXPECT_FLOAT_EQ(claims[0]->WaitTime, settings->GemsClaimTime);
        // The gems are added in one record however many lie there. Health comes first although it
        // was laid last, and the claim record closes the group with the final totals.
        EXPECT_EQ(Kinds(),
                  (std::vector{RoundAction::PieceAddHealth, RoundAction::PieceAddGem, RoundAction::PieceClaim}));
    }
}

TEST_F(PieceTest, LapsCountForTheTankAndTheSeat) {
    auto tank = Spawn(0, PieceType::FastTank, 9);
    // The seat starts from 2 laps so that the two counts differ after one more: 1 for the tank and
    // 3 for the seat.
    Seat(0).TotalCycles = 2;
    tank->OnCycle();
    const auto laps = Recorded<RA::PieceCycleData>();
    ASSERT_EQ(laps.size(), 1u);
    EXPECT_EQ(laps[0]->Cycles, 1);
    EXPECT_EQ(laps[0]->TotalCycles, 3);
    EXPECT_EQ(laps[0]->PieceId, tank->Id());

    // A new tank starts its own count; the seat keeps counting.
    tank->Destroy();
    auto next = Spawn(0, PieceType::FastTank, 0);
    EXPECT_EQ(next->Cycles, 0);
    EXPECT_EQ(Seat(0).TotalCycles, 3);
}

TEST_F(PieceTest, StatisticsComeFromTheSettingsOfTheType) {
    // A BigTank's usual damage is 3, so reading 5 from the new tank shows that the value comes
    // from the settings.
    settings->Tanks.BigTank.Damage = 5;
    auto big = Spawn(1, PieceType::BigTank, 2);
    EXPECT_EQ(big->Damage, 5);
    EXPECT_EQ(big->Health(), 4);
    EXPECT_EQ(big->BaseMaxHealth, 4);
    const auto& stats = settings->Tanks.BigTank;
    EXPECT_FLOAT_EQ(big->Times.ShootingDuration,
                    stats.WeaponRotationDuration + stats.DelayBeforeShooting + stats.BulletMovementDuration);
    EXPECT_FLOAT_EQ(big->Times.RotationDuration, stats.TankRotationDuration);
    const auto data = big->GetData();
    EXPECT_EQ(data.Index, 2);
    EXPECT_EQ(data.Type, PieceType::BigTank);
    EXPECT_FLOAT_EQ(data.Times.SpawnDuration, stats.SpawnDuration);
    // A number outside the enum must throw instead of giving some default tank.
    EXPECT_THROW((void)GameCore::MakePiece(static_cast<PieceType>(7), *board, Seat(0), TileAt(0)),
                 std::invalid_argument);
}

} // namespace
} // namespace Testing
