// The Missions tab and the lootbox reveal in the menu scene, on the manual clock and without a
// server: the countdown's words, the rows' progress, the tab mark, the switch for a user short of
// coins, the reveal's looks and its clips.
#include "Engine/Core/World.h"
#include "Engine/Json/Json.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/DTO/MissionRecords.h"
#include "GameCore/Shared/DTO/ShopRecords.h"
#include "GameCore/Shared/Models/Cards.h"
#include "Link/ClientData.h"
#include "Menu/Lootbox/ImageOffsetMove.h"
#include "Menu/Lootbox/LootboxPanel.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuScene.h"
#include "Menu/MenuTabManager.h"
#include "Menu/Missions/MissionItem.h"
#include "Menu/Missions/MissionsPanel.h"
#include "Menu/RecordingCoinsEffect.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

namespace {

namespace DTO = GameCore::Shared::DTO;
namespace Models = GameCore::Shared::Models;
using Engine::Core::World;
using Menu::Missions::MissionItem;
using Menu::Missions::MissionsPanel;
using namespace std::chrono_literals;

// Calls the static formatter directly, so no scene is needed. A part that is zero is left out
// together with the word that joins the two, so 3h shows hours alone and 40min minutes alone. When
// neither part is left, or the time is already past, the prefix with its trailing space stays by
// itself.
TEST(MissionsCountdown, ShowsTheHoursAndMinutesPartsThatAreThere)
{
    const struct {
        std::chrono::microseconds left;
        const char* text;
    } cases[] = {
        {2h + 5min, "بازنشانی در: 2 ساعت و 5 دقیقه"},
        {2h + 5min + 59s, "بازنشانی در: 2 ساعت و 5 دقیقه"}, // seconds are dropped
        {3h, "بازنشانی در: 3 ساعت"},
        {40min, "بازنشانی در: 40 دقیقه"},
        {59s, "بازنشانی در: "},
        {0s, "بازنشانی در: "},
        {-5min, "بازنشانی در: "},
        {26h + 1min, "بازنشانی در: 2 ساعت و 1 دقیقه"}, // whole days are not shown
    };
    // Several cases expect the same text, so the failure message carries the microseconds to tell
    // them apart.
    for (const auto& [left, text] : cases)
        EXPECT_EQ(MissionsPanel::CountdownText(left), text) << left.count();
}

// A zero target counts as reached by zero progress but not by a negative one: 0/0 is full and
// completed, -1/0 is empty and not completed. Shares are held within 0 and 1, so 5/3 fills to 1
// and -2/5 to 0.
TEST(MissionRow, ProgressIsAGuardedShareAndCompletionCountsValuesPastTheTarget)
{
    // Completion has to compare the integers and not the share: (most - 1) / most rounds to
    // exactly 1 as a float, yet the mission is still one short of its target.
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t current, target;
        float fill;
        bool completed;
    } cases[] = {
        {0, 3, 0, false}, {1, 4, 0.25f, false}, {3, 3, 1, true}, {5, 3, 1, true},
        {0, 0, 1, true},  {-1, 0, 0, false},   {-2, 5, 0, false}, {most - 1, most, 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MissionItem::Progress(c.current, c.target), c.fill) << c.current << "/" << c.target;
        EXPECT_EQ(MissionItem::Completed(c.current, c.target), c.completed) << c.current << "/" << c.target;
    }
}

