// The match's own panels as drawn offscreen, saved under test-output/: the start panel, a raised
// hand and an opened card in a local match of one person and one computer player, and the end
// screen with rewards. Each picture is checked where its panel stands.
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Link/ClientData.h"
#include "Match/GameSceneFixture.h"
#include "Match/Managers/CardManager.h"
#include "Match/NewUI/StartMenu.h"
#include "Match/ScreenCanvas.h"
#include "Match/UI/EndMenu.h"
#include "Match/Views/CardView.h"
#include "Support/PixelProbes.h"
#include "Support/ThirdPartyAllocations.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs one scripted match from the start panel to the end screen and takes a picture at each stop.
// SetUp makes the drawing context, then the renderer, then loads the scene. The test body drives
// the menu and the card manager directly, and calls Shoot whenever a panel should be standing.
class MatchPanelsPicture : public Testing::GameSceneFixture {
protected:
    void SetUp() override
    {
        // Declared outside the inner block because the skip message below still needs it after the
        // allocation guard has gone out of scope.
        std::string error;
        {
            // The guard covers the creation of the context alone: it ends with this block, before
            // the renderer and the scene are made.
            Testing::ThirdPartyAllocations driver;
            context = Engine::Render::OffscreenContext::Create(ScreenSize, error);
        }
        // A machine without such a context skips instead of failing. The macro returns from SetUp
        // and the test body is then not run, so nothing there has to check for a missing renderer.
        if (!context)
            GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
        renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
        ASSERT_TRUE(renderer) << error;
        // Seeded before the scene loads, so cosmetic choices made while loading already come from
        // the fixed sequence and the pictures stay comparable between runs.
        Engine::Core::CosmeticRandom::Seed(3);
        Match::RegisterGameScene(Engine::Core::World::Main(), {.screen = ScreenSize, .startPanel = true});
        Engine::Core::World::Main().LoadScene(Match::GameSceneName);
        // The panel may need a few frames before its fields exist. The loop gives up after five,
        // so a panel that does not appear ends in the assert below and not in an endless wait.
        for (int i = 0; i < 5 && (!NewUI::StartMenu::Instance || !NewUI::StartMenu::Instance->PlayersField()); ++i)
            Frame();
        ASSERT_TRUE(NewUI::StartMenu::Instance);
    }

    // Lays out and paints all canvases into one list, renders the 3D scene, then draws the list,
    // so the panels lie over the board. The pixels are read after the frame has ended. A failed
    // write is only an EXPECT, so the caller still gets its image to probe.
    Engine::Platform::Image Shoot(const char* name)
    {
        Engine::Render::DrawList list;
        for (auto* canvas : Match::ScreenCanvas::All()) {
            // The size has to be set before Update, which lays the document out, and Paint then
            // uses that layout.
            canvas->Document().SetScreen(ScreenSize);
            canvas->Document().Update();
            canvas->Document().Paint(list, atlas);
        }
        renderer->BeginFrame(ScreenSize, Engine::Core::Color{0.93f, 0.8f, 0.6f, 1});
        scene.Render(*renderer, ScreenSize);
        renderer->Draw(list);
        renderer->EndFrame();
        auto image = renderer->ReadPixels();
        const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
        std::filesystem::create_directories(folder);
        EXPECT_EQ(Engine::Platform::WritePng(image, folder / name), "");
        return image;
    }

    // The element's rectangle in pixels of the picture.
    static Engine::Platform::Rect Pixels(const Engine::UI::Element& element)
    {
        // Bounds are in panel units and the picture is in pixels. At a scale of 2, a bound at (10,
        // 20) sized 100 by 30 becomes (20, 40) sized 200 by 60. The element must belong to a
        // document.
        const float scale = element.Document()->ScaleFactor();
        const auto r = element.WorldBound();
        return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
    }

