/*
 * Pins the default values of GameSettings, the way GameSpeedMultiplier scales its durations, the
 * shared instance, the changes made by game modes, the JSON form and the rules of CheckRecord. A
 * settings record takes the multiplier in while it is constructed, so each test depends on that
 * process-wide value being 0.58 when it starts. The fixture puts it back after each test. Floats
 * are compared exactly, so a change in how a duration is computed can fail here even when it looks
 * equal on paper.
 */
#include "GameCore/Shared/GameModeManager.h"
#include "GameCore/Shared/GameSettings.h"

#include "Engine/Json/Json.h"

#include <gtest/gtest.h>

namespace GameCore::Shared {
namespace {

// Restores the process-wide multiplier, which other tests must see at its initial value.
class GameSettingsTest : public ::testing::Test {
protected:
    // TearDown runs after a failed test too, so the 0.84 set by one test cannot leak into the
    // durations that the next one expects.
    void TearDown() override { GameSettings::GameSpeedMultiplier = 0.58f; }
};

using Pairs = std::vector<std::pair<int, int>>;

// Several durations here are a base time multiplied by 0.58: GemsClaimTime is 2 * 0.58 = 1.16,
// TankSpawnDelay is 1.6 * 0.58 = 0.928 and the drone's DropDuration is 0.2 * 0.58 = 0.116.
// Changing the multiplier's initial value therefore changes these numbers as well.
TEST_F(GameSettingsTest, NewRecordHasEveryDefault) {
    GameSettings s;
    EXPECT_FALSE(s.IsDebug);
    EXPECT_FALSE(s.PlayBothDicesAutomatically);
    EXPECT_FALSE(s.RollSingleDice);
    EXPECT_EQ(s.GameStartingTime, 3.0f);
    EXPECT_FALSE(s.CanSkipTurn);
    EXPECT_TRUE(s.TanksShootMultipleTimes);
    EXPECT_TRUE(s.SingleTankType);
    EXPECT_EQ(s.LevelCycleReward, (std::vector<int>{10, 12, 18, 24, 30}));
    EXPECT_EQ(s.ItemMultipliers, (std::vector<float>{1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f}));
    EXPECT_EQ(s.GemsMinimumToMerge, 3);
    EXPECT_EQ(s.GemsClaimTime, 1.16f);
    EXPECT_EQ(s.PrizeBoxesRespawnAfterRounds, 8);
    EXPECT_EQ(s.LandMinesRespawnAfterRounds, 8);
    EXPECT_TRUE(s.PrizeBoxesRespawnAfterCycle);
    EXPECT_EQ(s.ChatCooldown, 3000);
    EXPECT_EQ(s.TimeoutPenaltyGemPercentage, 20);
    EXPECT_EQ(s.DiceMaximumSimulationTime, 4);
    EXPECT_EQ(s.DiceReplaySkipFramePerX, 5);
    // The drop table sits behind a pointer inside its manager, so a null one must end the test
    // before the size is read.
    ASSERT_NE(s.PrizeBoxDrops.PrizeBoxDrops, nullptr);
    EXPECT_EQ(s.PrizeBoxDrops.PrizeBoxDrops->size(), 8u);
    EXPECT_EQ(s.TotalTilesToCrossToFinish, 60);
    EXPECT_EQ(s.CameraFocusMultiplier, 0.85f);
    EXPECT_EQ(s.PrizeBoxDestroyWaitTime, 0.8f);
    EXPECT_EQ(s.CrystalDestroyWaitTime, 0.8f);
    EXPECT_EQ(s.LandMineActivationTime, 0.5f);
    EXPECT_EQ(s.CrystalStartingCharge, 1.0f);
    EXPECT_EQ(s.CrystalChargePerRound, 0.34f);
    EXPECT_EQ(s.TankSpawnDelay, 0.928f);
    EXPECT_EQ(s.RoundTime, 20);
    EXPECT_EQ(s.RoundTimePenaltyPerTurn, 5);
    EXPECT_EQ(s.MinimumRoundTime, 5);
    EXPECT_EQ(s.RoundsPerTurn, 1);
    EXPECT_EQ(s.Drones.Drone1.MoveDuration, 0.348f);
    EXPECT_EQ(s.Drones.Drone1.LiftDuration, 0.928f);
    EXPECT_EQ(s.Drones.Drone1.DropDuration, 0.116f);
    // The computer player's delays are not scaled by the multiplier; 1.3 stays 1.3 at 0.84 too, as
    // a later test shows.
    EXPECT_EQ(s.AIPlayer.DiceThrowDelayMin, 0.3f);
    EXPECT_EQ(s.AIPlayer.DiceThrowDelayMax, 0.9f);
    EXPECT_EQ(s.AIPlayer.PlayPieceDelayMin, 0.8f);
    EXPECT_EQ(s.AIPlayer.PlayPieceDelayMax, 1.3f);
    EXPECT_EQ(s.AIPlayer.SelectPieceDelayMin, 0.3f);
    EXPECT_EQ(s.AIPlayer.SelectPieceDelayMax, 0.9f);
}

TEST_F(GameSettingsTest, TankTypesHaveTheirStatisticsAndScaledTimes) {
    const float m = 0.58f;
    struct Expected {
        // Refers to a tank inside the settings record, which must therefore be declared before the
        // table and outlive it.
        const TankData& data;
        int health, damage;
        Pairs chances;
        float lose, move, rotate, weapon, delay, bullet;
    };
    GameSettings s;
    const Expected cases[] = {
        {s.Tanks.RegularTank, 2, 2, {{1, 17}, {2, 17}, {3, 17}, {4, 17}, {5, 16}, {6, 16}}, 0.6f, 0.38f, 0.4f, 0.35f, 0.5f, 0.1f},
        {s.Tanks.BigTank, 4, 3, {{1, 25}, {2, 25}, {3, 26}, {4, 14}, {5, 7}, {6, 3}}, 0.75f, 0.5f, 0.5f, 0.65f, 0.5f, 0.15f},
        {s.Tanks.FastTank, 2, 1, {{1, 7}, {2, 9}, {3, 10}, {4, 18}, {5, 28}, {6, 28}}, 0.24f, 0.4f, 0.3f, 0.25f, 0.3f, 0.08f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.data.Health, c.health);
        EXPECT_EQ(c.data.MaxHealth, c.health);
        EXPECT_EQ(c.data.Damage, c.damage);
        EXPECT_EQ(c.data.DiceChances, c.chances);
        // The weights of the six faces are percentages and must add up to 100, for the regular
        // tank 4 * 17 + 2 * 16.
        int total = 0;
        for (auto [face, weight] : c.data.DiceChances) total += weight;
        EXPECT_EQ(total, 100);
        EXPECT_EQ(c.data.GemsToLoseOnDestroy, c.lose);
        // The expected value is multiplied in float just as the record does it, because a rounded
        // decimal literal could differ in the last bit.
        EXPECT_EQ(c.data.MovementDuration, c.move * m);
        EXPECT_EQ(c.data.TankRotationDuration, c.rotate * m);
        EXPECT_EQ(c.data.WeaponRotationDuration, c.weapon * m);
        EXPECT_EQ(c.data.DelayBeforeShooting, c.delay * m);
        EXPECT_EQ(c.data.BulletMovementDuration, c.bullet * m);
        // These three durations are the same for each tank type: 0.8, 1.2 and 3.2 times 0.58.
        EXPECT_EQ(c.data.DamageDuration, 0.464f);
        EXPECT_EQ(c.data.DestroyDuration, 0.696f);
        EXPECT_EQ(c.data.SpawnDuration, 1.856f);
    }
    EXPECT_EQ(s.Tanks.RegularTank.MovementDuration, 0.38f * 0.58f); // "0.22039999", not the float nearest 0.2204
}

TEST_F(GameSettingsTest, MultiplierIsReadOnceAtConstruction) {
    GameSettings before;
    // The first record was built at 0.58 and must keep its times. Only the record constructed
    // after this line sees 0.84, so its GemsClaimTime is 2 * 0.84 = 1.68.
    GameSettings::GameSpeedMultiplier = 0.84f;
    GameSettings after;
    EXPECT_EQ(after.GemsClaimTime, 1.68f);
    EXPECT_EQ(after.TankSpawnDelay, 1.344f);
    EXPECT_EQ(after.Tanks.BigTank.SpawnDuration, 3.2f * 0.84f);
    EXPECT_EQ(after.Drones.Drone1.LiftDuration, 1.6f * 0.84f);
    EXPECT_EQ(after.AIPlayer.PlayPieceDelayMax, 1.3f);
    EXPECT_EQ(before.GemsClaimTime, 1.16f);
    EXPECT_EQ(before.TankSpawnDelay, 0.928f);
    // Copying while the multiplier is 0.84 must carry the finished times over and not compute them
    // again.
    GameSettings copy = before;
    EXPECT_EQ(copy.TankSpawnDelay, 0.928f);
}

TEST_F(GameSettingsTest, InstanceIsOneRecordPatchedInPlace) {
    GameSettings& current = GameSettings::Instance();
    EXPECT_EQ(&current, &GameSettings::Instance());
    const int saved = current.RoundTime;
    current.RoundTime = 45;
    EXPECT_EQ(GameSettings::Instance().RoundTime, 45);
    GameSettings replacement;
    replacement.RoundTime = 7;
    // The replacement is assigned into the existing record, so the reference taken at the start
    // stays valid and shows the new 7.
    GameSettings::SetInstance(replacement);
    EXPECT_EQ(current.RoundTime, 7);
    // The record lives as long as the process, so the round time is put back for whatever runs
    // after this test.
    current.RoundTime = saved;
}

TEST_F(GameSettingsTest, ModesAdjustTheDiceFlags) {
    GameSettings old = GameModeManager::GetModeSettings(GameMode::OldMode);
    EXPECT_FALSE(old.PlayBothDicesAutomatically);
    EXPECT_FALSE(old.RollSingleDice);
    // Single-dice mode turns on both flags. The round time checked below shows that it otherwise
    // starts from the defaults.
    GameSettings single = GameModeManager::GetModeSettings(GameMode::SingleDice);
    EXPECT_TRUE(single.PlayBothDicesAutomatically);
    EXPECT_TRUE(single.RollSingleDice);
    EXPECT_EQ(single.RoundTime, 20);
    // Neither 0 nor 3 names a mode. Such a number must throw and not fall back to default
    // settings, which is why a normal return is recorded as a failure.
    for (int value : {0, 3}) {
        try {
            (void)GameModeManager::GetModeSettings(static_cast<GameMode>(value));
            ADD_FAILURE() << value;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Game mode is not defined in 'GameModeManager' class.");
        }
    }
}

TEST_F(GameSettingsTest, RecordTravelsAsJsonAndReadsBack) {
    GameSettings s;
    const std::string text = Engine::Json::Write(s);
    // Only the start and some telling fragments are pinned, not the whole text. They show that a
    // whole float keeps its decimal, as in 3.0, and that flags are written as words.
    const std::string start =
        R"({"IsDebug":false,"PlayBothDicesAutomatically":false,"RollSingleDice":false,"GameStartingTime":3.0,"CanSkipTurn":false,)";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_NE(text.find(R"("LevelCycleReward":[10,12,18,24,30],"ItemMultipliers":[1.0,1.2,1.4,1.6,1.8,2.0],)"), std::string::npos);
    // The float is written in its short form, 1.16, and not with the digits that widening it to
    // double would bring out.
    EXPECT_NE(text.find(R"("GemsClaimTime":1.16,)"), std::string::npos);
    EXPECT_NE(text.find(R"("PrizeBoxDrops":{"PrizeBoxDrops":[{"Claimables":[{"Type":0,"Min":6,"Max":10}],"Chance":15},)"),
              std::string::npos);
    // A pair travels as an object with the keys Item1 and Item2, here the face and its weight.
    EXPECT_NE(text.find(R"("DiceChances":[{"Item1":1,"Item2":17},)"), std::string::npos);
    EXPECT_NE(text.find(R"("AIPlayer":{"DiceThrowDelayMin":0.3,"DiceThrowDelayMax":0.9,)"), std::string::npos);

    // Times in the text are already scaled and must be taken as they are; multiplying them again
    // on reading would make the second text differ.
    GameSettings back = Engine::Json::Read<GameSettings>(text, Engine::Json::KeyMatch::IgnoreCase);
    EXPECT_EQ(Engine::Json::Write(back), text);
}

TEST_F(GameSettingsTest, RecordCheckRefusesWhatWouldFailTheRules) {
    // An empty optional means that no fault was found; otherwise it holds the description of the
    // fault.
    EXPECT_EQ(CheckRecord(GameSettings{}), std::nullopt);
    GameSettings noRewards;
    noRewards.LevelCycleReward.clear();
    EXPECT_EQ(CheckRecord(noRewards), "LevelCycleReward is empty");
    GameSettings noMultipliers;
    noMultipliers.ItemMultipliers.clear();
    EXPECT_EQ(CheckRecord(noMultipliers), "ItemMultipliers is empty");
    GameSettings smallDrops;
    // The entry has a chance of 100, but its only item starts at 1, so it fails on the minimum of
    // 10 alone. The default table passes although its first entry starts at 6, because one
    // suitable entry is enough.
    smallDrops.PrizeBoxDrops = PrizeBoxDropManager({PrizeBoxDrop({{ClaimableType::Gem, 1, 5}}, 100)});
    EXPECT_EQ(CheckRecord(smallDrops), "the drop table has no entry with a chance and an item whose Min is at least 10");
}

} // namespace
} // namespace GameCore::Shared
