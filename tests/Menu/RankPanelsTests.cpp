// The level-up dialog and the Leaderboard tab in the menu scene, without a server: the cells of
// each kind of unlocked item, the rank marks, the user's own row, the board colours on the tabs,
// and the profile a row opens at most once in two seconds.
#include "Match/ShellFixture.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/Json/Json.h"
#include "GameCore/Shared/DTO/LeaderboardRecords.h"
#include "GameCore/Shared/Models/Cards.h"
#include "Link/ClientData.h"
#include "Match/Views/CardView.h"
#include "Menu/Leaderboard/LeaderboardPanel.h"
#include "Menu/LevelUp_Panel/LevelUpPanel.h"
#include "Menu/LevelUp_Panel/UnlockedItem.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuScene.h"
#include "Menu/RecordingCoinsEffect.h"
#include "Shell/ResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace DTO = GameCore::Shared::DTO;
using Engine::Core::Color;
using Engine::Core::World;
using Menu::Leaderboard::LeaderboardItem;
using Menu::Leaderboard::LeaderboardPanel;
using Menu::LevelUp_Panel::LevelUpPanel;
using Type = DTO::UnlockableItemType;

// A missing element counts as hidden. Only the element's own style is read, so a hidden parent
// goes unnoticed.
bool Shown(const Engine::UI::Element* element) { return element != nullptr && element->style.display != Engine::UI::Display::None; }

// Loads the menu scene and finds its two panels; the tests then hand them levels and boards as a
// server would send them. The coins effect and the log capture are members, so they are in place
// before the scene loads.
class RankPanels : public Testing::ShellFixture {
protected:
    RankPanels()
    {
        // ClientData is static, so it is emptied before the scene can read a name or coins left by
        // another test, and again at the end.
        ClientData::Clear();
        Menu::RegisterMenuScene(World::Main());
        World::Main().LoadScene(Menu::MenuSceneName);
        Frames(2);
        menu = Menu::MenuManager::Instance.Get();
        levelUp = dynamic_cast<LevelUpPanel*>(menu->levelUpPanel);
        leaderboard = dynamic_cast<LeaderboardPanel*>(menu->leaderboardPanel);
    }
    ~RankPanels() override { ClientData::Clear(); }

    // Takes a real card from the catalogue and writes it as the server would, so the dialog has to
    // read the JSON back to show it.
    static DTO::UnlockedItemData CardItem(GameCore::Shared::Models::CardId id)
    {
        const auto& card = *GameCore::Shared::Models::Cards::FindCard(id);
        return {card.Name, Type::Card, Engine::Json::Write(card.GetData())};
    }
    // Scores fall as ranks rise, 999 for rank 1 and 998 for rank 2. The user id is the same for
    // each row unless given, which suits the tests that open no profile.
    static DTO::LeaderboardEntryDto Entry(int rank, std::string userId = "1001")
    {
        return {std::move(userId), "بازیکن " + std::to_string(rank), 1000 - rank, rank};
    }
    // Name and description both contain the id but differ, so a test can tell which of the two a
    // label shows.
    static DTO::LeaderboardDto Board(std::string id, std::optional<DTO::LeaderboardColorDto> color)
    {
        DTO::LeaderboardDto board;
        board.Id = std::move(id);
        board.Name = "برترین‌ها " + board.Id;
        board.Description = "امتیاز " + board.Id;
        board.Color = color;
        return board;
    }
    static DTO::LeaderboardResponseDto Page(const DTO::LeaderboardDto& board, std::vector<DTO::LeaderboardEntryDto> entries)
    {
        DTO::LeaderboardResponseDto page;
        page.Leaderboard = board;
        page.PageSize = LeaderboardPanel::PageSize;
        page.Entries = std::move(entries);
        return page;
    }

    Menu::MenuManager* menu = nullptr;
    LevelUpPanel* levelUp = nullptr;
    LeaderboardPanel* leaderboard = nullptr;
    Testing::RecordingCoinsEffect coins;
    Engine::Core::ScopedLogCapture log;
};

