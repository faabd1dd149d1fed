// The store's leaderboards and level-ups as the menu reads them: full pages of 20, the viewer's
// own entry on a board it is on and none on one it is not, boards with and without a colour, and
// a level-up that unlocks each kind of item.
#include "Support/EngineFixture.h"

#include "server/CatalogueStore.h"

#include <algorithm>

namespace {

namespace DTO = GameCore::Shared::DTO;

class Ranks : public Testing::EngineFixture {
protected:
    Server::CatalogueStore store;
};

TEST_F(Ranks, BoardsFillAPageAndListTheViewerOnlyWhereItStands)
{
    Server::Account& viewer = store.CreateAccount(DTO::Guid{}, std::nullopt);
    viewer.DisplayName = "تازه‌وارد";
    // Only the coins are set. The score stays as the new account has it, which is what keeps the
    // viewer off the first board and on the second.
    viewer.Coins = 700;
    const auto boards = store.Leaderboards();
    ASSERT_EQ(boards.size(), 2U);
    EXPECT_TRUE(boards[0].Color.has_value());
    EXPECT_FALSE(boards[1].Color.has_value());

    const auto weekly = store.LeaderboardPage(boards[0].Id, 0, 20, &viewer);
    ASSERT_TRUE(weekly.has_value());
    ASSERT_EQ(weekly->Entries.size(), 20U);
    // Ranks count from 1 without gaps: index 0 has rank 1 and index 19 has rank 20.
    for (std::size_t i = 0; i < weekly->Entries.size(); ++i)
        EXPECT_EQ(weekly->Entries[i].Rank, static_cast<int>(i) + 1);
    EXPECT_FALSE(weekly->CurrentUserEntry.has_value()) << "no score this week: not on the week's board";

    const auto coins = store.LeaderboardPage(boards[1].Id, 0, 20, &viewer);
    ASSERT_TRUE(coins.has_value());
    EXPECT_EQ(coins->Entries.size(), 20U);
    ASSERT_TRUE(coins->CurrentUserEntry.has_value());
    EXPECT_EQ(coins->CurrentUserEntry->UserId, std::to_string(viewer.Id));
    EXPECT_EQ(coins->CurrentUserEntry->Score, 700);
    // The strict comparison lets neighbours with equal scores pass; only a rise in score down the
    // page fails.
    EXPECT_TRUE(std::is_sorted(coins->Entries.begin(), coins->Entries.end(),
                               [](const auto& a, const auto& b) { return a.Score > b.Score; }));

    // The viewer is a reference to the store's own account, so the next page sees the change
    // without a further call.
    viewer.Score = 5;
    const auto scored = store.LeaderboardPage(boards[0].Id, 0, 20, &viewer);
    ASSERT_TRUE(scored->CurrentUserEntry.has_value()) << "a score puts the viewer on the week's board";
}

TEST_F(Ranks, TheTenthLevelUnlocksACardALootboxAFeatureAndCoins)
{
    Server::Account& account = store.CreateAccount(DTO::Guid{}, std::nullopt);
    account.Level = 9;
    // One point short of the bound for level 9, so the XP of a single match tips the account over
    // it.
    account.Xp = Server::CatalogueStore::XpForLevel(9) - 1;
    // Starting from zero makes the final balance exactly what this match paid.
    account.Coins = 0;
    const Server::MatchReward reward = store.RewardMatch(account, 1, 2, 0);
    ASSERT_EQ(reward.NewLevel, std::optional<std::uint32_t>(10));

    // Comparing the whole list of kinds fixes both the number of items and their order, which the
    // indexes 2 and 3 below rely on for the feature and the coins.
    std::vector<DTO::UnlockableItemType> kinds;
    for (const auto& item : reward.UnlockedItems)
        kinds.push_back(item.Type);
    using enum DTO::UnlockableItemType;
    EXPECT_EQ(kinds, (std::vector{Card, LootBox, Feature, Coin}));
    const auto& feature = reward.UnlockedItems[2];
    EXPECT_EQ(feature.Data, "Features/Challenge");
    EXPECT_EQ(reward.UnlockedItems[3].Name, "200 سکه");
    // The reward's own coins do not include the gift: the balance is their sum, and this level
    // pays the gift twice over.
    EXPECT_EQ(account.Coins, reward.Coins + 2 * Server::CatalogueStore::LevelCoinGift) << "the gift is paid";
}

} // namespace
