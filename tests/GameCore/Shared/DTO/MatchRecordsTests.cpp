/*
 * Pins the JSON form of the match records in both directions. One sample game is compared with its
 * exact text, and records of many kinds are written and read back. The remaining tests feed
 * hand-written text to the reader to cover key case, null or missing members, and errors. The
 * exact text matters because a key renamed in both the writer and the reader would still pass a
 * round trip.
 */
#include "GameCore/Shared/DTO/MatchRecords.h"

#include <gtest/gtest.h>

namespace GameCore::Shared::DTO {
namespace {

// Relies on the record's own operator==, so a field left out of that comparison would not be
// checked here. The text is printed on failure to show which side lost the value.
template <class Record>
void ExpectRoundTrip(const Record& record) {
    const std::string text = WriteRecord(record);
    EXPECT_EQ(ReadRecord<Record>(text), record) << text;
}

GameData SampleGame() {
    GameData game;
    PlayerData player;
    player.Id = "p-1";
    player.Name = "علی";
    player.Color = PlayerColor::Blue;
    // These floats must appear in their short form, 0.928 and not the longer digits that widening
    // to double would show.
    player.Drone = {7, DroneViewType::Drone2, 0.928f, 0.116f, 0.348f, 0.5f};
    player.Index = 1;
    player.AI = true;
    // A default player stands beside a filled one, so the expected text shows empty fields as well
    // as set ones. Decoratives stays unset for the same reason and is written as null.
    game.Players = {PlayerData{}, player};
    game.Level.Name = "Tutorial";
    game.Level.TotalCycles = 2;
    game.Level.Tiles = {{1, 0, {0, 0}}, {2, 1, {0, 1}}};
    game.Level.Prizes = {{3, 1, PrizeType::Crystal, 10}};
    game.Level.Traps = {{4, 1, TrapType::LandMine, -1}};
    game.Level.CameraOffset = {0, 0.5f, 0};
    game.Level.CameraZoomOffset = 1;
    game.Settings["RollSingleDice"] = true;
    return game;
}

// The comparison is exact, so adding, renaming or moving a field changes this text. Enums travel
// as numbers, Persian letters are written as they are without escapes, and the position keys are
// upper case while the camera offset's are lower case.
TEST(MatchRecords, MatchStartTravelsWithKeysInDeclarationOrder) {
    EXPECT_EQ(WriteRecord(SampleGame()),
              R"({"Players":[{"Id":"","Name":"","Color":0,"Drone":{"Id":0,"Type":0,"LiftDuration":0.0,"DropDuration":0.0,)"
              R"("MoveDuration":0.0,"PauseTimeOnLift":0.0},"Index":0,"AI":false},{"Id":"p-1","Name":"علی","Color":2,)"
              R"("Drone":{"Id":7,"Type":1,"LiftDuration":0.928,"DropDuration":0.116,"MoveDuration":0.348,"PauseTimeOnLift":0.5},)"
              R"("Index":1,"AI":true}],"Level":{"Name":"Tutorial","Environment":0,"TotalCycles":2,)"
              R"("Tiles":[{"Id":1,"Index":0,"Position":{"X":0,"Y":0}},{"Id":2,"Index":1,"Position":{"X":0,"Y":1}}],)"
              R"("Decoratives":null,"Prizes":[{"Id":3,"Index":1,"Type":1,"Amount":10}],)"
              R"("Traps":[{"Id":4,"Index":1,"Type":0,"OwnerIndex":-1}],"StartingTile":0,)"
              R"("CameraOffset":{"x":0.0,"y":0.5,"z":0.0},"CameraZoomOffset":1.0},"Settings":{"RollSingleDice":true}})");
}

TEST(MatchRecords, EveryRecordFamilyReadsBackWhatWasWritten) {
    ExpectRoundTrip(SampleGame());
    PieceData piece{5, 3, PieceType::BigTank, 3, 4, 4, 12, 1, {0.29f, 0.29f, 1.044f, 0.087f, 0.464f, 0.696f, 1.856f, 0.377f, 0.29f}};
    ExpectRoundTrip(piece);
    ExpectRoundTrip(PieceSelectedData{2, piece, 0});
    ExpectRoundTrip(PieceSelectionData{1, {PieceType::RegularTank, PieceType::FastTank}});
    ExpectRoundTrip(ClaimableData{9, 4, ClaimableType::Health, 1});
    ExpectRoundTrip(BarricadeData{10, 6});
    CardData card{8, "تیر دوربرد", Models::CardType::Damage, "شرح", 5, 10, 1, Models::TriggerType::OnPlayDice, 3};
    ExpectRoundTrip(card);
    // The same card twice checks that a list keeps its duplicates.
    ExpectRoundTrip(AddCardsData{0, {card, card}});
    ExpectRoundTrip(CardUsedData{0, 5, 20, card});
    ExpectRoundTrip(CardActivatedData{1, card});
    ExpectRoundTrip(TurnChangeData{3, 20, {4, -1, 0, 7}});
    ExpectRoundTrip(DiceRollAvailableData{3, -1, 15});
    // The second die is missing here, and must come back as missing, not as 0.
    ExpectRoundTrip(DiceRollData{2, 6, std::nullopt});
    ExpectRoundTrip(DicePlayedData{1, true});
    ExpectRoundTrip(RoundCompletedData{2});
    ExpectRoundTrip(PauseTimeAddedData{1, 0.928f});
    ExpectRoundTrip(TurnTimeoutData{0, 4, 16});
    // The quotes inside the message must be escaped on writing and restored on reading.
    ExpectRoundTrip(ChatData{1, "سلام \"دوست\"", 3});
    ExpectRoundTrip(GameEndedData{{{2, "B", "Default"}, {0, "A", "Default"}}});
    ExpectRoundTrip(GameEndedRewardsData{120, std::nullopt, "rare-box"});
}

TEST(MatchRecords, ServerKeysInAnyCaseFillTheSameFields) {
    // The key "extra" belongs to no field and is skipped without an error.
    auto roll = ReadRecord<DiceRollData>(R"({"playerIndex":2,"dice1":0,"DICE2":null,"extra":"x"})");
    EXPECT_EQ(roll.PlayerIndex, 2);
    EXPECT_EQ(roll.Dice1, 0); // a thrown 0 stays apart from a missing die
    EXPECT_EQ(roll.Dice2, std::nullopt);

    // Case is ignored inside nested records too, and the trigger type is read from its number.
    auto used = ReadRecord<CardUsedData>(R"({"playerindex":1,"carddata":{"id":3,"name":"x","triggertype":1}})");
    EXPECT_EQ(used.PlayerIndex, 1);
    EXPECT_EQ(used.CardData.Id, 3);
    EXPECT_EQ(used.CardData.TriggerType, Models::TriggerType::OnRollDice);
}

TEST(MatchRecords, NullOrMissingDecorationsAndRewardsAreValid) {
    // Left out or null gives the same result, but the two lists differ: Decoratives stays unset,
    // while Tiles becomes an empty list.
    for (const char* text : {R"({"Level":{"Name":"x"}})", R"({"Level":{"Decoratives":null,"Tiles":null}})"}) {
        auto game = ReadRecord<GameData>(text);
        EXPECT_FALSE(game.Level.Decoratives.has_value()) << text;
        EXPECT_TRUE(game.Level.Tiles.empty()) << text;
    }
    auto decorated = ReadRecord<LevelData>(R"({"decoratives":[{"x":1,"y":-1}]})");
    EXPECT_EQ(decorated.Decoratives, (std::vector<XY>{{1, -1}}));

    auto rewards = ReadRecord<GameEndedRewardsData>(R"({"Coin":null,"Score":15,"LootBoxImage":null})");
    EXPECT_EQ(rewards.Coin, std::nullopt);
    EXPECT_EQ(rewards.Score, 15);
    EXPECT_EQ(rewards.LootBoxImage, std::nullopt);
    // Missing rewards are written out as null, not dropped, so the text comes back just as it was
    // read.
    EXPECT_EQ(WriteRecord(rewards), R"({"Coin":null,"Score":15,"LootBoxImage":null})");
}

// 2147483648 is one more than a 32-bit int can hold, so the read must fail and not wrap to a
// negative index. The position counts from zero, which makes the third element PieceIndices[2].
TEST(MatchRecords, BadServerRecordsFailWithThePosition) {
    try {
        (void)ReadRecord<TurnChangeData>(R"({"PlayerIndex":1,"PieceIndices":[0,1,2147483648]})");
        // Reached only if the read does not throw; without it the test would then pass unnoticed.
        ADD_FAILURE();
    } catch (const Engine::Json::JsonError& error) {
        EXPECT_EQ(error.RecordName(), "GameCore::Shared::DTO::TurnChangeData");
        EXPECT_EQ(error.Position(), "PieceIndices[2]");
    }
    // A number is not turned into text for a string field.
    EXPECT_THROW((void)ReadRecord<ChatData>(R"({"Message":5})"), Engine::Json::JsonError);
}

} // namespace
} // namespace GameCore::Shared::DTO
