// The leaderboards and a level-up end to end against the local game server: the Leaderboard tab
// asks for the running boards at each opening, a tab's tap asks for its board's first page, a
// row's tap opens that player's profile; the server's level-up after a match shows every kind of
// unlocked item and closes with its button.
#include "Menu/RoadFixture.h"

#include "Engine/Json/Json.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/DTO/LeaderboardRecords.h"
#include "Match/Managers/GameViewManager.h"
#include "Menu/Leaderboard/LeaderboardPanel.h"
#include "Menu/LevelUp_Panel/LevelUpPanel.h"
#include "Menu/LevelUp_Panel/UnlockedItem.h"
#include "Menu/MenuTabManager.h"
#include "Services/Utilities/PreferenceKeys.h"

#include <algorithm>

namespace {

namespace DTO = GameCore::Shared::DTO;
using Menu::Leaderboard::LeaderboardPanel;
using Menu::LevelUp_Panel::LevelUpPanel;

class RankRoad : public Testing::RoadFixture {
protected:
    void OpenMenu()
    {
        Start();
        ASSERT_TRUE(FramesUntil([] {
            auto* controller = Managers::GameViewManager::Instance.Get();
            return controller != nullptr && controller->GameBoard() != nullptr;
        })) << "no menu over its demo match";
    }
    [[nodiscard]] static LeaderboardPanel* Leaderboards()
    {
        auto* menu = Menu::MenuManager::Instance.Get();
        return menu != nullptr ? dynamic_cast<LeaderboardPanel*>(menu->leaderboardPanel) : nullptr;
    }
    void Settle()
    {
        int frames = 0;
        FramesUntil([&] { return ++frames > 30; });
    }
};

TEST_F(RankRoad, TheTabAsksForTheBoardsAtEachOpeningATabForItsPageAndARowForItsPlayer)
{
    Server::Account& user = ReturningUser(1000);
    OpenMenu();
    EXPECT_EQ(Count("e50"), 0) << "the boards are asked for when the tab opens";
    Tap("LeaderboardTabButton");
    ASSERT_TRUE(FramesUntil([] { return Leaderboards() != nullptr && Leaderboards()->LoadedItems().size() == 20; }))
        << "no first page with the board list";
    LeaderboardPanel& panel = *Leaderboards();
    // The page slides in while the reply comes; a person taps it once it stands.
    Settle();
    EXPECT_EQ(Count("e50"), 1);
    ASSERT_EQ(panel.LoadedTabs().size(), 2U);
    EXPECT_TRUE(panel.LoadedTabs()[0]->Active());
    EXPECT_EQ(panel.selfLeaderboardItem.rankText->text, "#--") << "no score this week";
    EXPECT_EQ(panel.selfLeaderboardItem.nameText->text, "رهگذر");
    EXPECT_EQ(panel.LoadedItems()[0]->rankFieldImage->tintColor, Menu::Leaderboard::LeaderboardItem::FirstColor);
    EXPECT_EQ(Shown("LeaderboardLoading"), nullptr);

    // The second board: its own page, the user on it, the panel in the default colour.
    Tap(*panel.LoadedTabs()[1]->layoutElement);
    ASSERT_TRUE(FramesUntil([&] { return ServerGot("e51") && panel.LoadedTabs()[1]->Active(); }));
    const auto request = Engine::Json::Read<DTO::LeaderboardRequestDto>(LastReceived("e51")->Message, Engine::Json::KeyMatch::ExactCase);
    EXPECT_EQ(request.Id, panel.LoadedTabs()[1]->Id());
    EXPECT_EQ(request.Page, 0);
    EXPECT_EQ(request.PageSize, 20);
    EXPECT_FALSE(panel.LoadedTabs()[0]->Active());
    EXPECT_EQ(panel.LoadedItems().size(), 20U);
    EXPECT_NE(panel.selfLeaderboardItem.rankText->text, "#--");
    EXPECT_EQ(panel.selfLeaderboardItem.scoreText->text, std::to_string(user.Coins));
    EXPECT_EQ(panel.panelImage->tintColor, LeaderboardPanel::DefaultColor);

    // The top row's player: the profile dialog asks for that id.
    const std::string topId = *panel.LoadedItems()[0]->UserId();
    Tap(*panel.LoadedItems()[0]->root);
    ASSERT_TRUE(FramesUntil([&] { return ServerGot("e38"); }));
    const auto profile = Engine::Json::Read<DTO::ViewProfileRequestDto>(LastReceived("e38")->Message, Engine::Json::KeyMatch::ExactCase);
    EXPECT_EQ(std::to_string(profile.UserId), topId);
    ASSERT_TRUE(FramesUntil([] { return Shown("Profile Close") != nullptr; })) << "no profile dialog";
    Tap("Profile Close");

    // Away and back: the list is asked for again.
    Tap("GameTabButton");
    Tap("LeaderboardTabButton");
    EXPECT_TRUE(FramesUntil([&] { return Count("e50") == 2; }));
}

TEST_F(RankRoad, TheServersTenthLevelShowsACardALootboxAFeatureAndCoinsThenCloses)
{
    Server::Account& user = ReturningUser(1000);
    user.Level = 9;
    user.Xp = Server::CatalogueStore::XpForLevel(9) - 1;
    OpenMenu();
    // The menu's own lootbox request goes first; the box this level brings waits for the next.
    ASSERT_TRUE(FramesUntil([&] { return Count("e54") >= 1; }));
    // What a finished match gives this account, sent as the match's end sends it.
    const Server::MatchReward reward = server->GetStore().Catalogue.RewardMatch(user, 1, 2, 0);
    ASSERT_TRUE(reward.NewLevel.has_value());
    ASSERT_FALSE(server->Sessions().empty());
    server->Sessions().front()->SendRecord("e56", DTO::LevelUpDto{*reward.NewLevel, reward.UnlockedItems});

    ASSERT_TRUE(PlayUntil([] { return Shown("LevelUpPanel") != nullptr; }, 2000)) << "no level-up dialog";
    auto* dialog = dynamic_cast<LevelUpPanel*>(Menu::MenuManager::Instance.Get()->levelUpPanel);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dynamic_cast<Engine::UI::Label*>(Shown("LevelUpLevelText"))->text, "10");
    EXPECT_EQ(dynamic_cast<Engine::UI::Label*>(Shown("Level"))->text, "10") << "the badge shows the new level";
    ASSERT_EQ(dialog->Items().size(), 4U);
    EXPECT_NE(dialog->Items()[0]->Card(), nullptr);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_TRUE(dialog->Items()[i]->HolderShown()) << "item " << i;
    ASSERT_TRUE(FramesUntil([&] { return !coins.bursts.empty(); }));
    EXPECT_EQ(coins.bursts.back(), 30);

    Tap("LevelUpCloseButton");
    EXPECT_EQ(Shown("LevelUpPanel"), nullptr);
}

} // namespace
