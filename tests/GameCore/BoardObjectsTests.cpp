// Tiles and items, prize boxes, the crystal, land mines and barricades.
#include "GameCore/BoardFixture.h"

#include "GameCore/Barricade.h"
#include "GameCore/Claimables.h"
#include "GameCore/Crystal.h"
#include "GameCore/LandMine.h"
#include "GameCore/PrizeBox.h"
#include "GameCore/Shared/DTO/BoardObjectData.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using GameCore::Shared::ClaimableType;
using GameCore::Shared::DropClaimable;
using GameCore::Shared::PieceType;
using GameCore::Shared::PrizeBoxDrop;
using GameCore::Shared::PrizeBoxDropManager;
using RA::RoundAction;

// Every test starts on ten tiles with three seats and the crystal on tile 9; a test that needs
// another level or other starting settings calls Build again. Things are put on tiles with Place
// and LayGems, set off by a shot or a direct call, and then checked through the records still
// waiting in the board's list, which no test here sends.
class BoardObjectsTest : public BoardFixture {
protected:
    void SetUp() override { Build({.Tiles = 10, .Seats = 3}); }

    // Gems go straight into the tile's list without passing through a drop, so no record is made
    // and later checks of the list see just what the test sets off.
    void LayGems(int tile, int count)
    {
        for (int i = 0; i < count; ++i)
            TileAt(tile).Claimables.push_back(std::make_shared<GameCore::Gem>(*board, TileAt(tile)));
    }
    template <class Thing, class... Args>
    std::shared_ptr<Thing> Place(int tile, Args... args)
    {
        // Extra arguments follow the board and the tile; for a land mine that is the owner's seat
        // index, or -1 for none. AddThing is what makes the board hold the thing.
        auto thing = std::make_shared<Thing>(*board, TileAt(tile), args...);
        board->AddThing(thing);
        return thing;
    }
    // Throws if the board holds no crystal, so fetch it before the step that destroys it.
    std::shared_ptr<GameCore::Crystal> TheCrystal() const { return board->ThingsOfKind<GameCore::Crystal>().at(0); }
    bool OnBoard(const GameCore::IThing& thing) const
    {
        // Compares addresses, so the caller must keep its own shared pointer to a thing the board
        // may have let go.
        for (const auto& held : board->Things)
            if (held.get() == &thing)
                return true;
        return false;
    }
    int GemsOn(int tile)
    {
        // Counts gems alone. Tests compare it with the size of the tile's list when other kinds of
        // item may lie there too.
        int gems = 0;
        for (const auto& item : TileAt(tile).Claimables)
            gems += item->GetData().Type == ClaimableType::Gem ? 1 : 0;
        return gems;
    }
};

// ---- tiles and items ----

TEST_F(BoardObjectsTest, ItemsAreClaimedBeforeAMineOnTheSameTileGoesOff) {
    // With one health left, the mine's single point of damage destroys the tank. It can drop gems
    // only if it claimed them first, so the drop proves the order.
    auto mine = Place<GameCore::LandMine>(4, -1);
    LayGems(4, 5);
    auto tank = Spawn(0, PieceType::RegularTank, 4);
    tank->SetHealth(1);
    TileAt(4).OnPieceStay(*tank);

    EXPECT_EQ(Kinds(), (std::vector{RoundAction::PieceAddGem, RoundAction::PieceClaim, RoundAction::TrapActivateExplode,
                                    RoundAction::PieceDamage, RoundAction::PieceDestroy,
                                    RoundAction::ClaimablesDropped}));
    // floor(0.6 x 5) of the gems it has just claimed lie on the tile again.
    EXPECT_EQ(GemsOn(4), 3);
    // Of the five claimed gems three fall back on the tile and the other two are kept for the
    // player.
    EXPECT_EQ(Seat(0).SavedGems, 2);
    EXPECT_FALSE(OnBoard(*mine));

    // Emptied so that the next check covers the second tank alone: a stay on a tile without items
    // or mines records nothing.
    board->RoundActions.clear();
    auto passer = Spawn(1, PieceType::RegularTank, 7);
    TileAt(7).OnPieceStay(*passer);
    EXPECT_TRUE(board->RoundActions.empty());
}