    // Members are destroyed in reverse order, so the renderer goes first, while the atlas it was
    // created with and the context still exist. Keep the context above both.
    std::unique_ptr<Engine::Render::OffscreenContext> context;
    Engine::Text::GlyphAtlas atlas;
    std::unique_ptr<Engine::Render::Renderer> renderer;
    Engine::Scene3D::SceneRenderer scene;
    // Declared before its scope guard, so the source outlives its installation. Both exist before
    // SetUp runs, hence before the scene loads.
    Engine::Core::SeededRandomSource random{5};
    Engine::Core::ScopedRandomSource installedRandom{random};
};

TEST_F(MatchPanelsPicture, StartPanelRaisedHandCardDetailAndEndScreen)
{
    auto& menu = *NewUI::StartMenu::Instance.Get();
    const auto panel = Shoot("start-panel.png");
    EXPECT_GT(Testing::InkIn(panel, Pixels(*menu.StartButton())), 20) << "the start button is not drawn";

    // The level is chosen before the press, since the press is what starts the match.
    menu.LevelDropdown()->SetValue("SMALL Comet");
    menu.StartButton()->Clicked.Invoke();
    auto* cards = Managers::CardManager::Instance.Get();
    ASSERT_NE(cards, nullptr);
    // A hand to look at whatever the rules dealt: two cards of the user's own.
    GameCore::Shared::DTO::CardData mine{1, "مین", GameCore::Shared::Models::CardType::Damage, "یک مین در خانه‌ی زیر تانک", 5, 20};
    GameCore::Shared::DTO::CardData shield{7, "سپر", GameCore::Shared::Models::CardType::Utility, "تا نوبت بعد آسیب نمی‌بینی", 8, 25};
    cards->CreateCard(mine, true);
    cards->CreateCard(shield, true);
    // Both new cards have to leave the queue before the hand is raised, or the picture could miss
    // them. The test stops here if the queue does not empty within the limit.
    ASSERT_TRUE(PlayUntil([&] { return cards->QueuedCards() == 0; }, 10));
    Frames(30);
    cards->EnableCards();
    Frames(30);
    ASSERT_FALSE(cards->Cards().empty());
    // Takes whichever card is last in the hand. The same card is probed in this picture and opened
    // for the next one.
    Views::CardView& first = *cards->Cards().back();
    const auto hand = Shoot("card-hand-raised.png");
    EXPECT_GT(Testing::InkIn(hand, Pixels(*first.root)), 20) << "the raised card is not drawn";

    cards->ExpandCard(first);
    Frames(30);
    const auto detail = Shoot("card-detail.png");
    EXPECT_EQ(cards->ExpandedCard(), &first);
    EXPECT_GT(Testing::InkIn(detail, Pixels(*cards->cardDetailUseButton)), 20) << "no Use button";
    // Leaves the detail through its cancel handler and lets 30 frames pass before the end screen
    // is shown.
    cards->ButtonCancel();
    Frames(30);

    auto* end = UI::EndMenu::Instance.Get();
    ASSERT_NE(end, nullptr);
    GameCore::Shared::DTO::GameEndedData ended;
    // Two players, so the checks below expect entry 1 to be displayed and entry 2, which has no
    // player, to be switched off.
    ended.OrderedPlayers = {{0, "پرنده‌ی آبی", "Desert Fox"}, {1, "ربات ۱", "Tank Commander"}};
    end->ShowMenu(ended);
    GameCore::Shared::DTO::GameEndedRewardsData rewards;
    rewards.Coin = 120;
    rewards.Score = 35;
    rewards.LootBoxImage = "Rare";
    end->ShowRewards(rewards);
    Frames(2);
    const auto screen = Shoot("end-screen-rewards.png");
    EXPECT_TRUE(end->Shown());
    EXPECT_EQ(end->coinsText->text, std::string("120") + UI::EndMenu::PlusMarkup);
    EXPECT_NE(end->players[1].entry->style.display, Engine::UI::Display::None);
    EXPECT_EQ(end->players[2].entry->style.display, Engine::UI::Display::None);
    EXPECT_GT(Testing::InkIn(screen, Pixels(*end->coinsText)), 20) << "the coins are not drawn";
}

} // namespace