// Levels 8 and 9 are shown one after the other with no frame between them, so the cells of the
// first are still fresh when the second replaces them.
TEST_F(RankPanels, ALevelWithoutItemsHidesTheHeadingAndALaterOneShowsOnlyItsOwnItems)
{
    ASSERT_NE(levelUp, nullptr);
    levelUp->ShowPanel(7, {});
    EXPECT_TRUE(levelUp->IsShown());
    EXPECT_EQ(levelUp->levelText->text, "7");
    EXPECT_EQ(levelUp->titleText->text, "<size=42>تبریک!</size>\nبه سطح 7 رسیدی");
    EXPECT_FALSE(Shown(levelUp->unlockedItemsLabel));
    EXPECT_TRUE(levelUp->Items().empty());

    levelUp->ShowPanel(8, {CardItem(GameCore::Shared::Models::CardId::RangedShot), {"جعبه کمیاب", Type::LootBox, "Rare"}});
    levelUp->ShowPanel(9, {CardItem(GameCore::Shared::Models::CardId::GemMagnet), {"جعبه کمیاب", Type::LootBox, "Rare"}});
    // The frame is needed before the checks: the list is hidden while its cells are built, and the
    // replaced cells leave the parent by then.
    Frame();
    EXPECT_TRUE(Shown(levelUp->unlockedItemsLabel));
    EXPECT_TRUE(Shown(levelUp->unlockedItemsParent)) << "the list shows again at the end of the frame";
    ASSERT_EQ(levelUp->Items().size(), 2U);
    EXPECT_EQ(levelUp->unlockedItemsParent->ChildCount(), 2U) << "the earlier showing's cells are gone";
    ASSERT_NE(levelUp->Items()[0]->Card(), nullptr);
    // Both levels have two items with the same second one, so the count alone would not tell them
    // apart; the card's name shows that the first cell belongs to level 9.
    EXPECT_EQ(levelUp->Items()[0]->Card()->cardName, GameCore::Shared::Models::Cards::FindCard(GameCore::Shared::Models::CardId::GemMagnet)->Name);

    // Runs the button's own handler, so the wiring from the button to the dialog is tested too.
    levelUp->closeButton->Clicked.Invoke();
    EXPECT_FALSE(levelUp->IsShown());
}

// A card is drawn by a card widget and the other kinds by a picture in the holder, and a cell
// shows one or the other. The pictures come from the item's data, except for coins, which have
// none and use a fixed stack.
TEST_F(RankPanels, EachKindOfItemShowsItsLookAndCoinsBurstFromTheirCell)
{
    levelUp->ShowPanel(10, {CardItem(GameCore::Shared::Models::CardId::DefensiveShield),
                            {"جعبه کمیاب", Type::LootBox, "Rare"},
                            {"فروشگاه", Type::Feature, "Features/Shop"},
                            {"200 سکه", Type::Coin, ""}});
    // The cells exist as soon as ShowPanel returns; only the burst of coins needs a frame more.
    ASSERT_EQ(levelUp->Items().size(), 4U);
    const auto& items = levelUp->Items();
    EXPECT_NE(items[0]->Card(), nullptr);
    EXPECT_FALSE(items[0]->HolderShown()) << "a card shows as the card widget";
    EXPECT_EQ(items[0]->nameText->text, GameCore::Shared::Models::Cards::FindCard(GameCore::Shared::Models::CardId::DefensiveShield)->Name);
    EXPECT_TRUE(items[1]->HolderShown());
    EXPECT_EQ(items[1]->itemHolderImage->sprite, ResourceManager::GetLootbox("Rare").Closed);
    EXPECT_TRUE(items[2]->HolderShown());
    EXPECT_EQ(items[2]->itemHolderImage->sprite, ResourceManager::GetSprite("Features/Shop"));
    EXPECT_TRUE(items[3]->HolderShown());
    EXPECT_EQ(items[3]->itemHolderImage->sprite, ResourceManager::GetCoinShopItem("Coin Stack"));
    EXPECT_TRUE(coins.bursts.empty()) << "the burst waits for the end of the frame";
    Frame();
    EXPECT_EQ(coins.bursts, std::vector<int>{30});
}

// The items carry a JSON text cut short, a path that climbs upwards and an absolute path. In each
// case the cell falls back to its name and logs the reason, and the dialog still shows the rest.
TEST_F(RankPanels, AnItemWhoseDataNamesNothingKnownShowsItsNameAlone)
{
    levelUp->ShowPanel(4, {{"مین", Type::Card, "{\"Id\":"},
                           {"دیوار", Type::Feature, "../../etc/passwd"},
                           {"چیز", Type::Feature, "/tmp/picture.png"}});
    ASSERT_EQ(levelUp->Items().size(), 3U);
    for (const auto* item : levelUp->Items()) {
        EXPECT_EQ(item->Card(), nullptr);
        EXPECT_FALSE(item->HolderShown()) << item->nameText->text;
    }
    EXPECT_EQ(levelUp->Items()[1]->nameText->text, "دیوار");
    EXPECT_TRUE(log.Contains("a card whose data does not read"));
    EXPECT_TRUE(log.Contains("a feature without a known picture"));
}

struct RankCase {
    int rank;
    const char* text;
    Color color;
};
// GoogleTest finds this by the argument's type and uses it to name a failing case by its rank;
// otherwise it would print the bytes of the struct.
void PrintTo(const RankCase& c, std::ostream* out) { *out << "rank " << c.rank; }