// Loads the menu scene and hands the tests its two panels. The tests then play the server's part,
// passing lists and boxes straight to the panels' handlers.
class MenuPanels : public Testing::EngineFixture {
protected:
    MenuPanels()
    {
        // The scene is loaded by its name, so it must be registered first. The manager is looked
        // up only after a few frames have run.
        Menu::RegisterMenuScene(World::Main());
        World::Main().LoadScene(Menu::MenuSceneName);
        Frames(3);
        menu = Menu::MenuManager::Instance.Get();
        // Each cast gives null when the panel is absent or of another type, which is what the
        // ASSERT_NE checks on these pointers catch.
        missions = dynamic_cast<MissionsPanel*>(menu->missionsPanel);
        reveal = dynamic_cast<Menu::Lootbox::LootboxPanel*>(menu->lootboxPanel);
    }
    ~MenuPanels() override
    {
        // This body runs before the members are destroyed, so the scene goes while the preferences
        // and the coins effect it may use still exist. ClientData is static and would otherwise
        // carry its coins into the next test.
        World::Main().Reset();
        ClientData::Clear();
    }
    DTO::MissionListDto List(std::vector<DTO::MissionDto> rows) const
    {
        DTO::MissionListDto list;
        list.Missions = std::move(rows);
        // The reset lies three hours ahead on the manual clock, far beyond the few seconds a test
        // plays, so no renewal falls due in the middle of one.
        list.ResetTimeUtc.Value = std::chrono::time_point_cast<DTO::UtcTime::Ticks>(clock.UtcNow() + 3h);
        return list;
    }
    // Fills the box with the first cards of the catalogue, each written to a JSON string as the
    // box's items carry them. Asking for more cards than the catalogue holds throws from at().
    static DTO::LootBoxDto Box(const char* look, int cards)
    {
        DTO::LootBoxDto box{"جعبه", look, {}};
        for (int i = 0; i < cards; ++i) {
            Models::LootBoxRewardData::Card reward;
            reward.CardData = Models::Cards::AllCards().at(static_cast<std::size_t>(i)).GetData();
            box.Items.push_back(Engine::Json::Write(reward));
        }
        return box;
    }
    [[nodiscard]] bool MarkShown() const { return missions->missionsButtonWarning->style.display != Engine::UI::Display::None; }

    Engine::Storage::MemoryPreferences preferences;
    // Declared after the store it refers to: members are destroyed in reverse order, so the
    // installation ends before the store does.
    Engine::Storage::ScopedPreferences installedPreferences{preferences};
    Testing::RecordingCoinsEffect coins;
    Menu::MenuManager* menu = nullptr;
    MissionsPanel* missions = nullptr;
    Menu::Lootbox::LootboxPanel* reveal = nullptr;
};

// The mark needs two things to go: nothing left to claim, and the tab left again. The unfinished
// "win-1" row does not hold it.
TEST_F(MenuPanels, ACompletedMissionMarksTheTabUntilItsClaimAndTheTabsClosing)
{
    ASSERT_NE(missions, nullptr);
    ClientData::Coins = 500;
    // A row gives id, title, progress, target, coin reward and whether it is claimed, so "play-3"
    // arrives finished and still to claim.
    missions->HandleGetDailyMissionsResponse(List({{"play-3", "سه بازی", 3, 3, 60, false}, {"win-1", "یک برد", 0, 1, 100, false}}));
    ASSERT_EQ(missions->Missions().size(), 2U);
    MissionItem& done = *missions->Missions()[0];
    EXPECT_TRUE(MarkShown());
    EXPECT_EQ(menu->tabManager->activeTab, static_cast<int>(Menu::Tabs::Game)) << "enough coins: no switch";
    EXPECT_EQ(done.progressText->text, "3/3");
    EXPECT_NE(done.claimButton->style.display, Engine::UI::Display::None);
    EXPECT_EQ(missions->Missions()[1]->claimButton->style.display, Engine::UI::Display::None);

    menu->tabManager->SwitchTab(Menu::Tabs::Missions);
    // The row changes at once, without waiting for an answer; no server exists here to give one.
    done.OnClaimButtonClicked();
    EXPECT_TRUE(done.isClaimed);
    EXPECT_EQ(done.claimButton->style.display, Engine::UI::Display::None);
    EXPECT_EQ(done.rewardIcon->tintColor, MissionItem::ClaimedColor);
    EXPECT_EQ(coins.bursts, std::vector<int>{MissionItem::MaxCoinsShown}) << "60 coins: 30 fly";
    done.OnClaimButtonClicked();
    EXPECT_EQ(coins.bursts.size(), 1U) << "a claimed row claims no more";
    EXPECT_TRUE(MarkShown()) << "the mark stays while the tab is open";
    menu->tabManager->SwitchTab(Menu::Tabs::Game);
    EXPECT_FALSE(MarkShown());
}