TEST_F(BoardObjectsTest, AnItemExpiresAtThe99thTurnPass) {
    LayGems(2, 2);
    // Holding both items keeps the first alive after the tile drops it, so its id can still be
    // compared with the record.
    const auto first = TileAt(2).Claimables[0];
    const auto second = TileAt(2).Claimables[1];
    // The loop makes 98 passes, the last count at which the item must still be there.
    for (int pass = 1; pass < 99; ++pass)
        first->OnTurnPass();
    EXPECT_EQ(TileAt(2).Claimables.size(), 2u);
    EXPECT_TRUE(board->RoundActions.empty());

    first->OnTurnPass();
    ASSERT_EQ(TileAt(2).Claimables.size(), 1u);
    EXPECT_EQ(TileAt(2).Claimables[0], second);
    const auto expired = Recorded<RA::ClaimableExpiredData>();
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_EQ(expired[0]->ClaimableId, first->Id());
}

// ---- prize boxes ----

TEST_F(BoardObjectsTest, PrizeBoxDropsItsItemsAndWaitsToComeBack) {
    // The drop table is replaced after the board was built and still takes effect, because the
    // board shares the settings and reads the table when a box opens.
    settings->PrizeBoxDrops = PrizeBoxDropManager(
        {PrizeBoxDrop({DropClaimable(ClaimableType::Gem, 4, 8), DropClaimable(ClaimableType::Health, 1, 1)}, 10)});
    auto box = Place<GameCore::PrizeBox>(5);
    auto tank = Spawn(0, PieceType::RegularTank, 4);
    tank->Shoot(*box);

    // Zero random bytes draw the minimum: 4 gems and the one health item.
    EXPECT_EQ(GemsOn(5), 4);
    EXPECT_EQ(TileAt(5).Claimables.size(), 5u);
    EXPECT_EQ(box->ClaimableItems.size(), 5u);
    EXPECT_TRUE(box->IsOpened);
    EXPECT_FALSE(OnBoard(*box));
    ASSERT_EQ(board->DestroyedRespawnables.size(), 1u);
    EXPECT_EQ(board->DestroyedRespawnables[0].TileIndex, 5);
    // The wait is counted in round ends, and the opened box itself is kept in this list until
    // then.
    EXPECT_EQ(board->DestroyedRespawnables[0].RoundsToWait, 8);
    EXPECT_EQ(Kinds(), (std::vector{RoundAction::PieceShoot, RoundAction::DamageableDamage,
                                    RoundAction::ClaimablesDropped, RoundAction::DestructibleDestroy}));
    EXPECT_FLOAT_EQ(Recorded<RA::DestructibleDestroyData>()[0]->WaitTime, settings->PrizeBoxDestroyWaitTime);
    EXPECT_EQ(Recorded<RA::DamageableDamageData>()[0]->FinalHealth, 0);

    // The highest draw stops one short of Max: each draw reads 3 here, and 4 + 3 mod 4 is 7.
    Engine::Core::SequenceRandomSource highBytes({0, 0, 0, 0, 3, 0, 0, 0});
    // Takes over from the fixture's zero source until the end of the test. The byte source is
    // declared first and so outlives it.
    Engine::Core::ScopedRandomSource high(highBytes);
    auto second = Place<GameCore::PrizeBox>(6);
    tank->Shoot(*second);
    EXPECT_EQ(GemsOn(6), 7);
}

