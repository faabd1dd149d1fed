/*
 * Checks the card table, then the effect and the usefulness score of each card kind on a small
 * board. Effect tests place tanks and things, put a card in use, activate it, and look in two
 * places: records still waiting in board->RoundActions, and batches of JSON texts already handed
 * out, seen through Sent(). Cards whose table entry sends on activation end up in the second; the
 * mine and barricade cards leave their records in the first. Scores come straight from the table
 * entry, with -1 meaning the card is of no use now.
 */
#include "GameCore/BoardFixture.h"

#include "GameCore/Barricade.h"
#include "GameCore/Card.h"
#include "GameCore/Claimables.h"
#include "GameCore/Crystal.h"
#include "GameCore/LandMine.h"
#include "GameCore/Shared/DTO/CardData.h"
#include "GameCore/Shared/Models/Cards.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using GameCore::Shared::PieceType;
using GameCore::Shared::Models::CardId;
using GameCore::Shared::Models::Cards;
using GameCore::Shared::Models::CardType;
using GameCore::Shared::Models::TriggerType;
using RA::RoundAction;

TEST(CardTable, HoldsTheEightKindsInOrder) {
    struct Row {
        CardId id;
        CardType type;
        int costMinimum, costPercentage;
        TriggerType trigger;
        float pause;
        bool sends;
        int unlocked, price, value;
    };
    const Row rows[] = {
        {CardId::MineDrop, CardType::Damage, 10, 25, TriggerType::OnPieceMove, 1, false, 1, 100, 8},
        {CardId::ExplosiveTank, CardType::Damage, 20, 70, TriggerType::OnCardUse, 0, true, 20, 2000, 50},
        {CardId::RangedShot, CardType::Damage, 16, 40, TriggerType::OnCardUse, 3, true, 4, 1000, 44},
        {CardId::InstantHealth, CardType::Health, 8, 20, TriggerType::OnCardUse, 1, true, 1, 75, 12},
        {CardId::DefensiveShield, CardType::Health, 25, 65, TriggerType::OnCardUse, 2, true, 10, 800, 82},
        {CardId::AdditionalDice, CardType::Utility, 25, 60, TriggerType::OnCardUse, 1, true, 15, 1500, 17},
        {CardId::Barricade, CardType::Utility, 15, 35, TriggerType::OnPieceMove, 1, false, 1, 120, 66},
        {CardId::GemMagnet, CardType::Utility, 15, 40, TriggerType::OnCardUse, 3.6f, true, 6, 250, 75},
    };
    const auto& table = Cards::AllCards();
    // Must stop the test on a mismatch, since the loop uses the table's size to index rows, which
    // has eight entries.
    ASSERT_EQ(table.size(), 8u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& card = table[i];
        const Row& row = rows[i];
        SCOPED_TRACE(static_cast<int>(row.id));
        EXPECT_EQ(card.Id, row.id);
        EXPECT_EQ(card.Type, row.type);
        EXPECT_EQ(card.CostMinimum, row.costMinimum);
        EXPECT_EQ(card.CostPercentage, row.costPercentage);
        EXPECT_EQ(card.TriggerType, row.trigger);
        EXPECT_FLOAT_EQ(card.PauseTimeOnUse, row.pause);
        EXPECT_EQ(card.SendRoundActionsOnActivate, row.sends);
        EXPECT_EQ(card.UnlockedAtLevel, row.unlocked);
        EXPECT_EQ(card.Price, row.price);
        EXPECT_EQ(card.Value, row.value);
        EXPECT_TRUE(card.OnActivate && card.GetUseScore);
        // Compares addresses: FindCard hands out the table's own entry and not a copy, so whatever
        // a caller changed through it would change the card for everyone.
        EXPECT_EQ(Cards::FindCard(row.id), &card);
    }
    EXPECT_EQ(table[3].Name, "جان سریع");
    EXPECT_EQ(table[7].Description, "تمام الماس های ریخته شده روی خانه ها را جمع میکند.");
    const auto data = table[1].GetData();
    // Table position and id are different things: the explosive tank sits at index 1 but has id 4.
    // Level has no column in the rows above; data made straight from the table reports 1.
    EXPECT_EQ(data.Id, 4);
    EXPECT_EQ(data.Name, "تانک انتحاری");
    EXPECT_EQ(data.CostMin, 20);
    EXPECT_EQ(data.CostPercent, 70);
    EXPECT_EQ(data.Level, 1);
    EXPECT_EQ(data.UnlockedAtLevel, 20);

    // An id outside the table gives null, so callers with an id from elsewhere have to check
    // before they dereference.
    EXPECT_EQ(Cards::FindCard(static_cast<CardId>(9)), nullptr);
    // The category list keeps the table's order, here the entries at index 5, 6 and 7.
    const auto utility = Cards::GetCategoryCards(CardType::Utility);
    ASSERT_EQ(utility.size(), 3u);
    EXPECT_EQ(utility[0]->Id, CardId::AdditionalDice);
    EXPECT_EQ(utility[1]->Id, CardId::Barricade);
    EXPECT_EQ(utility[2]->Id, CardId::GemMagnet);
}

