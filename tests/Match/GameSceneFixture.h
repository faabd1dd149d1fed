#pragma once
// The real game scene "SampleScene" on the manual clock, with a local match of four computer
// players on a level: what the play command shows, stepped frame by frame.

#include "Engine/Core/World.h"
#include "GameCore/GameBoard.h"
#include "GameCore/ServerInitializer.h"
#include "GameCore/Shared/DTO/GameData.h"
#include "GameCore/Shared/ServerEventManager.h"
#include "Engine/Scene3D/Screen.h"
#include "GameCore/Shared/LevelManager.h"
#include "Match/GameScene.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/ShellFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Testing {

class GameSceneFixture : public ShellFixture {
protected:
    static constexpr Engine::Platform::Size ScreenSize{540, 960};

    GameSceneFixture()
    {
        Engine::Scene3D::Screen::width = ScreenSize.width;
        Engine::Scene3D::Screen::height = ScreenSize.height;
        Match::RegisterGameScene(Engine::Core::World::Main(), {.screen = ScreenSize});
    }

    [[nodiscard]] static const GameCore::Shared::Models::Level& Level(const std::string& name)
    {
        for (const auto& level : GameCore::Shared::LevelManager::Levels())
            if (level.LevelName == name)
                return level;
        throw std::invalid_argument("no level " + name);
    }

    // The match start a local board announces for a level, as the server would send it.
    [[nodiscard]] static GameCore::Shared::DTO::GameData MatchStart(const GameCore::Shared::Models::Level& level)
    {
        const auto board = ServerInitializer::InitializeServer(level, 0, 2, "tester");
        GameCore::Shared::DTO::GameData start;
        auto heard = board->EventManager->OnServerInitialize.Subscribe(
            [&](const GameCore::Shared::DTO::GameData& data) { start = data; });
        board->StartGame();
        board->Dispose();
        return start;
    }
    // Loads the scene and starts the muted match once its controller has started.
    void StartMatch(const std::string& levelName, int bots = 4)
    {
        Engine::Core::World::Main().LoadScene(Match::GameSceneName);
        for (int i = 0; i < 5 && !Managers::GameViewManager::Instance; ++i)
            Frame();
        ASSERT_TRUE(Managers::GameViewManager::Instance) << "the scene's controller did not start";
        if (auto* sounds = Managers::SoundManager::Instance.Get())
            sounds->SetMute(true);
        Managers::GameViewManager::Instance->CreateOfflineGame(Level(levelName), 0, bots);
    }

    // Frames of 1/60 s until `done` holds or `seconds` of match time have passed.
    template <class Done>
    bool PlayUntil(Done&& done, double seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
};

} // namespace Testing
