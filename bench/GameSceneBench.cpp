// One frame of the real game scene "SampleScene" on one core, headless: a local match of four
// computer players on "Heavenly Fish" with every view in play (tiles, scenery, decoratives, prize
// boxes, the mine, four tanks and drones, the turn pointer, effects) and the round-action player
// running as the match goes on. Each iteration is one frame of 1/60 s on the manual clock: the
// update (World::Step with components, tweens, physics, the rules' timers) and the draw submission
// of the scene's cameras (culling and draw lists, no graphics context).

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/World.h"
#include "Engine/Scene3D/Renderer.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Scene3D/Screen.h"
#include "GameCore/Shared/LevelManager.h"
#include "Match/GameScene.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/SoundManager.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr Engine::Platform::Size Screen{540, 960};

struct Match4 {
    Engine::Core::ManualClock clock;
    Engine::Core::ScopedClock installedClock{clock};
    Engine::Core::SeededRandomSource random{7};
    Engine::Core::ScopedRandomSource installedRandom{random};
    Engine::Audio::ScopedAudioBackend audio{std::make_unique<Engine::Audio::RecordingAudioBackend>(false)};
    Engine::Scene3D::SceneRenderer scene;

    Match4()
    {
        // The match's information lines would swamp the figures.
        Engine::Core::Log::SetMinimumLevel(Engine::Core::LogLevel::Warning);
        Reset();
        Engine::Core::CosmeticRandom::Seed(7);
        Engine::Scene3D::Screen::width = Screen.width;
        Engine::Scene3D::Screen::height = Screen.height;
        auto& world = Engine::Core::World::Main();
        Match::RegisterGameScene(world, {.screen = Screen});
        world.LoadScene(Match::GameSceneName);
        for (int i = 0; i < 5 && !Managers::GameViewManager::Instance; ++i)
            Step();
        if (!Managers::GameViewManager::Instance)
            throw std::runtime_error("the game scene's controller did not start");
        Managers::SoundManager::Instance->SetMute(true);
        const auto& levels = GameCore::Shared::LevelManager::Levels();
        Managers::GameViewManager::Instance->CreateOfflineGame(levels.front(), 0, 4);
        // Into the match: every seat's tank on the board.
        for (int frame = 0; frame < 60 * 180 && Managers::ObjectManager::Pieces().Count() < 4; ++frame)
            Step();
    }
    ~Match4() { Reset(); }

    static void Reset()
    {
        Engine::Core::World::Main().Reset();
        Engine::Core::Scheduler::Main().Reset();
    }
    void Step()
    {
        clock.Advance(1.0 / 60.0);
        Engine::Core::World::Main().Step();
    }
};

void BM_GameSceneFrame(benchmark::State& state)
{
    Match4 match;
    int playing = 0;
    for (auto _ : state) {
        match.Step();
        const auto& frame = match.scene.Collect(Screen);
        benchmark::DoNotOptimize(frame.MeshCount());
        playing += Managers::GameViewManager::Instance->RunningRoundPlayers() > 0 ? 1 : 0;
    }
    const auto& frame = match.scene.Frame();
    state.counters["objects"] = static_cast<double>(Engine::Core::World::Main().ObjectCount());
    state.counters["renderers"] = static_cast<double>(Engine::Scene3D::Renderer::All().size());
    state.counters["meshes"] = static_cast<double>(frame.MeshCount());
    state.counters["tanks"] = static_cast<double>(Managers::ObjectManager::Pieces().Count());
    // The share of the measured frames in which a round's actions were being played.
    state.counters["playingShare"] = static_cast<double>(playing) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace

BENCHMARK_MAIN();