// Common ground for the effect and score tests: a fresh loop of ten tiles with three seats for
// each test, and short helpers to use, activate and score cards.
class CardEffectTest : public BoardFixture {
protected:
    // The built board already holds a crystal, which matters to cards that look for things ahead;
    // one test below has to remove it first.
    void SetUp() override { Build({.Tiles = 10, .Seats = 3}); }

    // A card of that kind in use by the seat, used while its tank stood on `usedOn`.
    GameCore::Card& Use(CardId id, int seat, int usedOn)
    {
        // A new card is built from the table entry because use leaves state behind (UsePieceIndex,
        // Activated, UsePauseTime) that must not reach the shared table. The returned reference
        // stays valid while the seat's ActiveCards keeps the shared_ptr; later additions to the
        // list do not move the card itself.
        auto card = std::make_shared<GameCore::Card>(*Cards::FindCard(id));
        card->UsePieceIndex = usedOn;
        Seat(seat).ActiveCards.push_back(card);
        return *card;
    }
    void Activate(GameCore::Card& card, int seat) { card.ActivateCard(*board, Seat(seat)); }
    int Score(CardId id, int seat) { return Cards::FindCard(id)->GetUseScore(*board, Seat(seat)); }
    void LayGems(int tile, int count)
    {
        for (int i = 0; i < count; ++i)
            TileAt(tile).Claimables.push_back(std::make_shared<GameCore::Gem>(*board, TileAt(tile)));
    }
    // Looks for the object by address, so the caller must hold its own shared_ptr. Otherwise a
    // removed thing would be freed and the reference would dangle.
    bool OnBoard(const GameCore::IThing& thing) const
    {
        for (const auto& held : board->Things)
            if (held.get() == &thing)
                return true;
        return false;
    }
};

TEST_F(CardEffectTest, ActivatingTwiceRunsTheEffectOnce) {
    Spawn(0, PieceType::RegularTank, 2);
    auto& card = Use(CardId::AdditionalDice, 0, 2);
    Activate(card, 0);
    // The Activated flag set by the first call turns the second into a no-op; without it
    // ExtraRounds would be 2 and a second batch would be sent.
    Activate(card, 0);
    EXPECT_EQ(Seat(0).ExtraRounds, 1);
    EXPECT_TRUE(card.Activated);
    // It sends on activation: the extra-round record went out at once.
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(board->RoundActions.empty());
}

TEST_F(CardEffectTest, MineDropLaysAMineWhereTheCardWasUsed) {
    // The tank stands on tile 4 but the card was used on tile 2: the mine must follow the card's
    // UsePieceIndex, not the tank's present tile.
    auto tank = Spawn(0, PieceType::RegularTank, 4);
    auto& card = Use(CardId::MineDrop, 0, 2);
    Activate(card, 0);
    const auto mines = board->ThingsOfKind<GameCore::LandMine>();
    ASSERT_EQ(mines.size(), 1u);
    EXPECT_EQ(mines[0]->Index(), 2);
    EXPECT_EQ(mines[0]->OwnerIndex(), 0);
    const auto spawns = Recorded<RA::SpawnTrapData>();
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0]->TileIndex, 2);
    EXPECT_EQ(spawns[0]->Trap.Id, mines[0]->Id());
    EXPECT_TRUE(Sent().empty()); // sent with the die's records

    // On a barricade it goes off at once and takes the barricade with it.
    board->RoundActions.clear();
    auto barricade = std::make_shared<GameCore::Barricade>(*board, TileAt(6));
    board->AddThing(barricade);
    Activate(Use(CardId::MineDrop, 0, 6), 0);
    // The spawn is recorded even though the mine is gone at once, so that whoever plays the
    // records has a mine to blow up before the barricade falls.
    EXPECT_EQ(Kinds(), (std::vector{RoundAction::SpawnTrap, RoundAction::TrapActivateExplode,
                                    RoundAction::DestructibleDestroy}));
    EXPECT_FALSE(OnBoard(*barricade));
}