TEST_F(BoardObjectsTest, TwoPoorBoxesInARowBringARichOne) {
    // Zero random bytes always pick the first qualifying entry.
    settings->PrizeBoxDrops = PrizeBoxDropManager({PrizeBoxDrop({DropClaimable(ClaimableType::Gem, 6, 7)}, 50),
                                                   PrizeBoxDrop({DropClaimable(ClaimableType::Gem, 10, 11)}, 50)});
    auto tank = Spawn(0, PieceType::RegularTank, 0);
    // At level 1 a drop of 6 counts as bad luck. The streak goes to 1, then 2; at 2 the poor entry
    // no longer qualifies, so the third box gives 10 and resets the streak to 0. The fourth is
    // poor again and starts over at 1.
    const int expected[] = {6, 6, 10, 6};
    const int streak[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        auto box = Place<GameCore::PrizeBox>(i + 1);
        tank->Shoot(*box);
        EXPECT_EQ(GemsOn(i + 1), expected[i]) << "box " << i;
        EXPECT_EQ(Seat(0).UnluckyStreak, streak[i]) << "box " << i;
    }
}

TEST_F(BoardObjectsTest, BadLuckIsFewerGemsThanEightPlusHalfTheLevel) {
    struct Case {
        std::uint32_t level;
        int gems;
        bool unlucky;
    };
    // The limit is 8.5 at level 1, 9 at level 2 and 9.5 at level 3. Halving in whole numbers would
    // give 8 and 9 for the odd levels and turn the first and last cases round; 9 gems at level 2
    // shows that reaching the limit is not bad luck.
    for (const Case c : {Case{1, 8, true}, Case{1, 9, false}, Case{2, 8, true}, Case{2, 9, false}, Case{3, 9, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", gems " << c.gems);
        // Equal bounds fix the amount, so the case does not depend on the draw.
        settings->PrizeBoxDrops =
            PrizeBoxDropManager({PrizeBoxDrop({DropClaimable(ClaimableType::Gem, c.gems, c.gems)}, 1)});
        Seat(0).Level = c.level;
        // Cleared for each case, since a streak of 2 would demand a rich drop that a one-entry
        // table may not have.
        Seat(0).UnluckyStreak = 0;
        auto tank = Spawn(0, PieceType::RegularTank, 0);
        tank->Shoot(*Place<GameCore::PrizeBox>(3));
        EXPECT_EQ(Seat(0).UnluckyStreak, c.unlucky ? 1 : 0);
    }
}

TEST_F(BoardObjectsTest, ScenarioDropsComeFirstAndAreUsedUp) {
    // The fixture and the board share the level, so a scenario added after Build is still found.
    level->Scenario.emplace();
    level->Scenario->PrizeBoxDrops = {PrizeBoxDrop({DropClaimable(ClaimableType::Gem, 10, 10)}, 10)};
    settings->PrizeBoxDrops = PrizeBoxDropManager({PrizeBoxDrop({DropClaimable(ClaimableType::Health, 2, 2)}, 1)});
    auto tank = Spawn(0, PieceType::RegularTank, 0);
    tank->Shoot(*Place<GameCore::PrizeBox>(3));
    tank->Shoot(*Place<GameCore::PrizeBox>(4));
    EXPECT_EQ(GemsOn(3), 10);
    EXPECT_TRUE(level->Scenario->PrizeBoxDrops.empty());
    // With the scenario list used up, the second box falls back to the settings: two health items
    // and no gems.
    EXPECT_EQ(GemsOn(4), 0);
    EXPECT_EQ(TileAt(4).Claimables.size(), 2u);
}

TEST_F(BoardObjectsTest, ADropOfAnUnknownItemKindFailsBeforeAnythingChanges) {
    // No item kind has the value 5. Building the items must fail before the box is marked open,
    // taken off the board or queued to return, so that a failed shot leaves nothing half done.
    settings->PrizeBoxDrops =
        PrizeBoxDropManager({PrizeBoxDrop({DropClaimable(static_cast<ClaimableType>(5), 1, 2)}, 1)});
    auto box = Place<GameCore::PrizeBox>(3);
    auto tank = Spawn(0, PieceType::RegularTank, 0);
    // Starting at 1 makes both a reset and an increase of the streak visible.
    Seat(0).UnluckyStreak = 1;
    EXPECT_THROW(tank->Shoot(*box), std::out_of_range);
    EXPECT_FALSE(box->IsOpened);
    EXPECT_TRUE(OnBoard(*box));
    EXPECT_TRUE(TileAt(3).Claimables.empty());
    EXPECT_TRUE(board->DestroyedRespawnables.empty());
    EXPECT_EQ(Seat(0).UnluckyStreak, 1);
}

// ---- the crystal ----

TEST_F(BoardObjectsTest, EachCrystalGivesMoreThanTheOneBefore) {
    auto crystal = TheCrystal();
    EXPECT_EQ(crystal->Index(), 9);
    // The amount follows the board's count of destroyed crystals and stops growing at 30 from the
    // fourth on.
    const int expected[] = {10, 12, 18, 24, 30, 30, 30};
    for (int destroyed = 0; destroyed < 7; ++destroyed) {
        board->CrystalDestroyCount = destroyed;
        EXPECT_EQ(crystal->GemCount(), expected[destroyed]);
        EXPECT_EQ(crystal->GetData().Amount, expected[destroyed]);
    }
    // The charge scales the amount and the result is rounded up: 10 x 0.34 is 3.4, which gives 4.
    crystal->Charge = 0.34f;
    board->CrystalDestroyCount = 0;
    EXPECT_EQ(crystal->GemCount(), 4); // ceil(3.4)
}

TEST_F(BoardObjectsTest, TheTankThatBreaksTheCrystalClaimsItsGemsWithItsLapMultiplier) {
    // Two crystals already destroyed set this one's amount to 18.
    board->CrystalDestroyCount = 2;
    auto crystal = TheCrystal();
    auto tank = Spawn(0, PieceType::RegularTank, 8);
    tank->Cycles = 2;
    tank->Shoot(*crystal);

    // The lap multiplier raises the gems credited, not the number of items: 18 items are dropped
    // and claimed, yet the tank gains 25.
    EXPECT_EQ(tank->Gems, 25); // floor(1.4 x 18)
    EXPECT_TRUE(TileAt(9).Claimables.empty());
    // The items must be dropped before they can be claimed, so the claim comes last. Unlike a
    // prize box, the crystal records no damage of its own.
    EXPECT_EQ(Kinds(), (std::vector{RoundAction::PieceShoot, RoundAction::ClaimablesDropped,
                                    RoundAction::DestructibleDestroy, RoundAction::PieceAddGem,
                                    RoundAction::PieceClaim}));
    EXPECT_EQ(Recorded<RA::ClaimablesDroppedData>()[0]->Claimables.size(), 18u);
    EXPECT_EQ(Recorded<RA::PieceClaimData>()[0]->ClaimableIds.size(), 18u);
    EXPECT_EQ(board->CrystalDestroyCount, 3);
    EXPECT_FALSE(OnBoard(*crystal));
    // Gone from the actives too: a crystal that is no longer there records no charge.
    EXPECT_TRUE(board->Actives.empty());
    ASSERT_EQ(board->DestroyedRespawnables.size(), 1u);
    EXPECT_EQ(board->DestroyedRespawnables[0].RoundsToWait, 1);
    EXPECT_EQ(board->DestroyedRespawnables[0].TileIndex, 9);
}

TEST_F(BoardObjectsTest, ACrystalBrokenByAnExplosionLeavesItsGemsOnItsTile) {
    // Without a shooter there is no tank to claim the gems, so all ten stay on the tile.
    TheCrystal()->OnDamage(5, nullptr);
    EXPECT_EQ(GemsOn(9), 10);
    EXPECT_EQ(board->CrystalDestroyCount, 1);
}

TEST_F(BoardObjectsTest, ACrystalChargesEachRoundUntilFull) {
    // The default starting charge is full: nothing to record.
    TheCrystal()->OnRoundPass();
    EXPECT_TRUE(board->RoundActions.empty());

    // The starting charge is taken when the crystal is made, so a new board is needed for the
    // change to count.
    settings->CrystalStartingCharge = 0.3f;
    Build({.Tiles = 10, .Seats = 2});
    auto crystal = TheCrystal();
    // Goes over a copy of the actives, because a fully charged crystal takes itself out of the
    // board's list during the call and would upset a loop over the list itself.
    for (int round = 0; round < 4; ++round)
        for (const auto& active : std::vector(board->Actives))
            active->OnRoundPass();
    const auto charges = Recorded<RA::CrystalChargeData>();
    // The charge grows by 0.34 a round: 0.64, 0.98, then 1.32 cut to 1. The fourth round finds it
    // full and records nothing.
    ASSERT_EQ(charges.size(), 3u);
    EXPECT_NEAR(charges[0]->Charge, 0.64f, 1e-6);
    EXPECT_NEAR(charges[1]->Charge, 0.98f, 1e-6);
    EXPECT_FLOAT_EQ(charges[2]->Charge, 1.0f);
    EXPECT_EQ(charges[0]->CrystalId, crystal->Id());
    EXPECT_TRUE(board->Actives.empty());
}

// ---- mines and barricades ----

TEST_F(BoardObjectsTest, AMinePassesItsOwnersTankAndExplodesUnderAnyOther) {
    // Owned by seat 1. The same call is made for the owner's tank and then for seat 0's, so
    // ownership is what decides.
    auto mine = Place<GameCore::LandMine>(3, 1);
    auto owner = Spawn(1, PieceType::RegularTank, 3);
    mine->OnDamageableEnter(*owner);
    EXPECT_TRUE(board->RoundActions.empty());

    auto other = Spawn(0, PieceType::RegularTank, 3);
    mine->OnDamageableEnter(*other);
    const auto explosions = Recorded<RA::TrapActivateData>();
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0]->TargetPlayerIndex, 0);
    EXPECT_EQ(explosions[0]->Damage, 1);
    EXPECT_EQ(explosions[0]->TileIndex, 3);
    EXPECT_FLOAT_EQ(explosions[0]->WaitTime, settings->LandMineActivationTime);
    EXPECT_EQ(other->Health(), 1);
    EXPECT_TRUE(mine->IsOpened);
    EXPECT_FALSE(OnBoard(*mine));
    // A player's mine never comes back, and it goes off once.
    EXPECT_TRUE(board->DestroyedRespawnables.empty());
    // The local pointer keeps the mine alive after the board has let go of it; having been opened,
    // it ignores another visitor.
    mine->OnDamageableEnter(*other);
    EXPECT_EQ(Recorded<RA::TrapActivateData>().size(), 1u);
}

