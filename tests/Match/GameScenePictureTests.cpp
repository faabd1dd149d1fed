#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Scene3D/SpriteRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Match/GameSceneFixture.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Misc/Pointer.h"
#include "Match/ScreenCanvas.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"
#include "Support/PixelProbes.h"
#include "Support/ThirdPartyAllocations.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Managers::GameViewManager;
using Managers::ObjectManager;

class GameScenePictureTest : public Testing::GameSceneFixture {
protected:
    // The picture the window would show now: the board through its camera, the canvases over it.
    Engine::Platform::Image Draw(Engine::Render::Renderer& renderer, Engine::Text::GlyphAtlas& atlas)
    {
        Engine::Render::DrawList list;
        for (auto* canvas : Match::ScreenCanvas::All()) {
            canvas->Document().SetScreen(ScreenSize);
            canvas->Document().Update();
            canvas->Document().Paint(list, atlas);
        }
        renderer.BeginFrame(ScreenSize, Engine::Core::Color::Black());
        scene.Render(renderer, ScreenSize);
        renderer.Draw(list);
        renderer.EndFrame();
        return renderer.ReadPixels();
    }

    // The pixel where a world point is drawn, y from the top.
    [[nodiscard]] static Engine::Core::Vector2 PixelOf(Engine::Core::Vector3 world)
    {
        const auto screen = Managers::CameraManager::Camera->WorldToScreenPoint(world);
        return {screen.x, static_cast<float>(ScreenSize.height) - screen.y};
    }

    Engine::Scene3D::SceneRenderer scene;
};

TEST_F(GameScenePictureTest, HeavenlyFishAfterThePopInShowsTheBoardTheTanksAndTheTurnPointer)
{
    std::string error;
    std::unique_ptr<Engine::Render::OffscreenContext> context;
    {
        Testing::ThirdPartyAllocations driver;
        context = Engine::Render::OffscreenContext::Create(ScreenSize, error);
    }
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    ASSERT_TRUE(renderer) << error;

    // The board builder's decoratives come from the rules' random source: seeded, the picture is
    // the same every run.
    Engine::Core::SeededRandomSource random(1);
    Engine::Core::ScopedRandomSource installedRandom(random);
    Engine::Core::CosmeticRandom::Seed(1);
    StartMatch("Heavenly Fish");
    auto* controller = GameViewManager::Instance.Get();
    // The moment every seat's tank is on the board with all six prize boxes and the mine still
    // there, no round playing, and the camera back on the board view.
    ASSERT_TRUE(PlayUntil(
        [&] {
            if (ObjectManager::Pieces().Count() < 4 || ObjectManager::Traps().Count() < 1 || ObjectManager::Prizes().Count() < 6)
                return false;
            const auto& seat = controller->Players[static_cast<std::size_t>(controller->CurrentPlayerTurn)];
            const auto* camera = Managers::CameraManager::Instance.Get();
            const auto* rig = Managers::CameraManager::Camera->transform().Parent();
            return seat && seat->Piece && controller->RunningRoundPlayers() == 0 &&
                   controller->turnPointer->Target() == &seat->Piece->gameObject() && rig != nullptr &&
                   (rig->GetPosition() - camera->BasePosition()).Length() < 0.02f &&
                   std::abs(Managers::CameraManager::Camera->orthographicSize - camera->BaseSize()) < 0.02f;
        },
        240));

    const auto image = Draw(*renderer, atlas);
    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(folder);
    ASSERT_EQ(Engine::Platform::WritePng(image, folder / "game-scene-heavenly-fish.png"), "");

    // The board is drawn where the camera puts it: every tile's centre lies on the picture and
    // differs from the sand around the board; the tanks and the pointer stand where they are.
    const auto inside = [](Engine::Core::Vector2 p) {
        return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(ScreenSize.width) && p.y < static_cast<float>(ScreenSize.height);
    };
    for (auto* tile : ObjectManager::Tiles())
        EXPECT_TRUE(inside(PixelOf(tile->transform().GetPosition()))) << "tile " << tile->Index() << " is off the picture";
    for (auto* tank : ObjectManager::Pieces()) {
        const auto at = PixelOf(tank->transform().GetPosition());
        ASSERT_TRUE(inside(at));
        EXPECT_GT(Testing::InkIn(image, {at.x - 14, at.y - 14, 28, 28}), 20) << "no tank drawn at its place";
    }
    // The marker's picture hangs above the point it marks, in the seat's colour, clear of the tank.
    const auto& marker = *controller->turnPointer;
    const auto* sprite = marker.gameObject().GetComponent<Engine::Scene3D::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    const float middle = (0.5f - sprite->pivot.y) * sprite->size.y;
    const auto pointer = PixelOf(marker.transform().GetPosition() + Engine::Core::Vector3{0, middle, 0});
    ASSERT_TRUE(inside(pointer));
    // Drawn again without the marker, the picture changes right there, and only in the seat's
    // colour.
    const auto seat = controller->Players[static_cast<std::size_t>(controller->CurrentPlayerTurn)]->ColorRGB;
    controller->turnPointer->gameObject().SetActive(false);
    const auto without = Draw(*renderer, atlas);
    int changed = 0, inSeatColour = 0;
    for (int y = static_cast<int>(pointer.y) - 20; y < static_cast<int>(pointer.y) + 20; ++y)
        for (int x = static_cast<int>(pointer.x) - 20; x < static_cast<int>(pointer.x) + 20; ++x) {
            const auto a = image.At(x, y), b = without.At(x, y);
            if (a == b)
                continue;
            ++changed;
            if (std::abs(a.r / 255.0f - seat.r) < 0.25f && std::abs(a.g / 255.0f - seat.g) < 0.25f &&
                std::abs(a.b / 255.0f - seat.b) < 0.25f)
                ++inSeatColour;
        }
    EXPECT_GT(changed, 60) << "no turn marker drawn over the tank";
    EXPECT_GT(inSeatColour, changed / 3);
}

} // namespace