TEST_F(CardEffectTest, ExplosiveTankTravelsToTheFirstThingAhead) {
    // Tiles 0 to 4 lie in one row: three straight steps to a barricade on tile 3.
    Spawn(0, PieceType::RegularTank, 0);
    auto barricade = std::make_shared<GameCore::Barricade>(*board, TileAt(3));
    board->AddThing(barricade);
    auto& card = Use(CardId::ExplosiveTank, 0, 0);
    Activate(card, 0);

    const auto& fast = settings->Tanks.FastTank;
    // Three steps of movement plus one rotation, although the way is straight, because the first
    // step counts as a turn.
    const float travel = 3 * fast.MovementDuration + fast.TankRotationDuration;
    EXPECT_NEAR(travel, 0.87f, 1e-5);
    ASSERT_TRUE(card.UsePauseTime.has_value());
    // The pause depends on the distance, so it is worked out for each use: the travel time plus 2.
    // It is stored on the used card, and PauseTimeOfUse() then prefers it to the entry's
    // PauseTimeOnUse of 0.
    EXPECT_FLOAT_EQ(*card.UsePauseTime, travel + 2);
    EXPECT_FLOAT_EQ(card.PauseTimeOfUse(), travel + 2);
    EXPECT_FLOAT_EQ(Cards::FindCard(CardId::ExplosiveTank)->PauseTimeOnUse, 0); // the table keeps its entry
    EXPECT_FALSE(OnBoard(*barricade));
    ASSERT_EQ(Sent().size(), 1u);
    // Sent()[0] is the first batch and its second text the spawn; a wait of 1 goes before it. The
    // record stays in a named variable because As returns a pointer into it.
    const auto spawn = RA::ReadRoundAction(Sent()[0][1]);
    const auto* explosive = RA::As<RA::SpawnExplosiveTankData>(*spawn);
    ASSERT_NE(explosive, nullptr);
    EXPECT_FLOAT_EQ(explosive->WaitTime, travel);
    EXPECT_EQ(explosive->StartIndex, 0);
    EXPECT_EQ(explosive->TargetIndex, 3);
    EXPECT_EQ(RA::ReadRoundAction(Sent()[0][0])->Action, RoundAction::Wait);
    EXPECT_FLOAT_EQ(RA::ReadRoundAction(Sent()[0][0])->WaitTime, 1);
}

TEST_F(CardEffectTest, ExplosiveTankHitsTanksFirstAndNamesNoDestroyer) {
    // A tank and a barricade on the same tile: the tank is the target.
    Spawn(0, PieceType::RegularTank, 1);
    auto target = Spawn(1, PieceType::BigTank, 2);
    board->AddThing(std::make_shared<GameCore::Barricade>(*board, TileAt(2)));
    Activate(Use(CardId::ExplosiveTank, 0, 1), 0);
    // One hit takes a freshly spawned BigTank off its seat, although such a tank starts with 4
    // health, as the ranged shot test reads it.
    EXPECT_EQ(Seat(1).Piece, nullptr);
    // Only one target is hit per use, so the barricade on the same tile survives.
    EXPECT_EQ(board->ThingsOfKind<GameCore::Barricade>().size(), 1u);
    // Starts as false, so the test also fails when no destroy record was sent at all.
    bool destroyerless = false;
    // A local copy, so the loop does not range over part of a temporary that could be gone before
    // the first pass.
    const auto texts = Sent().at(0);
    for (const auto& text : texts)
        if (const auto record = RA::ReadRoundAction(text); const auto* destroyed = RA::As<RA::PieceDestroyData>(*record))
            destroyerless = !destroyed->DestroyerPlayerIndex.has_value();
    EXPECT_TRUE(destroyerless);
}