TEST_F(BoardObjectsTest, ALevelMineUnderACrystalComesBack) {
    Build({.Tiles = 10, .LandMines = {9}, .Seats = 2});
    auto mine = board->ThingsOfKind<GameCore::LandMine>().at(0);
    EXPECT_EQ(mine->OwnerIndex(), -1);
    mine->OnDamageableEnter(*TheCrystal());
    // The crystal belongs to no player, so the record names -1 as its target.
    EXPECT_EQ(Recorded<RA::TrapActivateData>().at(0)->TargetPlayerIndex, -1);
    ASSERT_EQ(board->DestroyedRespawnables.size(), 2u); // the crystal it destroyed, then the mine
    // A mine without an owner is queued to return after the configured rounds, while the player's
    // mine above is not queued.
    EXPECT_EQ(board->DestroyedRespawnables[1].RoundsToWait, settings->LandMinesRespawnAfterRounds);
}

TEST_F(BoardObjectsTest, ABarricadeFallsToOneShotAndIsGoneForGood) {
    auto barricade = Place<GameCore::Barricade>(5);
    EXPECT_EQ(barricade->GetData().Index, 5);
    Spawn(0, PieceType::RegularTank, 4)->Shoot(*barricade);
    // One shot is enough: no item is dropped and nothing is queued to return. The wait is the one
    // set for crystals.
    EXPECT_EQ(Kinds(), (std::vector{RoundAction::PieceShoot, RoundAction::DestructibleDestroy}));
    EXPECT_FLOAT_EQ(Recorded<RA::DestructibleDestroyData>()[0]->WaitTime, settings->CrystalDestroyWaitTime);
    EXPECT_FALSE(OnBoard(*barricade));
    EXPECT_TRUE(board->DestroyedRespawnables.empty());
}

} // namespace
} // namespace Testing