TEST_F(MenuPanels, AUserShortOfCoinsIsBroughtToTheMissions)
{
    for (const int held : {49, 50}) {
        // The round with 49 coins leaves the Missions tab open. Without this step the round with
        // 50 would find it already active and fail.
        menu->tabManager->SwitchTab(Menu::Tabs::Game);
        ClientData::Coins = held;
        missions->HandleGetDailyMissionsResponse(List({}));
        // Comparing the two conditions checks both directions at the boundary: 49 must switch and
        // 50 must not.
        EXPECT_EQ(menu->tabManager->activeTab == static_cast<int>(Menu::Tabs::Missions), held < 50) << held << " coins";
    }
}

TEST_F(MenuPanels, ABoxWithAnUnknownLookShowsTheFirstAndOneWithoutCardsEndsWhenOpened)
{
    ASSERT_NE(reveal, nullptr);
    reveal->ClaimLootbox(Box("Mystery", 0));
    ASSERT_NE(reveal->CurrentAppearance(), nullptr);
    EXPECT_EQ(reveal->CurrentAppearance()->type, reveal->appearances.front().type);
    EXPECT_EQ(reveal->lootboxImage->sprite, reveal->appearances.front().closedLootbox);
    // The first box had no cards, so a count of 0 proves that the three of this box were not taken
    // over.
    reveal->ClaimLootbox(Box("Rare", 3));
    EXPECT_EQ(reveal->CardsToReveal(), 0U) << "a box while one is shown is dropped";

    Frames(40, 0.02);
    EXPECT_TRUE(reveal->animation->IsPlaying("Lootbox Idle"));
    reveal->OpenLootbox();
    Frames(40, 0.02);
    // The end clip may already be over after these 0.8 s, so a silent animation is accepted as
    // well as the clip itself.
    EXPECT_TRUE(reveal->animation->IsPlaying("Lootbox End") || !reveal->animation->IsPlaying());
    EXPECT_NE(reveal->allClaimedItemsParent->style.display, Engine::UI::Display::None);
    EXPECT_EQ(reveal->lootboxImage->sprite, reveal->appearances.front().openedLootBox);
    EXPECT_TRUE(reveal->RevealedCards().empty());
}

TEST_F(MenuPanels, TheRaysTurnAndTheBackgroundScrollsWhileTheRevealIsUp)
{
    reveal->ClaimLootbox(Box("Rare", 1));
    // The angle is taken after the claim, and the frames add up to 50 x 0.02 = 1 s, so the
    // difference can be held directly against the degrees per second.
    const float before = reveal->lightRaysTransform->rotation;
    Frames(50, 0.02); // one second
    EXPECT_NEAR(reveal->lightRaysTransform->rotation - before, Menu::Lootbox::LootboxPanel::RaysDegreesPerSecond, 0.5f);
    Menu::Lootbox::ImageOffsetMove* move = nullptr;
    // The scrolling component is found by going through the world's objects; if there were
    // several, the last one would be tested.
    for (auto* object : World::Main().Objects())
        if (auto* found = object->GetComponent<Menu::Lootbox::ImageOffsetMove>())
            move = found;
    ASSERT_NE(move, nullptr);
    ASSERT_NE(move->image->material, nullptr);
    EXPECT_FLOAT_EQ(move->image->material->GetFloat("_OffsetX"), move->Offset().x);
    // Without this check the comparison above would also pass for a background that never moved,
    // with zero on both sides.
    EXPECT_NE(move->Offset().x, 0.0f);
}

} // namespace