TEST_F(CardEffectTest, ExplosiveTankWithNothingAheadComesRoundToItsOwnTank) {
    // The crystal would otherwise be met on the way round and stop the explosive tank before it
    // completed the lap.
    board->RemoveThing(*board->ThingsOfKind<GameCore::Crystal>().at(0));
    auto own = Spawn(0, PieceType::RegularTank, 4);
    auto& card = Use(CardId::ExplosiveTank, 0, 4);
    Activate(card, 0);
    EXPECT_EQ(Seat(0).Piece, nullptr);
    const auto spawn = RA::ReadRoundAction(Sent().at(0).at(1));
    // Start and target are both tile 4, which must mean a whole lap and not a distance of zero:
    // the own tank is looked at last, after all the other tiles.
    EXPECT_EQ(RA::As<RA::SpawnExplosiveTankData>(*spawn)->TargetIndex, 4);
    // A full lap of the loop: ten steps and four turns (the first step counts as one).
    const auto& fast = settings->Tanks.FastTank;
    EXPECT_NEAR(*card.UsePauseTime, 10 * fast.MovementDuration + 4 * fast.TankRotationDuration + 2, 1e-5);
}

TEST_F(CardEffectTest, RangedShotAimsAtTheOtherTankFurthestAhead) {
    auto own = Spawn(0, PieceType::RegularTank, 8);
    // With no other tank nothing happens.
    Activate(Use(CardId::RangedShot, 0, 8), 0);
    // The card is marked to send on activation, yet with no target there are no records, and no
    // empty batch goes out either.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Score(CardId::RangedShot, 0), -1);

    auto near = Spawn(1, PieceType::BigTank, 6);
    auto behindButALapAhead = Spawn(2, PieceType::BigTank, 1);
    // A finished cycle counts for the ten tiles of the loop: 1 x 10 + 1 = 11. By tile alone, seat
    // 1 on tile 6 would be chosen. The shooter's own place on tile 8 is left out of the search.
    Seat(2).TotalCycles = 1; // progress 11 against 6
    Activate(Use(CardId::RangedShot, 0, 8), 0);
    ASSERT_EQ(Sent().size(), 1u);
    ASSERT_EQ(Sent()[0].size(), 4u);
    const auto scope = RA::ReadRoundAction(Sent()[0][0]);
    // PlayerIndex in the scope record names the seat aimed at, not the seat that shoots.
    EXPECT_EQ(RA::As<RA::RangedShotScopeData>(*scope)->PlayerIndex, 2);
    EXPECT_FLOAT_EQ(RA::ReadRoundAction(Sent()[0][1])->WaitTime, 2);
    const auto shot = RA::ReadRoundAction(Sent()[0][2]);
    EXPECT_EQ(RA::As<RA::PieceShootData>(*shot)->Damage, 1);
    // One damage from the 4 a BigTank starts with. The other tank keeps its 4, so just the chosen
    // target is hit.
    EXPECT_EQ(behindButALapAhead->Health(), 3);
    EXPECT_EQ(near->Health(), 4);
}

TEST_F(CardEffectTest, InstantHealthHealsAboveTheBaseMaximumAndSendsAtOnce) {
    auto tank = Spawn(0, PieceType::RegularTank, 5);
    Activate(Use(CardId::InstantHealth, 0, 5), 0);
    // A fresh tank at full health still gains: MaxHealth rises along with Health to 3, where a
    // plain heal would be cut off at the old maximum.
    EXPECT_EQ(tank->Health(), 3);
    EXPECT_EQ(tank->MaxHealth(), 3);
    // The card drops a health item on the tank's tile and the tank claims it at once. The record
    // order below shows this, and the tile is left empty again.
    EXPECT_TRUE(TileAt(5).Claimables.empty());
    ASSERT_EQ(Sent().size(), 1u);
    std::vector<RoundAction> kinds;
    const auto texts = Sent().at(0);
    for (const auto& text : texts)
        kinds.push_back(RA::ReadRoundAction(text)->Action);
    EXPECT_EQ(kinds, (std::vector{RoundAction::ClaimablesDropped, RoundAction::PieceAddHealth,
                                  RoundAction::PieceClaim}));
}

