/*
 * Runs the real game scene on the manual clock and checks it from the outside, through the static
 * manager instances and the controller they lead to. One test loads the bare scene; the others go
 * through StartMatch and then step frames until the board has reached the state they need. From
 * there they raise a round event, change the camera or send keys, and read the result from the
 * views, the camera or the rules' board. Waiting comes first in each case, because tiles, prizes,
 * tanks and the first turn appear over many frames and not within the start call.
 */
#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene3D/Camera.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/Models/RoundActions.h"
#include "Link/Managers/ClientEventManager.h"
#include "Match/DevelopmentTools.h"
#include "Match/GameSceneFixture.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Managers/MenuSoundManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Misc/BackgroundMusic.h"
#include "Match/Misc/Pointer.h"
#include "Match/Views/Prizes/CrystalRewardView.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Managers::GameViewManager;
using Managers::ObjectManager;

class GameSceneTest : public Testing::GameSceneFixture {};

TEST_F(GameSceneTest, TheSceneHoldsEveryPartTheMatchCallsOn)
{
    // The scene is loaded without a match, so what is found here was built by the scene itself.
    // The two frames let the load take effect and the components start.
    Engine::Core::World::Main().LoadScene(Match::GameSceneName);
    Frames(2);

    auto* controller = GameViewManager::Instance.Get();
    ASSERT_NE(controller, nullptr);
    // A seat's place in the array must equal its Index, because the current turn number is used
    // directly as a subscript into Players.
    for (std::size_t i = 0; i < controller->Players.size(); ++i) {
        ASSERT_TRUE(controller->Players[i]) << i;
        EXPECT_EQ(controller->Players[i]->Index, static_cast<int>(i));
    }
    EXPECT_TRUE(controller->gameBoardView);
    EXPECT_TRUE(controller->turnPointer);
    EXPECT_FALSE(controller->turnPointer->gameObject().ActiveSelf()) << "no turn yet";
    EXPECT_TRUE(ObjectManager::Instance);
    ASSERT_TRUE(Managers::CameraManager::Instance);
    ASSERT_TRUE(Managers::CameraManager::Camera);
    EXPECT_TRUE(Managers::CameraManager::Camera->orthographic);
    EXPECT_EQ(Engine::Scene3D::Camera::Main(), Managers::CameraManager::Camera.Get());
    EXPECT_TRUE(Misc::BackgroundMusic::Instance);
    ASSERT_TRUE(Managers::SoundManager::Instance);
    ASSERT_TRUE(Managers::MenuSoundManager::Instance);
    EXPECT_TRUE(Managers::SoundManager::Instance->Tags().contains("TurnChanged"));
    EXPECT_TRUE(Managers::MenuSoundManager::Instance->Tags().contains("Click"));
}

