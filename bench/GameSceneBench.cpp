// One frame of the real game scene "SampleScene" on one core, headless: a local match of four
// computer players on "Heavenly Fish" with every view in play (tiles, scenery, decoratives, prize
// boxes, the mine, four tanks and drones, the turn pointer, effects) and the round-action player
// running as the match goes on. Each iteration is one frame of 1/60 s on the manual clock: the
// update (World::Step with components, tweens, physics, the rules' timers) and the draw submission
// of the scene's cameras (culling and draw lists, no graphics context).
//
// BM_GameSceneFrameWithHand is the same with seat 0 the user's (one person, three computer
// players): the heads-up display runs with the user's footer and the card hand dealt, and every
// canvas (display, hand, popups, end screen, scene labels) is laid out and painted into a draw list
// each frame, as the window does before it draws.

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
#include "Engine/Text/GlyphAtlas.h"
#include "GameCore/Shared/LevelManager.h"
#include "Match/GameScene.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/CardManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/ScreenCanvas.h"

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

    explicit Match4(int people = 0)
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
        Managers::GameViewManager::Instance->CreateOfflineGame(levels.front(), people, 4 - people);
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

void BM_GameSceneFrameWithHand(benchmark::State& state)
{
    Match4 match(1);
    Engine::Text::GlyphAtlas atlas;
    Engine::Render::DrawList list;
    std::size_t elements = 0;
    for (auto _ : state) {
        match.Step();
        const auto& frame = match.scene.Collect(Screen);
        benchmark::DoNotOptimize(frame.MeshCount());
        list.Clear();
        for (auto* canvas : Match::ScreenCanvas::All()) {
            canvas->Document().Update();
            canvas->Document().Paint(list, atlas);
        }
        benchmark::DoNotOptimize(list.quads.data());
    }
    auto count = [&](auto& self, const Engine::UI::Element& e) -> void {
        ++elements;
        for (const auto& child : e.Children())
            self(self, *child);
    };
    for (auto* canvas : Match::ScreenCanvas::All())
        count(count, canvas->Document().Root());
    const auto* hand = Managers::CardManager::Instance.Get();
    state.counters["cards"] = hand != nullptr ? static_cast<double>(hand->Cards().size()) : 0;
    state.counters["uiElements"] = static_cast<double>(elements);
    state.counters["uiQuads"] = static_cast<double>(list.quads.size());
    state.counters["tanks"] = static_cast<double>(Managers::ObjectManager::Pieces().Count());
}
BENCHMARK(BM_GameSceneFrameWithHand)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace

BENCHMARK_MAIN();