TEST_F(CardEffectTest, DefensiveShieldAndAdditionalDice) {
    auto tank = Spawn(0, PieceType::RegularTank, 5);
    Activate(Use(CardId::DefensiveShield, 0, 5), 0);
    EXPECT_TRUE(tank->Shield);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(RA::ReadRoundAction(Sent()[0][0])->Action, RoundAction::PieceActivateShield);

    Activate(Use(CardId::AdditionalDice, 0, 5), 0);
    EXPECT_EQ(Seat(0).ExtraRounds, 1);
    // Batches pile up in Sent(), one for each sending activation, so the second card's records are
    // at index 1. The at() calls throw if a batch is missing, which fails the test instead of
    // reading past the end.
    EXPECT_EQ(RA::ReadRoundAction(Sent().at(1).at(0))->Action, RoundAction::ExtraRoundAdded);
}

TEST_F(CardEffectTest, BarricadeOnAMineIsDestroyedAtOnce) {
    Spawn(0, PieceType::RegularTank, 5);
    Activate(Use(CardId::Barricade, 0, 3), 0);
    const auto barricades = board->ThingsOfKind<GameCore::Barricade>();
    ASSERT_EQ(barricades.size(), 1u);
    EXPECT_EQ(barricades[0]->Index(), 3);
    EXPECT_EQ(Recorded<RA::SpawnBarricadeData>().at(0)->Barricade.Id, barricades[0]->Id());

    // The first barricade's records are still here because this card does not send on activation;
    // they would otherwise stand at the front of Kinds().
    board->RoundActions.clear();
    // Placed directly, with owner -1 for no seat. AddThing itself leaves no record, so the list
    // below holds just what the card caused.
    board->AddThing(std::make_shared<GameCore::LandMine>(*board, TileAt(7), -1));
    Activate(Use(CardId::Barricade, 0, 7), 0);
    EXPECT_EQ(Kinds(), (std::vector{RoundAction::SpawnBarricade, RoundAction::TrapActivateExplode,
                                    RoundAction::DestructibleDestroy}));
    // The one left is the first barricade, on tile 3; the second went up with the mine.
    EXPECT_EQ(board->ThingsOfKind<GameCore::Barricade>().size(), 1u);
}

TEST_F(CardEffectTest, GemMagnetShowsAllClaimsTogetherWithOneClaimWait) {
    auto tank = Spawn(0, PieceType::RegularTank, 0);
    tank->Cycles = 1;
    LayGems(2, 2);
    LayGems(5, 1);
    LayGems(8, 3);
    TileAt(5).Claimables.push_back(std::make_shared<GameCore::Health>(*board, TileAt(5)));
    Activate(Use(CardId::GemMagnet, 0, 0), 0);

    // Rounding down happens per tile: 2.4, 1.2 and 3.6 become 2, 1 and 3, together 6. Rounding
    // once over all six gems would turn 7.2 into 7.
    EXPECT_EQ(tank->Gems, 2 + 1 + 3); // floor(1.2 x 2), floor(1.2 x 1), floor(1.2 x 3)
    EXPECT_TRUE(TileAt(2).Claimables.empty());
    EXPECT_EQ(TileAt(5).Claimables.size(), 1u); // the health item stays
    ASSERT_EQ(Sent().size(), 1u);
    std::vector<float> claimWaits;
    const auto texts = Sent().at(0);
    for (const auto& text : texts) {
        const auto record = RA::ReadRoundAction(text);
        if (record->Action == RoundAction::PieceClaim)
            claimWaits.push_back(record->WaitTime);
    }
    // Only the last claim carries the wait, so the claims play together and then pause once; a
    // wait on each would make the player sit through three. Exact float comparison works because a
    // float survives the trip through the text.
    EXPECT_EQ(claimWaits, (std::vector<float>{0, 0, settings->GemsClaimTime}));
    const auto first = RA::ReadRoundAction(Sent()[0][0]);
    EXPECT_EQ(first->Action, RoundAction::UseGemMagnet);
    EXPECT_FLOAT_EQ(first->WaitTime, 1);
}

