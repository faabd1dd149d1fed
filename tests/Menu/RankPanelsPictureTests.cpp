// The level-up dialog with one item of each kind, and the Leaderboard tab with a page of rows,
// as the menu scene draws them, saved under test-output for a person to look at.
#include "Engine/Json/Json.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/UI/Element.h"
#include "GameCore/Shared/DTO/LeaderboardRecords.h"
#include "GameCore/Shared/Models/Cards.h"
#include "Link/ClientData.h"
#include "Match/Support/ScenePicture.h"
#include "Match/Views/CardView.h"
#include "Menu/Leaderboard/LeaderboardPanel.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuScene.h"
#include "Menu/MenuTabManager.h"
#include "Shell/ResourceManager.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace DTO = GameCore::Shared::DTO;
using Engine::Core::World;

// Holds what the picture test shares with the scene: one portrait size for layout and drawing, and
// preferences kept in memory.
class RankPanelsPictureTest : public Testing::EngineFixture {
protected:
    static constexpr Engine::Platform::Size ScreenSize{540, 960};
    ~RankPanelsPictureTest() override
    {
        World::Main().Reset();
        ClientData::Clear();
        // The picture source is a static hook that the test sets, so it is emptied here or later
        // tests would find it still in place.
        Views::CardView::Pictures = {};
    }
    Engine::Storage::MemoryPreferences preferences;
    Engine::Storage::ScopedPreferences installedPreferences{preferences};
};

// Compares every fourth pixel in both directions, which gives 135 x 240 = 32400 samples at 540 x
// 960. The 4000 asked for below are thus about an eighth of the samples. Both images must have the
// same size, as only the first one's bounds are used.
int ChangedPixels(const Engine::Platform::Image& a, const Engine::Platform::Image& b)
{
    int changed = 0;
    for (int y = 0; y < a.Height(); y += 4)
        for (int x = 0; x < a.Width(); x += 4)
            changed += a.At(x, y) != b.At(x, y) ? 1 : 0;
    return changed;
}

TEST_F(RankPanelsPictureTest, TheLevelUpDialogAndALeaderboardShowTheirPersianTexts)
{
    std::string error;
    // The drawing context has to exist before the renderer is created. A machine without offscreen
    // drawing skips the test and does not fail it.
    auto context = Testing::OpenOffscreen(ScreenSize, error);
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    // The renderer and every DrawScene call are given this same atlas. It is declared before the
    // renderer and so outlives it.
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    ASSERT_TRUE(renderer) << error;
    // As the game scene behind the menu sets it.
    Views::CardView::Pictures = [](const std::string& path) { return ResourceManager::GetSprite(path); };

    Menu::RegisterMenuScene(World::Main(), {.screen = ScreenSize});
    World::Main().LoadScene(Menu::MenuSceneName);
    Frames(3);
    auto* menu = Menu::MenuManager::Instance.Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->levelUpPanel, nullptr);
    menu->connectingPanel->style.display = Engine::UI::Display::None;
    ClientData::DisplayName = "علی رضایی";

    Engine::Scene3D::SceneRenderer scene;
    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(folder);
    // The menu without a dialog is the base for both comparisons, that of the dialog and that of
    // the leaderboard.
    const auto before = Testing::DrawScene(scene, *renderer, atlas, ScreenSize);

    const auto& shield = *GameCore::Shared::Models::Cards::FindCard(GameCore::Shared::Models::CardId::DefensiveShield);
    // The last field means something else for each kind: the card as JSON, the look of the box,
    // the path of a picture, and nothing for coins.
    menu->levelUpPanel->ShowPanel(10, {{shield.Name, DTO::UnlockableItemType::Card, Engine::Json::Write(shield.GetData())},
                                       {"جعبه کمیاب", DTO::UnlockableItemType::LootBox, "Rare"},
                                       {"چالش دوستان", DTO::UnlockableItemType::Feature, "Features/Challenge"},
                                       {"200 سکه", DTO::UnlockableItemType::Coin, ""}});
    Frames(3);
    const auto levelUp = Testing::DrawScene(scene, *renderer, atlas, ScreenSize);
    // WritePng returns the text of its error, so an empty string means the file was written.
    ASSERT_EQ(Engine::Platform::WritePng(levelUp, folder / "menu-level-up.png"), "");
    EXPECT_GT(ChangedPixels(levelUp, before), 4000) << "the dialog covers most of the screen";
    menu->levelUpPanel->ShowPanel(11, {});
    Frames(2);
    const auto plain = Testing::DrawScene(scene, *renderer, atlas, ScreenSize);
    ASSERT_EQ(Engine::Platform::WritePng(plain, folder / "menu-level-up-no-items.png"), "");
    // The dialog is taken away so that it does not cover the leaderboard in the pictures that
    // follow.
    dynamic_cast<Menu::IDialog*>(menu->levelUpPanel)->HidePanel();

    menu->tabManager->SwitchTab(Menu::Tabs::Leaderboard);
    Frames(20, 0.02);
    auto* panel = dynamic_cast<Menu::Leaderboard::LeaderboardPanel*>(menu->leaderboardPanel);
    ASSERT_NE(panel, nullptr);
    // One board brings its own colour and the other none, so the two pictures show a given colour
    // and the default.
    DTO::LeaderboardDto weekly{"weekly", "برترین‌های هفته", "امتیاز بازی‌های آنلاین این هفته", "", {}, DTO::LeaderboardColorDto{255, 196, 0}};
    DTO::LeaderboardDto coins{"coins", "ثروتمندترین‌ها", "بیشترین سکه", "", {}, std::nullopt};
    DTO::GetActiveLeaderboardsResponseDto boards;
    boards.Leaderboards = std::vector{weekly, coins};
    DTO::LeaderboardResponseDto page;
    page.Leaderboard = weekly;
    page.PageSize = 20;
    const char* names[] = {"سارا", "امیرعلی", "نگار", "کوروش", "مهسا", "بردیا", "پارسا", "یاسمن", "آرش", "ترانه"};
    // Ten names are used twice. The scores fall by 37 a row, from 1240 at rank 1 to 537 at rank
    // 20.
    for (int i = 0; i < 20; ++i)
        page.Entries.push_back({std::to_string(1001 + i), names[i % 10], 1240 - 37 * i, i + 1});
    // Rank 27 lies outside the page of 20, so the user appears in the own row only, with a score
    // below those listed.
    page.CurrentUserEntry = DTO::LeaderboardEntryDto{"1030", "علی رضایی", 55, 27};
    boards.LeaderboardData = page;
    panel->OnGetActiveLeaderboards(boards);
    Frames(3);
    const auto board = Testing::DrawScene(scene, *renderer, atlas, ScreenSize);
    ASSERT_EQ(Engine::Platform::WritePng(board, folder / "menu-leaderboard.png"), "");
    EXPECT_GT(ChangedPixels(board, before), 4000);

    // This page has no entry for the current user, which gives the picture with an unranked own
    // row.
    DTO::LeaderboardResponseDto rich;
    rich.Leaderboard = coins;
    for (int i = 0; i < 3; ++i)
        rich.Entries.push_back({std::to_string(1001 + i), names[i], 3100 - 500 * i, i + 1});
    panel->LoadLeaderboard(rich);
    Frames(3);
    const auto other = Testing::DrawScene(scene, *renderer, atlas, ScreenSize);
    ASSERT_EQ(Engine::Platform::WritePng(other, folder / "menu-leaderboard-unranked.png"), "");
}

} // namespace