class RankMarks : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankMarks, TheFirstThreeAreGoldSilverAndBronze)
{
    // The row stands alone without a scene. SetRank needs just the two elements it writes to, the
    // text and the field behind it.
    LeaderboardItem row;
    Engine::UI::Label rank;
    Engine::UI::Image field;
    row.rankText = &rank;
    row.rankFieldImage = &field;
    row.SetRank(GetParam().rank);
    EXPECT_EQ(rank.text, GetParam().text);
    EXPECT_EQ(field.tintColor, GetParam().color);
}

// Rank 4 stands for the ranks after the medals. -1 means no rank: it shows "#--" and shares the
// plain colour of rank 4.
const RankCase rankCases[] = {
    {1, "#1", {1, 0.7f, 0, 1}},           {2, "#2", {0.64f, 0.64f, 0.64f, 1}}, {3, "#3", {0.64f, 0.41f, 0.25f, 1}},
    {4, "#4", {0.36f, 0.54f, 0.66f, 1}}, {-1, "#--", {0.36f, 0.54f, 0.66f, 1}},
};
INSTANTIATE_TEST_SUITE_P(Ranks, RankMarks, ::testing::ValuesIn(rankCases));

// The first page has no entry for the user, so the own row is made up from the display name. The
// second page has one, and its rank and score take over.
TEST_F(RankPanels, AUserAbsentFromTheBoardHasTheOwnRowWithItsNameNoRankAndNoScore)
{
    ASSERT_NE(leaderboard, nullptr);
    ClientData::DisplayName = "رهگذر";
    std::vector<DTO::LeaderboardEntryDto> entries;
    for (int rank = 1; rank <= 4; ++rank)
        entries.push_back(Entry(rank));
    leaderboard->LoadLeaderboard(Page(Board("weekly", std::nullopt), entries));
    ASSERT_EQ(leaderboard->LoadedItems().size(), 4U);
    EXPECT_EQ(leaderboard->viewport->ContentContainer().ChildCount(), 4U);
    EXPECT_EQ(leaderboard->LoadedItems()[0]->rankFieldImage->tintColor, LeaderboardItem::FirstColor);
    EXPECT_EQ(leaderboard->LoadedItems()[3]->rankText->text, "#4");
    // The own row is part of the panel and is not rebuilt with a page, so this reference still
    // holds after the second load.
    const LeaderboardItem& own = leaderboard->selfLeaderboardItem;
    EXPECT_EQ(own.nameText->text, "رهگذر");
    EXPECT_EQ(own.rankText->text, "#--");
    EXPECT_EQ(own.scoreText->text, "0");
    EXPECT_EQ(own.rankFieldImage->tintColor, LeaderboardItem::PlainColor);
    EXPECT_FALSE(own.UserId().has_value());
    // The heading is the board's description and not its name. The outline is a label of its own
    // behind it and must get the same text.
    EXPECT_EQ(leaderboard->titleText->text, "امتیاز weekly");
    EXPECT_EQ(leaderboard->titleTextOutline->text, "امتیاز weekly");

    auto ranked = Page(Board("weekly", std::nullopt), {Entry(1)});
    // Rank 12 is not among the rows of this page, so the values can only have come from this
    // entry.
    ranked.CurrentUserEntry = DTO::LeaderboardEntryDto{"2001", "رهگذر", 55, 12};
    leaderboard->LoadLeaderboard(ranked);
    EXPECT_EQ(leaderboard->LoadedItems().size(), 1U) << "the rows of the page before are gone";
    EXPECT_EQ(own.rankText->text, "#12");
    EXPECT_EQ(own.scoreText->text, "55");
    EXPECT_FALSE(own.UserId().has_value()) << "the own row opens no profile";
}

