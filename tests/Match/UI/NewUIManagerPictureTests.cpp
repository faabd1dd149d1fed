// Pictures of the heads-up display over a local match with one person and one computer player,
// saved under test-output/ to be looked at: mid-match (health bars, "1.5x", the timer, the race
// bar), a sticker bubble, the tank choice and the settings panel.
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Link/ClientData.h"
#include "Match/GameSceneFixture.h"
#include "Match/ScreenCanvas.h"
#include "Match/Support/ScenePicture.h"
#include "Match/UI/NewUIManager.h"
#include "Match/UI/NewUIManager/BoardPanels.h"
#include "Match/UI/NewUIManager/InputPanels.h"
#include "Match/UI/NewUIManager/SeatPanels.h"
#include "Support/PixelProbes.h"
#include "Support/ThirdPartyAllocations.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using UI::NewUIManager;

class HeadsUpDisplayPictures : public Testing::GameSceneFixture {
protected:
    // The world and the ClientData record are shared by the whole test process, so both are put
    // back here. Otherwise a later test would start with this match's scene and seat.
    ~HeadsUpDisplayPictures() override
    {
        Engine::Core::World::Main().Reset();
        ClientData::InGameIndex = -1;
        ClientData::InGameId.reset();
    }
    Engine::Platform::Image Draw(Engine::Render::Renderer& renderer, Engine::Text::GlyphAtlas& atlas)
    {
        return Testing::DrawScene(scene, renderer, atlas, ScreenSize);
    }
    void Save(const Engine::Platform::Image& image, const std::string& name)
    {
        const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
        std::filesystem::create_directories(folder);
        // WritePng returns an error text that is empty on success. ASSERT_EQ only leaves Save, so
        // after a failed write the test still goes on to the next picture.
        ASSERT_EQ(Engine::Platform::WritePng(image, folder / name), "");
    }
    Engine::Scene3D::SceneRenderer scene;
};

TEST_F(HeadsUpDisplayPictures, MidMatchStickerTankChoiceAndSettings)
{
    std::string error;
    const auto context = Testing::OpenOffscreen(ScreenSize, error);
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    Engine::Text::GlyphAtlas atlas;
    // The renderer works with the atlas and the context, so both are declared before it and are
    // destroyed after it.
    auto renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    ASSERT_TRUE(renderer) << error;

    // Both random sources get a fixed seed before the scene loads, so that what is drawn from them
    // repeats from run to run.
    Engine::Core::SeededRandomSource random(3);
    Engine::Core::ScopedRandomSource installedRandom(random);
    Engine::Core::CosmeticRandom::Seed(3);
    Engine::Core::World::Main().LoadScene(Match::GameSceneName);
    for (int i = 0; i < 5 && !Managers::GameViewManager::Instance; ++i)
        Frame();
    auto* controller = Managers::GameViewManager::Instance.Get();
    ASSERT_NE(controller, nullptr);
    controller->CreateOfflineGame(Level("Heavenly Fish"), 1, 1);
    auto& hud = *NewUIManager::Instance.Get();
    ASSERT_TRUE(PlayUntil([&] { return ClientData::InGameIndex >= 0 && hud.Chat() && hud.Chat()->ToggleButton->style.display == Engine::UI::Display::Flex; }, 20));
    // The condition is never true, so this plays on to its limit of 6 to let the match settle; the
    // result is ignored on purpose.
    PlayUntil([] { return false; }, 6);
    ASSERT_TRUE(hud.Running());
    const int local = ClientData::InGameIndex;
    // The two seats are 0 and 1, so subtracting from 1 gives the opposite one: local 0 gives 1,
    // local 1 gives 0.
    const int other = 1 - local;
    hud.UpdateGemsMultiplier(local, 1.5f);
    hud.SetTurn(local);
    hud.TimerStart(20);
    Frames(90);
    hud.ShowChat(other, "s_star", 3);
    hud.ShowChat(local, "سلام", 3);
    Frames(20);
    const auto mid = Draw(*renderer, atlas);
    Save(mid, "hud-mid-match.png");
    EXPECT_EQ(hud.Profile(local)->GemMultiplierLabel->text, "1.5x");
    // The timer began at 20 and 110 frames have passed since, so it must have counted down by now.
    EXPECT_EQ(hud.Timer()->CurrentTime() < 20, true);

    hud.SetChatMenActive(true);
    Frames(20);
    Save(Draw(*renderer, atlas), "hud-quick-chat.png");
    // The quick chat is closed and given 20 frames, so that it does not show in the next picture.
    hud.SetChatMenActive(false);
    Frames(20);

    hud.SetTankSelectionPanel(true);
    Frames(2);
    Save(Draw(*renderer, atlas), "hud-tank-choice.png");
    hud.SetTankSelectionPanel(false);

    hud.Settings()->ShowPanel();
    Frames(2);
    Save(Draw(*renderer, atlas), "hud-settings.png");
}

} // namespace