TEST_F(GameSceneTest, ALocalMatchOfFourComputerPlayersPlaysItselfOnTheBoard)
{
    StartMatch("Heavenly Fish");
    const auto& level = Level("Heavenly Fish");

    // The tiles pop in, then the prizes and the mine one by one.
    ASSERT_TRUE(PlayUntil([] { return ObjectManager::Prizes().Count() == 6 && ObjectManager::Traps().Count() == 1; }, 10));
    // The tiles come in before the prizes and the mine, so once those are complete the tile count
    // must be final as well.
    EXPECT_EQ(ObjectManager::Tiles().Count(), static_cast<int>(level.Tiles.size()));

    // A crystal that comes onto the board shows its gem count over it, on the scene's canvas.
    const auto* reward = GameViewManager::Instance->crystalRewardView.Get();
    ASSERT_NE(reward, nullptr);
    // The spawn is handed straight to the view's listener, so the rules' board never learns of
    // this crystal. It has id 900, lies on tile 3 and carries 7 gems, the number expected as text
    // below.
    GameCore::Shared::Models::RoundActions::SpawnPrizeData spawn;
    spawn.TileIndex = 3;
    spawn.Prize = {900, 3, GameCore::Shared::PrizeType::Crystal, 7};
    GameViewManager::Instance->ListenerEvents()->OnRoundPlayed.Invoke(
        {GameCore::Shared::Models::RoundActions::WriteRoundAction(spawn)});
    Frames(2);
    EXPECT_TRUE(reward->IsShown());
    EXPECT_EQ(reward->Text(), "7");

    // Every seat takes its first turn and brings its tank in; the pointer follows the turn.
    ASSERT_TRUE(PlayUntil([] { return ObjectManager::Pieces().Count() == 4; }, 120));
    auto* controller = GameViewManager::Instance.Get();
    ASSERT_TRUE(PlayUntil(
        [&] {
            // The seat is looked up again on each frame, since the turn can pass on while waiting.
            // Its tank may not exist yet, so that is tested before the pointer's target is
            // compared with it.
            const auto& seat = controller->Players[static_cast<std::size_t>(controller->CurrentPlayerTurn)];
            return seat && seat->Piece && controller->turnPointer->gameObject().ActiveSelf() &&
                   controller->turnPointer->Target() == &seat->Piece->gameObject();
        },
        60));

    // Muted behind the menu: the match player plays no effect at all.
    for (const auto& request : Mixer().Requests())
        EXPECT_TRUE(request.music) << request.clip;
    EXPECT_TRUE(controller->GameBoard());
}

TEST_F(GameSceneTest, TheMatchStartFitsTheCameraToTheBoardAndKeyLFitsItAgain)
{
    // With the dynamic camera on, the camera could move to a tank and the size would no longer
    // rest at the fitted value.
    ClientSettings::SetDynamicCamera(false);
    StartMatch("Heavenly Fish");
    ASSERT_TRUE(PlayUntil([] { return ObjectManager::Tiles().Count() > 0; }, 2));
    auto* manager = Managers::CameraManager::Instance.Get();
    auto& camera = *Managers::CameraManager::Camera;
    // Read after the tiles exist, because the fit is measured on them.
    const float fitted = manager->BaseSize();
    // Every tile lies on the picture once the opening move has played.
    PlayUntil([] { return false; }, 3);
    for (auto* tile : ObjectManager::Tiles()) {
        const auto at = camera.WorldToViewportPoint(tile->transform().GetPosition());
        EXPECT_TRUE(at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1) << "tile " << tile->Index();
    }

    // A size far from the fit makes the two key frames distinguishable. On the press, the usual
    // easing closes 1 - 0.23^(1/60), about 2.4 percent of the gap; on the release the size lands
    // on the fit in that same frame.
    camera.orthographicSize = 42;
    KeyFrame(Engine::Platform::Key::L, true);
    EXPECT_NEAR(camera.orthographicSize, 42 + (fitted - 42) * (1 - std::pow(0.23f, 1.0f / 60)), 1e-3f)
        << "the fit comes on the release";
    KeyFrame(Engine::Platform::Key::L, false);
    EXPECT_NEAR(camera.orthographicSize, fitted, 1e-4f);
    EXPECT_NEAR(manager->BaseSize(), fitted, 1e-4f);
}

TEST_F(GameSceneTest, ReleasingSEndsTheCurrentRoundOfALocalMatch)
{
    StartMatch("Heavenly Fish");
    auto* controller = GameViewManager::Instance.Get();
    // There is no current player until the first turn begins, and the check below reads the pause
    // time through that player.
    ASSERT_TRUE(PlayUntil([&] { return controller->GameBoard()->CurrentPlayer() != nullptr; }, 10));

    // The press and the release need a frame each, as the shortcut acts on the release. The skip
    // then shows in the rules as the current player's pause time.
    KeyFrame(Engine::Platform::Key::S, true);
    KeyFrame(Engine::Platform::Key::S, false);
    const auto& board = *controller->GameBoard();
    EXPECT_FLOAT_EQ(board.CurrentPlayer()->PauseTime, DevelopmentTools::SkipPauseTime);
}

} // namespace