// One board is changed step by step, and later expectations rest on health, gems, positions and
// rounds set earlier. Lines cannot be reordered or dropped without working the following numbers
// out again.
TEST_F(CardEffectTest, UsefulnessScores) {
    auto own = Spawn(0, PieceType::RegularTank, 5, 20);
    // Healing: full health is of no use, one point missing 2, the last point 4.
    EXPECT_EQ(Score(CardId::InstantHealth, 0), -1);
    own->SetHealth(1);
    EXPECT_EQ(Score(CardId::InstantHealth, 0), 4);
    EXPECT_EQ(Score(CardId::DefensiveShield, 0), 4);
    own->SetHealth(2);
    own->SetMaxHealth(3);
    EXPECT_EQ(Score(CardId::DefensiveShield, 0), 2);

    // Nobody ahead or behind.
    EXPECT_EQ(Score(CardId::ExplosiveTank, 0), -1);
    EXPECT_EQ(Score(CardId::AdditionalDice, 0), -1);
    EXPECT_EQ(Score(CardId::Barricade, 0), -1);
    board->PassedRoundsCount = 3;
    // Nobody is behind, so the score is just the three passed rounds.
    EXPECT_EQ(Score(CardId::MineDrop, 0), 3);

    auto behind = Spawn(1, PieceType::BigTank, 2);   // 3 tiles behind
    auto ahead = Spawn(2, PieceType::FastTank, 7);   // health 2
    EXPECT_EQ(Score(CardId::MineDrop, 0), 4);         // one tank behind + 3 rounds
    EXPECT_EQ(Score(CardId::ExplosiveTank, 0), 4);    // the nearest tank ahead has health below 3
    // The limit is between 2 and 3. The tank behind on tile 2 plays no part, as only the nearest
    // tank ahead is asked.
    ahead->SetHealth(3);
    EXPECT_EQ(Score(CardId::ExplosiveTank, 0), 1);
    EXPECT_EQ(Score(CardId::AdditionalDice, 0), 1);   // -1 + 2
    EXPECT_EQ(Score(CardId::Barricade, 0), 1);
    own->Gems = 10;
    // With 10 gems the extra die is of no use whatever stands behind; at 11, a few lines on, it
    // counts again.
    EXPECT_EQ(Score(CardId::AdditionalDice, 0), -1);

    // Behind reaches round the start of the track.
    own->MoveTo(1);
    behind->MoveTo(8);
    own->Gems = 11;
    // Distances wrap over ten tiles: from tile 1, tile 8 is 3 behind and tile 7 is 4 behind. Both
    // count, so -1 + 2 + 2 = 3.
    EXPECT_EQ(Score(CardId::AdditionalDice, 0), 3); // tanks on tiles 8 and 7
    own->MoveTo(9);
    EXPECT_EQ(Score(CardId::Barricade, 0), 4); // on the last tile
    board->AddThing(std::make_shared<GameCore::Barricade>(*board, TileAt(9)));
    // A barricade already on the own tile rules the mine out, although three rounds have passed
    // and two tanks are behind.
    EXPECT_EQ(Score(CardId::MineDrop, 0), -1);

    // Ranged shot at the leader (seat 1 on tile 8): useful when it has one health and more gems...
    EXPECT_EQ(Score(CardId::RangedShot, 0), -1);
    behind->SetHealth(1);
    behind->Gems = 30;
    EXPECT_EQ(Score(CardId::RangedShot, 0), 2);
    // ... or near the end of the match: laps at least the target plus extra laps minus one.
    behind->SetHealth(4);
    Seat(1).TotalCycles = 2;
    // Two laps are enough without extra laps but not with one, which puts the target at 3: 2 >= 3
    // + 0 - 1 holds, 2 >= 3 + 1 - 1 does not. The 30 gems no longer help, since health is back at
    // 4.
    EXPECT_EQ(Score(CardId::RangedShot, 0), 3);
    board->ExtraTargetCycles = 1;
    EXPECT_EQ(Score(CardId::RangedShot, 0), -1);

    EXPECT_EQ(Score(CardId::GemMagnet, 0), -1);
    LayGems(3, 16);
    EXPECT_EQ(Score(CardId::GemMagnet, 0), 4);
}

} // namespace
} // namespace Testing