// Two boards are loaded, then the second is made active by a page of its own. The colours move
// with it: the active tab and the panel take the full colour, the inactive tab and the view behind
// the rows the half.
TEST_F(RankPanels, ATabIsInTheBoardsColourAtWidth300WhileActiveAndHalvedWithoutWidthOtherwise)
{
    DTO::GetActiveLeaderboardsResponseDto boards;
    const auto brown = Board("weekly", DTO::LeaderboardColorDto{200, 100, 50});
    const auto plain = Board("coins", std::nullopt);
    boards.Leaderboards = std::vector{brown, plain};
    // The page names its board, and this is what makes "weekly" the active tab among the two.
    boards.LeaderboardData = Page(brown, {Entry(1)});
    leaderboard->OnGetActiveLeaderboards(boards);
    ASSERT_EQ(leaderboard->LoadedTabs().size(), 2U);
    EXPECT_EQ(leaderboard->tabsParent->ChildCount(), 2U);
    // Kept across the next load, which restyles the tabs it finds and does not build them again.
    const auto& coloured = *leaderboard->LoadedTabs()[0];
    const auto& other = *leaderboard->LoadedTabs()[1];
    const Color full{200.0f / 255, 100.0f / 255, 50.0f / 255, 1};
    // Halving applies to the three colour channels, 200 to 100 and so on; the alpha stays at 1, so
    // an inactive tab is darker but not see-through.
    const Color half{100.0f / 255, 50.0f / 255, 25.0f / 255, 1};
    EXPECT_EQ(coloured.text1->text, brown.Name);
    EXPECT_EQ(coloured.text2->text, brown.Name);
    EXPECT_EQ(coloured.image->tintColor, full);
    EXPECT_EQ(coloured.PreferredWidth(), 300);
    EXPECT_EQ(coloured.layoutElement->style.width, Engine::UI::Px(300));
    // -1 stands for no preferred width. The layout then has no width set at all, as the check
    // after the switch shows.
    EXPECT_EQ(other.PreferredWidth(), -1);
    EXPECT_EQ(leaderboard->panelImage->tintColor, full);
    EXPECT_EQ(leaderboard->leaderboardViewImage->tintColor, half);

    leaderboard->LoadLeaderboard(Page(plain, {Entry(1)}));
    EXPECT_EQ(coloured.image->tintColor, half);
    EXPECT_EQ(coloured.PreferredWidth(), -1);
    EXPECT_FALSE(coloured.layoutElement->style.width.has_value());
    EXPECT_EQ(other.image->tintColor, LeaderboardPanel::DefaultColor) << "the template's colour for a board without one";
    EXPECT_EQ(other.PreferredWidth(), 300);
    EXPECT_EQ(leaderboard->panelImage->tintColor, (Color{73.0f / 255, 123.0f / 255, 190.0f / 255, 1}));
    // Dividing by 510 is the half of dividing by 255, so the default colour is halved just like a
    // board's own.
    EXPECT_EQ(leaderboard->leaderboardViewImage->tintColor, (Color{73.0f / 510, 123.0f / 510, 190.0f / 510, 1}));
}

// A list that is absent and a list that is empty are two different answers: only the absent one
// brings up the notice that no board is running.
TEST_F(RankPanels, NoRunningBoardHidesTheViewAndAnEmptyListShowsItWithoutTabs)
{
    // The loading panel goes up with the request and comes down with the answer, even when the
    // answer holds no boards.
    leaderboard->LoadLeaderboards();
    EXPECT_TRUE(Shown(leaderboard->loadingPanel));
    leaderboard->OnGetActiveLeaderboards({});
    EXPECT_FALSE(Shown(leaderboard->loadingPanel));
    EXPECT_FALSE(Shown(leaderboard->leaderboardView));
    EXPECT_TRUE(Shown(leaderboard->noLeaderboards));

    DTO::GetActiveLeaderboardsResponseDto none;
    // Puts an empty list into the optional, which was absent in the answer before.
    none.Leaderboards.emplace();
    leaderboard->OnGetActiveLeaderboards(none);
    EXPECT_TRUE(Shown(leaderboard->leaderboardView));
    EXPECT_FALSE(Shown(leaderboard->noLeaderboards));
    EXPECT_TRUE(leaderboard->LoadedTabs().empty());
}

// The two seconds run from the tap that opened the profile. The ignored tap at 1.5 s does not
// start them again: the one at 2.25 s comes only 0.75 s after it and still opens.
TEST_F(RankPanels, TwoTapsOnARowWithinTwoSecondsOpenTheProfileOnce)
{
    // Only the first row has a user id that reads as a number; "12a" begins with digits but is not
    // one, and the last is empty.
    leaderboard->LoadLeaderboard(Page(Board("weekly", std::nullopt), {Entry(1, "1002"), Entry(2, "12a"), Entry(3, "")}));
    auto* profile = menu->profileView;
    ASSERT_NE(profile, nullptr);
    auto& row = *leaderboard->LoadedItems()[0]->root;
    row.Clicked.Invoke();
    EXPECT_TRUE(profile->IsShown());
    // The profile is closed after each opening, so the next check tells whether the new tap opened
    // it and not whether it was still up.
    profile->OnButtonClose();
    Frames(6, 0.25); // 1.5 s on
    row.Clicked.Invoke();
    EXPECT_FALSE(profile->IsShown()) << "a second tap within 2 s";
    Frames(3, 0.25); // 2.25 s after the first tap
    row.Clicked.Invoke();
    EXPECT_TRUE(profile->IsShown());
    profile->OnButtonClose();

    for (std::size_t i : {1U, 2U}) {
        leaderboard->LoadedItems()[i]->root->Clicked.Invoke();
        EXPECT_FALSE(profile->IsShown()) << "the user id of row " << i << " is no number";
    }
}

} // namespace
