/*
 * Compares two GameSettings records into a patch and applies patches to a record, checking both
 * directions and the refusals between them. CreatePatch yields a flat JSON object whose keys are
 * dotted member paths such as "Tanks.FastTank.Damage", and ApplyPatch walks such an object in
 * order, converting each value to the type of the field it names. A value that does not fit raises
 * SettingsPatchError with the path of the entry. The last test joins both halves by sending a
 * patch through the match start record. The speed multiplier is static and feeds the default
 * times, so it must be put back after a test changes it.
 */
#include "GameCore/Shared/SettingsPatcher.h"

#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/GameModeManager.h"
#include "GameCore/Shared/GameSettings.h"

#include <gtest/gtest.h>

namespace GameCore::Shared {
namespace {

using Engine::Json::Parse;
using Engine::Json::Serialize;
using Engine::Json::Write;

class SettingsPatcherTest : public ::testing::Test {
protected:
    // The multiplier outlives the test that sets it. Left at 0.84, it would change the scaled
    // times of default records built by later tests.
    void TearDown() override { GameSettings::GameSpeedMultiplier = 0.58f; }

    // The JSON object keeps insertion order, so comparing these keys with a list also pins the
    // order in which CreatePatch visits the fields.
    static std::vector<std::string> Keys(const SettingsPatch& patch) {
        std::vector<std::string> keys;
        for (const auto& entry : patch) keys.emplace_back(entry.key());
        return keys;
    }
    static SettingsPatch PatchOf(std::string_view text) { return Parse(text).as_object(); }
};

// Compared as text, so key order, number format and the absence of spaces all count. The adjacent
// literals join into one line.
constexpr const char* DefaultDropTable =
    R"({"PrizeBoxDrops":[{"Claimables":[{"Type":0,"Min":6,"Max":10}],"Chance":15},)"
    R"({"Claimables":[{"Type":0,"Min":6,"Max":16}],"Chance":15},)"
    R"({"Claimables":[{"Type":0,"Min":4,"Max":8},{"Type":1,"Min":1,"Max":1}],"Chance":10},)"
    R"({"Claimables":[{"Type":0,"Min":4,"Max":8},{"Type":1,"Min":2,"Max":2}],"Chance":6},)"
    R"({"Claimables":[{"Type":0,"Min":6,"Max":18}],"Chance":10},)"
    R"({"Claimables":[{"Type":0,"Min":6,"Max":20}],"Chance":10},)"
    R"({"Claimables":[{"Type":0,"Min":8,"Max":25}],"Chance":25},)"
    R"({"Claimables":[{"Type":0,"Min":10,"Max":30}],"Chance":10}]})";

TEST_F(SettingsPatcherTest, TwoDefaultRecordsDifferOnlyInTheDropTableHolder) {
    // Each default record builds its own table, and the holder counts as different even though the
    // contents are equal. The entry is nested, with the holder's name outside and its member of
    // the same name inside. A copied record shares the table and gives no entry at all.
    const SettingsPatch patch = SettingsPatcher::CreatePatch(GameSettings{}, GameSettings{});
    EXPECT_EQ(Serialize(patch), std::string(R"({"PrizeBoxDrops":)") + DefaultDropTable + "}");

    GameSettings original;
    GameSettings copy = original; // shares the table
    EXPECT_TRUE(SettingsPatcher::CreatePatch(original, copy).empty());
}

TEST_F(SettingsPatcherTest, OnlyDifferingLeavesBecomeEntries) {
    GameSettings settings;
    settings.Tanks.FastTank.Damage = 2;
    // The next float above 0.9 is the smallest possible change, and it still becomes an entry:
    // floats are compared exactly, with no tolerance. Its text must keep enough digits,
    // 0.90000004, to read back as the same float.
    settings.AIPlayer.DiceThrowDelayMax = std::nextafter(0.9f, 1.0f);
    settings.ItemMultipliers = {1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f}; // new array, same numbers
    const SettingsPatch patch = SettingsPatcher::CreatePatch(GameSettings{}, settings);
    // ItemMultipliers is missing from the keys because this array is compared by its numbers,
    // unlike the drop table holder.
    EXPECT_EQ(Keys(patch), (std::vector<std::string>{"PrizeBoxDrops", "Tanks.FastTank.Damage", "AIPlayer.DiceThrowDelayMax"}));
    EXPECT_EQ(patch.at("Tanks.FastTank.Damage"), boost::json::value(2));
    EXPECT_EQ(Serialize(patch.at("AIPlayer.DiceThrowDelayMax")), "0.90000004");

    // One changed element sends the whole array, since a patch has no path to a single element.
    // Pairs are written as objects with Item1 and Item2.
    settings.ItemMultipliers[3] = 1.65f;
    settings.Tanks.BigTank.DiceChances[5].second = 4;
    const SettingsPatch changed = SettingsPatcher::CreatePatch(GameSettings{}, settings);
    EXPECT_EQ(Serialize(changed.at("ItemMultipliers")), "[1.0,1.2,1.4,1.65,1.8,2.0]");
    EXPECT_EQ(Serialize(changed.at("Tanks.BigTank.DiceChances")),
              R"([{"Item1":1,"Item2":25},{"Item1":2,"Item2":25},{"Item1":3,"Item2":26},{"Item1":4,"Item2":14},)"
              R"({"Item1":5,"Item2":7},{"Item1":6,"Item2":4}])");
}

TEST_F(SettingsPatcherTest, LocalMatchPatchHoldsTheModeFlagsAndTheTable) {
    const SettingsPatch patch =
        SettingsPatcher::CreatePatch(GameSettings{}, GameModeManager::GetModeSettings(GameMode::SingleDice));
    // The table appears here as well because the two records were built separately. The two mode
    // flags come before it, in field order.
    EXPECT_EQ(Keys(patch), (std::vector<std::string>{"PlayBothDicesAutomatically", "RollSingleDice", "PrizeBoxDrops"}));
    EXPECT_EQ(patch.at("RollSingleDice"), boost::json::value(true));
}

TEST_F(SettingsPatcherTest, ChangedMultiplierMakesEveryScaledTimeAnEntry) {
    // This record has to be built before the multiplier changes. The times are scaled when a
    // record is constructed, so with the order reversed both records would hold the same times and
    // just the drop table would differ.
    GameSettings defaults;
    GameSettings::GameSpeedMultiplier = 0.84f;
    GameSettings tutorial;
    // Expected entries: these three, eight times for each of the three tanks, and three for the
    // drone, 30 in total and in field order. The multiplier itself is static and no entry of its
    // own.
    std::vector<std::string> expected{"GemsClaimTime", "PrizeBoxDrops", "TankSpawnDelay"};
    for (const char* tank : {"RegularTank", "BigTank", "FastTank"}) {
        for (const char* time : {"MovementDuration", "TankRotationDuration", "WeaponRotationDuration", "DelayBeforeShooting",
                                 "BulletMovementDuration", "DamageDuration", "DestroyDuration", "SpawnDuration"}) {
            expected.push_back(std::string("Tanks.") + tank + "." + time);
        }
    }
    for (const char* time : {"MoveDuration", "LiftDuration", "DropDuration"}) {
        expected.push_back(std::string("Drones.Drone1.") + time);
    }
    EXPECT_EQ(Keys(SettingsPatcher::CreatePatch(defaults, tutorial)), expected);
}

TEST_F(SettingsPatcherTest, ApplyingWritesNamedFieldsAndIgnoresOthers) {
    GameSettings target;
    // Mixed in with real fields are an unknown name, a wrong case, a path that goes on below a
    // number, an unknown leaf and an empty path segment. These are skipped without an exception,
    // and the entries after them still apply.
    SettingsPatcher::ApplyPatch(target, PatchOf(R"({"RoundTime":30,"NoSuchField":1,"roundTime":99,"RoundTime.X":5,)"
                                                R"("AIPlayer.PlayPieceDelayMax":1.5,"Tanks.FastTank.Nothing":3,"Tanks..Damage":1,)"
                                                R"("Tanks.FastTank.DiceChances":[{"Item1":6,"Item2":100}],"GameStartingTime":1})"));
    EXPECT_EQ(target.RoundTime, 30);
    EXPECT_EQ(target.AIPlayer.PlayPieceDelayMax, 1.5f);
    EXPECT_EQ(target.AIPlayer.PlayPieceDelayMin, 0.8f);
    // The array is replaced as a whole: one pair is left of the default six.
    EXPECT_EQ(target.Tanks.FastTank.DiceChances, (std::vector<std::pair<int, int>>{{6, 100}}));
    EXPECT_EQ(target.Tanks.FastTank.Damage, 1);
    EXPECT_EQ(target.GameStartingTime, 1.0f);
    GameSettings untouched = target;
    untouched.RoundTime = 30;
    EXPECT_EQ(Write(target), Write(untouched));
}

TEST_F(SettingsPatcherTest, ConvertsJsonNumbersIntoTheFieldsType) {
    struct Case {
        const char* patch;
        bool applies;
    };
    // A number fits an int when its value is whole and in range: 30.0 does, 2.5 does not, and
    // 3000000000 is above 2147483647. 1e39 exceeds the largest float, about 3.4e38. Text, null and
    // the number 1 are not turned into an int or a bool. Array elements follow the same rule, so
    // one 2.5 refuses the whole list.
    const Case cases[] = {
        {R"({"RoundTime":30.0})", true},
        {R"({"RoundTime":2.5})", false},
        {R"({"RoundTime":3000000000})", false},
        {R"({"RoundTime":"30"})", false},
        {R"({"RoundTime":null})", false},
        {R"({"CameraFocusMultiplier":2})", true},
        {R"({"CameraFocusMultiplier":1e39})", false},
        {R"({"IsDebug":1})", false},
        {R"({"IsDebug":true})", true},
        {R"({"LevelCycleReward":[1,2.0,3]})", true},
        {R"({"LevelCycleReward":[1,2.5]})", false},
        {R"({"Tanks.RegularTank":{"damage":5}})", true},
    };
    for (const auto& c : cases) {
        // A fresh record per case, so that no case sees what another one wrote.
        GameSettings target;
        if (c.applies) {
            EXPECT_NO_THROW(SettingsPatcher::ApplyPatch(target, PatchOf(c.patch))) << c.patch;
        } else {
            EXPECT_THROW(SettingsPatcher::ApplyPatch(target, PatchOf(c.patch)), SettingsPatchError) << c.patch;
        }
    }
    EXPECT_EQ(SettingsPatcher::ConvertValue<int>(boost::json::value(30)), 30);
    EXPECT_EQ(SettingsPatcher::ConvertValue<float>(boost::json::value(0.34)), 0.34f);
    EXPECT_EQ(SettingsPatcher::ConvertValue<std::vector<int>>(Parse("[10,12]")), (std::vector<int>{10, 12}));
    // Null is a value for an optional, although the same null is refused for a plain int above.
    EXPECT_EQ(SettingsPatcher::ConvertValue<std::optional<int>>(boost::json::value(nullptr)), std::nullopt);

    GameSettings whole;
    // Member names inside a record value match without regard to case, so "damage" sets Damage,
    // whereas "roundTime" as a patch path is ignored.
    SettingsPatcher::ApplyPatch(whole, PatchOf(R"({"Tanks.RegularTank":{"damage":5}})"));
    EXPECT_EQ(whole.Tanks.RegularTank.Damage, 5);
    EXPECT_EQ(whole.Tanks.RegularTank.Health, 0); // a record value is a new record, not a merge
}

TEST_F(SettingsPatcherTest, AFailingEntryStopsTheApplicationThere) {
    GameSettings target;
    try {
        // The bad entry stands between two good ones. What came before it stays applied, since
        // nothing is rolled back, and what follows is not reached: RoundTime becomes 30 while
        // MinimumRoundTime keeps its 5.
        SettingsPatcher::ApplyPatch(target, PatchOf(R"({"RoundTime":30,"Tanks.BigTank.DiceChances":[{"Item1":"x"}],"MinimumRoundTime":2})"));
        // Reached just when ApplyPatch did not throw.
        ADD_FAILURE();
    } catch (const SettingsPatchError& error) {
        EXPECT_EQ(error.Path(), "Tanks.BigTank.DiceChances");
        // The message names the patch path, then the target type, then the position inside the
        // value, here Item1 of the first pair, and the reason.
        EXPECT_STREQ(error.what(), "Settings patch entry Tanks.BigTank.DiceChances not applied: Cannot read "
                                   "std::vector<std::pair<int, int>> at [0].Item1: expected an integer");
    }
    EXPECT_EQ(target.RoundTime, 30);
    EXPECT_EQ(target.Tanks.BigTank.DiceChances.size(), 6u);
    EXPECT_EQ(target.MinimumRoundTime, 5);
}

TEST_F(SettingsPatcherTest, RefusesADropTableThatAPrizeBoxCouldNotDrawFrom) {
    // Among the refused tables are an empty one, a null and a drop whose Min of 12 exceeds its Max
    // of 10. The check covers the nested form and the dotted path to the inner list alike. The
    // last two entries show that the reward and multiplier lists may not be emptied either.
    const char* refused[] = {
        R"({"PrizeBoxDrops":{"PrizeBoxDrops":[{"Claimables":[{"Type":0,"Min":6,"Max":10}],"Chance":100}]}})",
        R"({"PrizeBoxDrops":{"PrizeBoxDrops":[]}})",
        R"({"PrizeBoxDrops":{"PrizeBoxDrops":[{"Claimables":[{"Type":0,"Min":12,"Max":10}],"Chance":100}]}})",
        R"({"PrizeBoxDrops.PrizeBoxDrops":[{"Claimables":[{"Type":3,"Min":10,"Max":12}],"Chance":1}]})",
        R"({"PrizeBoxDrops":null})",
        R"({"LevelCycleReward":[]})",
        R"({"ItemMultipliers":null})",
    };
    for (const char* text : refused) {
        GameSettings target;
        // Taken before the patch, so the comparison after the exception shows that the refused
        // table was turned down before the target was written.
        const auto table = target.PrizeBoxDrops;
        EXPECT_THROW(SettingsPatcher::ApplyPatch(target, PatchOf(text)), SettingsPatchError) << text;
        EXPECT_EQ(target.PrizeBoxDrops, table) << text;
        EXPECT_FALSE(target.LevelCycleReward.empty());
        EXPECT_FALSE(target.ItemMultipliers.empty());
    }

    GameSettings target;
    // The accepted counterpart: a single gem drop of exactly 10 passes, while the single drop of 6
    // to 10 above does not.
    SettingsPatcher::ApplyPatch(
        target, PatchOf(R"({"PrizeBoxDrops":{"PrizeBoxDrops":[{"Claimables":[{"Type":0,"Min":10,"Max":10}],"Chance":10}]}})"));
    EXPECT_EQ(*target.PrizeBoxDrops.PrizeBoxDrops,
              (std::vector<PrizeBoxDrop>{PrizeBoxDrop({{ClaimableType::Gem, 10, 10}}, 10)}));
}

TEST_F(SettingsPatcherTest, PatchTravelsInTheMatchStartRecordAndRebuildsTheSettings) {
    GameSettings match = GameModeManager::GetModeSettings(GameMode::SingleDice);
    match.RoundTime = 12;
    match.Tanks.FastTank.MovementDuration = 0.25f;
    match.LevelCycleReward = {5};
    match.PrizeBoxDrops = PrizeBoxDropManager({PrizeBoxDrop({{ClaimableType::Gem, 10, 11}}, 1)});

    DTO::GameData data;
    // The patch is taken against default settings, so the receiver rebuilds the match settings
    // correctly just for fields that are named in it or still hold their defaults.
    data.Settings = SettingsPatcher::CreatePatch(GameSettings{}, match);
    const auto received = DTO::ReadRecord<DTO::GameData>(DTO::WriteRecord(data));

    GameSettings client;
    client.RoundTime = 99; // a value patched by an earlier match stays unless named again
    client.MinimumRoundTime = 3;
    SettingsPatcher::ApplyPatch(client, received.Settings);
    // MinimumRoundTime is equal in the match and in the defaults, so the patch does not carry it
    // and the client keeps its 3. It is set to 5 by hand to let the full comparison below succeed.
    // RoundTime needs no such help: the patch names it, and 99 becomes 12.
    client.MinimumRoundTime = 5;
    EXPECT_EQ(Write(client), Write(match));
}

} // namespace
} // namespace GameCore::Shared
