// The Missions tab and a lootbox mid-reveal as the menu scene draws them, saved under test-output
// for a person to look at.
#include "Engine/Core/Clock.h"
#include "Engine/Json/Json.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "GameCore/Shared/DTO/MissionRecords.h"
#include "GameCore/Shared/DTO/ShopRecords.h"
#include "GameCore/Shared/Models/Cards.h"
#include "Link/ClientData.h"
#include "Match/Support/ScenePicture.h"
#include "Menu/Lootbox/LootboxPanel.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuScene.h"
#include "Menu/MenuTabManager.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

namespace DTO = GameCore::Shared::DTO;
namespace Models = GameCore::Shared::Models;
using Engine::Core::World;

// Drives the menu scene through the states to be photographed. The assertions guard the steps on
// the way; the look itself is left to the eye.
class MissionsPictureTest : public Testing::EngineFixture {
protected:
    static constexpr Engine::Platform::Size ScreenSize{540, 960};
    ~MissionsPictureTest() override
    {
        World::Main().Reset();
        ClientData::Clear();
    }
    Engine::Storage::MemoryPreferences preferences;
    Engine::Storage::ScopedPreferences installedPreferences{preferences};
};

TEST_F(MissionsPictureTest, TheMissionsTabAndALootboxMidReveal)
{
    Testing::Photographer camera(ScreenSize);
    Menu::RegisterMenuScene(World::Main(), {.screen = ScreenSize});
    World::Main().LoadScene(Menu::MenuSceneName);
    Frames(3);
    auto* menu = Menu::MenuManager::Instance.Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->missionsPanel, nullptr);
    ASSERT_NE(menu->lootboxPanel, nullptr);
    // Hidden by hand to keep it out of the pictures, as no connection is made here.
    menu->connectingPanel->style.display = Engine::UI::Display::None;
    // Above the 50 coins below which a mission list switches the tab by itself.
    ClientData::Coins = 120;

    DTO::MissionListDto list;
    // One row for each look: ready to claim, not begun, already claimed, and partly filled at 12
    // of 40.
    list.Missions = std::vector<DTO::MissionDto>{
        {"play-3", "سه بازی آنلاین انجام بده", 3, 3, 60, false},
        {"win-1", "یک بازی آنلاین را ببر", 0, 1, 100, false},
        {"cards-5", "پنج کارت در بازی استفاده کن", 5, 5, 40, true},
        {"gems-40", "چهل الماس جمع کن", 12, 40, 80, false},
    };
    // The extra 30 seconds keep the countdown at 2 hours and 5 minutes while the frames before the
    // picture use up 0.6 s.
    list.ResetTimeUtc.Value = std::chrono::time_point_cast<DTO::UtcTime::Ticks>(
        clock.UtcNow() + std::chrono::hours(2) + std::chrono::minutes(5) + std::chrono::seconds(30));
    menu->missionsPanel->HandleGetDailyMissionsResponse(list);
    // Going by way of the Game tab makes the next line a real opening of Missions, whichever tab
    // was active before.
    menu->tabManager->SwitchTab(Menu::Tabs::Game);
    menu->tabManager->SwitchTab(Menu::Tabs::Missions);
    Frames(30, 0.02);

    camera.Shoot("menu-missions.png");

    DTO::LootBoxDto box{"جعبه کمیاب", "Rare", {}};
    for (const auto id : {Models::CardId::DefensiveShield, Models::CardId::MineDrop, Models::CardId::RangedShot}) {
        Models::LootBoxRewardData::Card reward;
        reward.CardData = Models::Cards::FindCard(id)->GetData();
        box.Items.push_back(Engine::Json::Write(reward));
    }
    auto* reveal = dynamic_cast<Menu::Lootbox::LootboxPanel*>(menu->lootboxPanel);
    ASSERT_NE(reveal, nullptr);
    reveal->ClaimLootbox(box);
    Frames(60, 0.02);
    camera.Shoot("menu-lootbox-closed.png");
    reveal->OpenLootbox();
    Frames(80, 0.02);
    // The first card comes by itself after the opening. The first ClaimCard below therefore brings
    // the second card, the next one the third, and the last one, with no card left, the end.
    ASSERT_EQ(reveal->RevealedCards().size(), 1U);
    reveal->ClaimCard();
    Frames(40, 0.02);
    camera.Shoot("menu-lootbox-reveal.png");
    reveal->ClaimCard();
    Frames(40, 0.02);
    reveal->ClaimCard();
    Frames(60, 0.02);
    camera.Shoot("menu-lootbox-end.png");
}

} // namespace
