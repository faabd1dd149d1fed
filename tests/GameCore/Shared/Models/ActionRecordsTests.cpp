/*
 * Pins down the JSON text of player actions and round actions: key order on writing, key case and
 * defaults on reading, and the exceptions for bad input. Player actions are read with exact key
 * case, round actions with keys in any case. In the read-back test, records pass through the base
 * type: a concrete record is written by base reference, its Action number picks the concrete type
 * on reading, and a second writing must give the same text.
 */
#include "GameCore/Shared/Models/PlayerActionDataModels.h"
#include "GameCore/Shared/Models/Enums.h"
#include "GameCore/Shared/Models/RoundActions.h"

#include "Engine/Json/Json.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

namespace GameCore::Shared::Models {
namespace {

namespace PA = PlayerActionDataModels;
namespace RA = RoundActions;

TEST(PlayerActionRecords, WrittenInFieldOrderWithExactKeys) {
    PA::UseCardData useCard;
    useCard.PlayerIndex = 1;
    useCard.CardId = static_cast<int>(CardId::RangedShot);
    // Action is not assigned here, so the 5 comes from the record itself. Enums go out as their
    // numbers, and the shared keys PlayerIndex and Action stand before the record's own.
    EXPECT_EQ(PA::WritePlayerAction(useCard), R"({"PlayerIndex":1,"Action":5,"CardId":8})");

    PA::SelectPieceData select;
    select.PlayerIndex = 2;
    select.PieceType = PieceType::FastTank;
    EXPECT_EQ(PA::WritePlayerAction(select), R"({"PlayerIndex":2,"Action":1,"PieceType":2})");

    PA::ChatData chat;
    chat.Message = "سلام \"دوست\"";
    // Compared after a round trip and not as literal text, so the test does not fix how quotes and
    // Persian letters are escaped, only that they come back unchanged.
    const auto back = PA::ReadPlayerAction<PA::ChatData>(PA::WritePlayerAction(chat));
    EXPECT_EQ(back.Message, chat.Message);
    EXPECT_EQ(back.Action, PA::PlayerActions::Chat);
}

TEST(PlayerActionRecords, ReadWithExactCaseAndDefaults) {
    // No Action: a roll of its seat.
    const auto roll = PA::ReadPlayerAction(R"({"PlayerIndex":3})");
    EXPECT_EQ(roll.PlayerIndex, 3);
    EXPECT_EQ(roll.Action, PA::PlayerActions::RollDice);

    // Keys in another letter case are not the fields.
    const auto play = PA::ReadPlayerAction<PA::PlayDiceData>(R"({"PlayerIndex":1,"Action":2,"isFirstDice":true})");
    // Only the first letter's case differs, yet the key counts as unknown: it raises no error and
    // the flag keeps its default of false.
    EXPECT_FALSE(play.IsFirstDice);
    EXPECT_TRUE(PA::ReadPlayerAction<PA::PlayDiceData>(R"({"Action":2,"IsFirstDice":true})").IsFirstDice);

    // A value of the wrong type and text that is not JSON end in the same exception type, so a
    // caller can catch both with one handler.
    EXPECT_THROW((void)PA::ReadPlayerAction(R"({"PlayerIndex":"one"})"), Engine::Json::JsonError);
    EXPECT_THROW((void)PA::ReadPlayerAction("{not json"), Engine::Json::JsonError);
}

TEST(RoundActionRecords, DestroyWithoutDestroyerAndWaitTexts) {
    RA::PieceDestroyData destroyed;
    destroyed.WaitTime = 0.5f;
    destroyed.PlayerIndex = 1;
    destroyed.KeptGems = 4;
    // An unset DestroyerPlayerIndex is written as null, not left out, so the key is present
    // whether or not somebody destroyed the piece.
    EXPECT_EQ(RA::WriteRoundAction(destroyed),
              R"({"Action":3,"WaitTime":0.5,"PlayerIndex":1,"DestroyerPlayerIndex":null,"KeptGems":4})");

    RA::WaitData wait;
    wait.WaitTime = 2;
    // WaitTime keeps its fraction in the text even for a whole number: 2 goes out as 2.0.
    EXPECT_EQ(RA::WriteRoundAction(wait), R"({"Action":24,"WaitTime":2.0})");

    RA::RoundEndData end;
    end.IsFirstDice = true;
    EXPECT_EQ(RA::WriteRoundAction(end), R"({"Action":19,"WaitTime":0.0,"IsFirstDice":true})");
}

// Every kind survives its own text, read through the base record, with keys in any letter case.
TEST(RoundActionRecords, EveryKindReadsBackAsItself) {
    std::vector<std::unique_ptr<RA::RoundActionData>> records;
    // The by-value auto parameter makes decltype(record) the concrete type, so the heap copy keeps
    // its fields although the vector holds base pointers. The 0.25 wait is not the default and is
    // exact in binary, so a lost WaitTime shows up as a changed text.
    auto add = [&](auto record) {
        record.WaitTime = 0.25f;
        records.push_back(std::make_unique<decltype(record)>(std::move(record)));
    };
    RA::PieceMoveData move;
    move.PlayerIndex = 1, move.CurrentTileIndex = 2, move.TargetTileIndex = 3, move.DestinationTileIndex = 4;
    add(move);
    RA::PieceShootData shoot;
    shoot.PieceId = 7, shoot.DamageableId = 9, shoot.Damage = 1, shoot.QuickShoot = true;
    add(shoot);
    RA::PieceClaimData claim;
    claim.PlayerIndex = 2, claim.ClaimableIds = {40, 41}, claim.Health = 3, claim.Gems = 12;
    add(claim);
    RA::ClaimablesDroppedData dropped;
    DTO::ClaimableData gem;
    gem.Id = 40, gem.Index = 5, gem.Type = ClaimableType::Health, gem.Amount = 1;
    // The same claimable twice: the list must keep duplicates and their count.
    dropped.Claimables = {gem, gem};
    dropped.TileIndex = 5;
    add(dropped);
    RA::CrystalChargeData charge;
    // 0.68 has no exact binary form, so the text comparison below also proves that a float reads
    // back to the value it was printed from.
    charge.CrystalId = 33, charge.Charge = 0.68f;
    add(charge);
    RA::SpawnPrizeData prize;
    prize.Prize.Id = 50, prize.Prize.Index = 27, prize.Prize.Type = PrizeType::Crystal, prize.Prize.Amount = 12;
    prize.TileIndex = 27;
    add(prize);
    RA::SpawnTrapData trap;
    trap.Trap.Id = 51, trap.Trap.OwnerIndex = -1, trap.TileIndex = 13;
    add(trap);
    RA::SpawnBarricadeData barricade;
    barricade.Barricade.Id = 52, barricade.Barricade.Index = 6;
    add(barricade);
    // The remaining kinds go in with default fields, which is enough to check their Action number,
    // their keys and how unset values are written.
    add(RA::PieceDamageData{});
    add(RA::PieceDestroyData{});
    add(RA::PieceRotateData{});
    add(RA::PieceMovementBlockedData{});
    add(RA::PieceAddHealthData{});
    add(RA::PieceAddGemData{});
    add(RA::PieceSetPointerData{});
    add(RA::PieceCycleData{});
    add(RA::PieceActivateShieldData{});
    add(RA::PieceDamageShieldData{});
    add(RA::PieceDestroyShieldData{});
    add(RA::DamageableDamageData{});
    add(RA::DestructibleDestroyData{});
    add(RA::DroneLiftPieceData{});
    add(RA::DroneDropPieceData{});
    add(RA::TrapActivateData{});
    add(RA::RoundEndData{});
    add(RA::ClaimableExpiredData{});
    add(RA::ExtraRoundAddedData{});
    add(RA::WaitData{});
    add(RA::SpawnExplosiveTankData{});
    add(RA::UseGemMagnetData{});
    add(RA::RangedShotScopeData{});

    // Indexed by Action number, so those numbers must stay below RoundActionKindCount. A new kind
    // needs its own add() above, or the count at the end falls short.
    std::vector<bool> seen(RA::RoundActionKindCount, false);
    for (const auto& record : records) {
        const std::string text = RA::WriteRoundAction(*record);
        SCOPED_TRACE(text);
        seen[static_cast<std::size_t>(record->Action)] = true;
        // The presentation's readers see keys in any letter case.
        boost::json::object lowered;
        const boost::json::value parsed = boost::json::parse(text);
        for (const auto& member : parsed.as_object()) {
            std::string key(member.key());
            for (char& c : key)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Only the outermost keys are lowered; keys inside nested objects such as a claimable
            // or a prize keep their case.
            lowered[key] = member.value();
        }
        const auto back = RA::ReadRoundAction(Engine::Json::Serialize(lowered));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Action, record->Action);
        // Comparing with the original text, not the lowered one, covers all written fields at once
        // and shows that the usual key spelling is restored.
        EXPECT_EQ(RA::WriteRoundAction(*back), text);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), RA::RoundActionKindCount);
}

TEST(RoundActionRecords, RefusesKindsItDoesNotKnow) {
    // The 31 records above cover 31 different kinds, numbered 0 to 30, so 31 and -1 are the
    // nearest numbers outside on either side.
    EXPECT_THROW((void)RA::ReadRoundAction(R"({"Action":31,"WaitTime":1})"), Engine::Json::JsonError);
    EXPECT_THROW((void)RA::ReadRoundAction(R"({"Action":-1})"), Engine::Json::JsonError);
    RA::WaitData mislabelled;
    mislabelled.Action = RA::RoundAction::PieceMove;
    // The writer checks Action against the concrete type. Without that, a wait would go out
    // labelled as a move and be read back as a record whose fields the text lacks.
    EXPECT_THROW((void)RA::WriteRoundAction(mislabelled), std::invalid_argument);
}

} // namespace
} // namespace GameCore::Shared::Models
