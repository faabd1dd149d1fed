/*
 * Checks the match and menu sound tables against the tags their callers use: a tag has a single
 * entry with a usable volume, and the clips it lists can be found in the clip library.
 */
#include "Content/Sounds/ClipLibrary.h"
#include "Content/Sounds/SoundTags.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Content::Sounds;

namespace {

// Every tag the game scene and the menus play, as the sound players' callers name them.
TEST(SoundTags, EveryTagTheScenesPlayHasClipsThatExist)
{
    const std::set<std::string> match{
        "DiceRollButtonEnabled for Player0", "DiceRollButtonEnabled for Player1", "DiceRollButtonEnabled for Player2",
        "DiceRollButtonEnabled for Player3", "DiceRoll", "TurnChanged", "PieceSelectionPanelOpened",
        "PieceSelectionPanelSelect", "EndWin", "EndLoose", "ExtraRoundAdded", "PassHorn", "DiceCollideToRock", "CardUse",
        "TankEmote", "TankMove", "TankExplosion", "TankSpawn", "SpawnDialogue", "TankShoot", "HighlightedTileClick",
        "ShieldClaim", "LandMineActivate", "PrizeBoxDamage", "DroneLift"};
    const std::set<std::string> menu{"Click", "CoinSpend", "LootboxOpen", "LootboxClaim", "CoinClaim"};

    // Both tables go through the same checks. The wanted sets are passed by pointer, so the pairs
    // do not copy them.
    for (const auto& [table, wanted] : {std::pair{MatchSoundTags(), &match}, std::pair{MenuSoundTags(), &menu}}) {
        std::set<std::string> tags;
        for (const SoundTagRecord& record : table) {
            // insert gives false in second for a repeated tag, so a duplicate entry is caught
            // before it disappears into the set.
            EXPECT_TRUE(tags.insert(std::string(record.tag)).second) << "one entry per tag: " << record.tag;
            EXPECT_FALSE(record.clips.empty()) << record.tag;
            // The volume must lie above 0 and at most 1, so 0 fails and 1 passes.
            EXPECT_GT(record.volume, 0) << record.tag;
            EXPECT_LE(record.volume, 1) << record.tag;
            for (const std::string_view clip : record.clips)
                EXPECT_NE(ClipLibrary::Get(clip), nullptr) << record.tag << " plays " << clip;
        }
        // The check runs one way: wanted tags must be present, but a table may hold others.
        for (const std::string& tag : *wanted)
            EXPECT_TRUE(tags.contains(tag)) << "missing " << tag;
    }
}

} // namespace
