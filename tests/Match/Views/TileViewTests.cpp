/*
 * Checks how a board tile presents itself and what lies on it: highlights, the crack that fades
 * from view by the clock, dropped items and the pile they may merge into, and the list of things
 * on it that can be destroyed. The tests act on tiles of a started match and read the tile's
 * fields back directly. Items are placed during LoadClaimables, whereas merging is looked for only
 * after two frames, so what a test does between the two decides which gems can join a pile.
 */
#include "Match/Views/TileView.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Scene3D/SpriteRenderer.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/Views/ClaimableView.h"
#include "Match/Views/Prizes/PrizeView.h"
#include "Match/Views/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Core::Color;
using GameCore::Shared::ClaimableType;
using Managers::ObjectManager;
using Views::ClaimableView;
using namespace GameCore::Shared::DTO;

class TileViewTest : public Testing::SceneFixture {
protected:
    TileViewTest() { StartMatch(StartData("Heavenly Fish")); }

    // Gives the items still on the tile, in the tile's order, leaving out empty handles. The
    // result is a copy of plain pointers, so it does not follow later changes to the tile.
    [[nodiscard]] static std::vector<ClaimableView*> Items(const Views::TileView& tile)
    {
        std::vector<ClaimableView*> items;
        for (const auto& item : tile.Claimables)
            if (item)
                items.push_back(item.Get());
        return items;
    }
};

TEST_F(TileViewTest, AHighlightShowsTheDieNumberInTheSeatsColours)
{
    auto& tile = Tile(3);
    const auto& seat = *seats[1];
    struct Case {
        int number;
        int sprite; // index into diceSprites; -1: no number shown
    };
    // Numbers 1 to 6 use the sprite one below them, so 4 shows diceSprites[3], and anything larger
    // shares sprite 6. For 0 and -1 the number is hidden, but the outline still shows.
    for (const Case c : {Case{1, 0}, Case{4, 3}, Case{6, 5}, Case{7, 6}, Case{12, 6}, Case{0, -1}, Case{-1, -1}}) {
        tile.Highlight(true, seat, c.number);
        EXPECT_TRUE(tile.highlightOutline->ActiveSelf());
        EXPECT_EQ(tile.highlight->gameObject().ActiveSelf(), c.sprite >= 0) << c.number;
        if (c.sprite >= 0) {
            EXPECT_EQ(tile.highlight->sprite, tile.diceSprites[static_cast<std::size_t>(c.sprite)]) << c.number;
        }
        tile.UnHighlight();
    }

    // Kept to tell by pointer that the highlight puts another material on the tile instead of
    // recolouring this one, and that UnHighlight puts this very one back.
    const auto* original = tile.renderers.front()->GetSharedMaterial();
    tile.Highlight(false, seat, 2);
    const Color outline = Utilities::Extensions::Saturate(seat.ColorRGB, 10);
    for (const auto& side : tile.highlightSides)
        EXPECT_EQ(side->color, outline);
    auto* flashing = tile.renderers.front()->GetSharedMaterial();
    EXPECT_NE(flashing, original);
    EXPECT_EQ(flashing->GetColor(), original->GetColor());
    // The tile's own colour is unchanged; the seat's colour goes into a separate overlay property.
    EXPECT_EQ(flashing->GetColor("_OverlayColor"), seat.ColorRGB);
    EXPECT_TRUE(tile.IsClickable());
    EXPECT_FALSE(tile.HighlightedForFirstDice());

    tile.UnHighlight();
    EXPECT_EQ(tile.renderers.front()->GetSharedMaterial(), original);
    EXPECT_FALSE(tile.highlightOutline->ActiveSelf());
    EXPECT_FALSE(tile.IsHighlighted());

    // Without a die to play the tile shows, but a tap would do nothing.
    tile.Highlight(std::nullopt, seat, 3);
    EXPECT_TRUE(tile.IsHighlighted());
    EXPECT_FALSE(tile.IsClickable());
}

TEST_F(TileViewTest, TheCrackShowsForSixtySecondsFromTheLastCall)
{
    auto& tile = Tile(5);
    const auto* crack = tile.tileCrackRenderer.Get();
    ASSERT_NE(crack, nullptr);
    EXPECT_FALSE(crack->gameObject().ActiveSelf());
    Frame();
    tile.ShowTileCrack();
    EXPECT_TRUE(crack->gameObject().ActiveSelf());
    Frames(90, 1.0 / 3.0); // 30 s
    tile.ShowTileCrack();
    // Now 80 s after the first call but only 50 s after the second, so the crack is still there
    // only if the second call started the time again.
    Frames(150, 1.0 / 3.0); // 50 s more
    EXPECT_TRUE(crack->gameObject().ActiveSelf());
    // Eleven more seconds make 61 since the second call, just past the limit.
    Frames(33, 1.0 / 3.0);
    EXPECT_FALSE(crack->gameObject().ActiveSelf());
}

