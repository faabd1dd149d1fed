#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene3D/Camera.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Player.h"
#include "Match/DevelopmentTools.h"
#include "Match/GameSceneFixture.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Managers/MenuSoundManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Misc/BackgroundMusic.h"
#include "Match/Misc/Pointer.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"

#include <gtest/gtest.h>

namespace {

using Managers::GameViewManager;
using Managers::ObjectManager;

class GameSceneTest : public Testing::GameSceneFixture {};

TEST_F(GameSceneTest, TheSceneHoldsEveryPartTheMatchCallsOn)
{
    Engine::Core::World::Main().LoadScene(Match::GameSceneName);
    Frames(2);

    auto* controller = GameViewManager::Instance.Get();
    ASSERT_NE(controller, nullptr);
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

TEST_F(GameSceneTest, ReleasingSEndsTheCurrentRoundOfALocalMatch)
{
    StartMatch("Heavenly Fish");
    auto* controller = GameViewManager::Instance.Get();
    ASSERT_TRUE(PlayUntil([&] { return controller->GameBoard()->CurrentPlayer() != nullptr; }, 10));

    KeyFrame(Engine::Platform::Key::S, true);
    KeyFrame(Engine::Platform::Key::S, false);
    const auto& board = *controller->GameBoard();
    EXPECT_FLOAT_EQ(board.CurrentPlayer()->PauseTime, DevelopmentTools::SkipPauseTime);
}

} // namespace
