// Client frame costs of a full four-seat board (the 3D gallery on a built-in level: 28 tiles,
// four tanks, drones, items, effects, two cameras): the frame's update (World::Step with its
// components, tweens and physics), the scene's draw submission (cameras, culling, draw lists) on
// the headless backend, both together, and a whole frame drawn offscreen by OpenGL (Mesa's
// software rasteriser here) and read back.

#include "Content/Galleries/BoardGallery.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/World.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene3D/Renderer.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "GameCore/Shared/LevelManager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Content::Galleries;
using namespace Engine::Scene3D;
using Content::Models::ModelLibrary;

constexpr Engine::Platform::Size Screen{540, 960};

// The board on the manual clock, rebuilt for each benchmark.
struct Board {
    Engine::Core::ManualClock clock;
    Engine::Core::ScopedClock installed{clock};
    Engine::Render::TextureStore textures;
    ModelLibrary library{textures};
    BoardGallery gallery;

    Board()
    {
        Engine::Core::World::Main().Reset();
        Engine::Core::Scheduler::Main().Reset();
        auto options = BoardGalleryOptionsFor(GameCore::Shared::LevelManager::Levels().front());
        options.screen = Screen;
        gallery = BuildBoardGallery(library, options);
        Step();
    }
    ~Board()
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

void Counters(benchmark::State& state, const Engine::Render::SceneFrame& frame)
{
    state.counters["views"] = static_cast<double>(frame.ViewCount());
    state.counters["meshes"] = static_cast<double>(frame.MeshCount());
    state.counters["quads"] = static_cast<double>(frame.QuadCount());
    state.counters["renderers"] = static_cast<double>(Renderer::All().size());
}

void BM_BoardUpdate(benchmark::State& state)
{
    Board board;
    for (auto _ : state)
        board.Step();
    state.counters["objects"] = static_cast<double>(Engine::Core::World::Main().ObjectCount());
}
BENCHMARK(BM_BoardUpdate)->Unit(benchmark::kMicrosecond);

void BM_BoardDrawSubmissionHeadless(benchmark::State& state)
{
    Board board;
    SceneRenderer scene;
    Engine::Render::NullRenderer backend;
    for (auto _ : state)
        scene.Render(backend, Screen);
    Counters(state, scene.Frame());
}
BENCHMARK(BM_BoardDrawSubmissionHeadless)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameHeadless(benchmark::State& state)
{
    Board board;
    SceneRenderer scene;
    Engine::Render::NullRenderer backend;
    for (auto _ : state) {
        board.Step();
        backend.BeginFrame(Screen, Engine::Core::Color::Black());
        scene.Render(backend, Screen);
        backend.EndFrame();
    }
    Counters(state, scene.Frame());
}
BENCHMARK(BM_BoardFrameHeadless)->Unit(benchmark::kMicrosecond);

// Reading the frame back waits for the rasteriser, so the time is the whole frame's.
void BM_BoardFrameOffscreen(benchmark::State& state)
{
    std::string error;
    auto context = Engine::Render::OffscreenContext::Create(Screen, error);
    if (!context) {
        state.SkipWithError(("offscreen drawing unavailable: " + error).c_str());
        return;
    }
    Board board;
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(board.textures, atlas, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    SceneRenderer scene;
    for (auto _ : state) {
        board.Step();
        renderer->BeginFrame(Screen, Engine::Core::Color::Black());
        scene.Render(*renderer, Screen);
        renderer->EndFrame();
        benchmark::DoNotOptimize(renderer->ReadPixels());
    }
    Counters(state, scene.Frame());
    state.SetLabel(renderer->Description());
}
BENCHMARK(BM_BoardFrameOffscreen)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