TEST_F(TileViewTest, DroppedItemsShowHealthFirstEachWithItsOwnId)
{
    auto& tile = Tile(4);
    // The health item comes last in the data and must come first on the tile, while the two gems
    // keep their order, which gives the ids 3, 1, 2.
    tile.LoadClaimables({{1, 4, ClaimableType::Gem, 1}, {2, 4, ClaimableType::Gem, 1}, {3, 4, ClaimableType::Health, 2}});
    const auto items = Items(tile);
    ASSERT_EQ(items.size(), 3U);
    EXPECT_EQ(items[0]->Id(), 3);
    EXPECT_EQ(items[0]->Type, Views::ClaimableItemType::Health);
    EXPECT_EQ(items[1]->Id(), 1);
    EXPECT_EQ(items[2]->Id(), 2);
    for (const auto* item : items) {
        EXPECT_EQ(item->Index(), 4);
        const auto offset = item->transform().GetPosition() - tile.transform().GetPosition();
        // Items are spread round the tile's centre, so only the limit is checked: 0.4 either way
        // on each axis.
        EXPECT_LE(std::abs(offset.x), 0.3f + 0.1f);
        EXPECT_LE(std::abs(offset.z), 0.3f + 0.1f);
    }
    Frames(2);
    EXPECT_TRUE(items[1]->ChildClaimables.empty()) << "two gems stay apart with a merge minimum of 3";
}

TEST_F(TileViewTest, APileOfGemsMergesIntoOneGemScaledByItsCount)
{
    // The cases below depend on this setting: 3 is the smallest pile that merges, and the two gems
    // of the test above stay below it.
    ASSERT_EQ(GameCore::Shared::GameSettings::Instance().GemsMinimumToMerge, 3);
    struct Case {
        int gems;
        float scale;
    };
    int id = 10;
    // The expected scale is 1 + 0.1 for each gem, the first included: 10 gems give 2.0, 4 give 1.4
    // and 3 give 1.3.
    for (const Case c : {Case{10, 2.0f}, Case{4, 1.4f}, Case{3, 1.3f}}) {
        // The number of gems also picks the tile, so each case has a fresh one, and the ids run on
        // across the cases so that none is used twice.
        auto& tile = Tile(c.gems);
        std::vector<ClaimableData> dropped;
        for (int k = 0; k < c.gems; ++k)
            dropped.push_back({id++, tile.Index(), ClaimableType::Gem, 1});
        tile.LoadClaimables(dropped);
        Frames(2);
        const auto items = Items(tile);
        ASSERT_EQ(static_cast<int>(items.size()), c.gems) << "merged gems stay on their tile";
        const ClaimableView& first = *items[0];
        EXPECT_TRUE(first.gameObject().ActiveSelf());
        // The first gem stands for the pile and holds the rest as children. Those are switched off
        // but remain in the tile's list.
        EXPECT_EQ(static_cast<int>(first.ChildClaimables.size()), c.gems - 1);
        EXPECT_FLOAT_EQ(first.transform().localScale.x, c.scale) << c.gems << " gems";
        for (std::size_t k = 1; k < items.size(); ++k)
            EXPECT_FALSE(items[k]->gameObject().ActiveSelf());
    }
}

TEST_F(TileViewTest, AGemClaimedInTheFrameItDroppedJoinsNoPile)
{
    auto& tank = SpawnTank(0, 9);
    auto& tile = Tile(9);
    std::vector<ClaimableData> dropped;
    for (int k = 0; k < 5; ++k)
        dropped.push_back({60 + k, 9, ClaimableType::Gem, 1});
    tile.LoadClaimables(dropped);
    // Claimed before any frame has run, so the gem is gone when the merge comes: five less one
    // leaves a first gem with three children.
    Items(tile).front()->OnClaimed(&tank.gameObject());
    Frames(2);
    const auto items = Items(tile);
    ASSERT_EQ(items.size(), 4U);
    EXPECT_TRUE(items[0]->gameObject().ActiveSelf());
    EXPECT_EQ(items[0]->ChildClaimables.size(), 3U) << "the four left merge among themselves";
    // The loop runs over the copied list, so items leaving the tile during their claim do not
    // disturb it.
    for (auto* item : items)
        item->OnClaimed(&tank.gameObject());
    EXPECT_TRUE(Items(tile).empty()) << "every claimed gem leaves the tile, the pile's included";
}

TEST_F(TileViewTest, AnItemOfAnotherTypeFailsAndTheItemsBeforeItStay)
{
    auto& tile = Tile(6);
    try {
        // The first item is valid and the second has a type the tile does not accept. The
        // exception must not undo the first, which is why the tile is looked at again after the
        // catch.
        tile.LoadClaimables({{1, 6, ClaimableType::Gem, 1}, {2, 6, static_cast<ClaimableType>(5), 1}});
        ADD_FAILURE() << "an unknown item type";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Item is not one of acceptable types");
    }
    ASSERT_EQ(Items(tile).size(), 1U);
    EXPECT_EQ(Items(tile)[0]->Id(), 1);
}

TEST_F(TileViewTest, TheTilesDestructiblesAreItsPrizesThenTheTanksOnIt)
{
    auto& tile = Tile(2);
    auto& box = tile.LoadPrizeBox(40);
    auto& tank = SpawnTank(1, 2);
    // A tank on the next tile, which must not appear among the destructibles of tile 2.
    SpawnTank(2, 3);
    const auto destructibles = tile.Destructibles();
    ASSERT_EQ(destructibles.size(), 2U);
    EXPECT_EQ(destructibles[0], &box);
    EXPECT_EQ(destructibles[1], &tank);
}

} // namespace
