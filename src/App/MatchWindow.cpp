/*
 * Shows the game scene in a window until a quit is requested. One loop polls input, passes it on
 * and steps the world; drawing hangs on the world's OnDraw, so it happens inside the step. Without
 * the start panel the loop also starts the match itself, as soon as the scene has a controller to
 * start it on. Setup and shutdown mirror each other, because static pointers and scene objects
 * refer to a renderer that this function owns.
 */
#include "App/MatchWindow.h"

#include "App/FastClock.h"
#include "App/Window.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "GameCore/Shared/LevelManager.h"
#include "Match/GameScene.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/PointerInput.h"
#include "Match/ScreenCanvas.h"
#include "Match/Utilities/TransparentScreenshot.h"

#include <cstdio>
#include <memory>
#include <variant>
#include <vector>

namespace App {

namespace {

// Compares the whole name, case included, and gives null when none matches. The caller must not
// free the result.
const GameCore::Shared::Models::Level* FindLevel(const std::string& name)
{
    for (const auto& level : GameCore::Shared::LevelManager::Levels())
        if (level.LevelName == name)
            return &level;
    return nullptr;
}

} // namespace

int RunMatchWindow(const MatchWindowOptions& options)
{
    // Initialise.
    const GameCore::Shared::Models::Level* level = FindLevel(options.Level);
    // Checked before the window opens, so a mistyped name fails with a message and no window
    // flashes up.
    if (level == nullptr) {
        std::fprintf(stderr, "tankdice: no level named \"%s\"\n", options.Level.c_str());
        return 2;
    }
    // Has to be a named local at the top: the clock and the random source stay installed only
    // while it lives, and here it outlives everything below. At speed 4, ten real seconds read as
    // forty.
    const PacedRun pace(options.Seed, options.Speed);

    // Declared before the window so that it is destroyed after the renderer that was created with
    // it.
    Engine::Text::GlyphAtlas atlas;
    auto window = OpenWindow(atlas);
    if (!window)
        return 1;
    Engine::Platform::Platform* platform = window->platform.get();
    Engine::Render::Renderer* renderer = window->renderer.get();
    Utilities::TransparentScreenshot::Backend = renderer;

    auto& world = Engine::Core::World::Main();
    Match::RegisterGameScene(world, {.screen = platform->DrawableSize(), .showFps = options.ShowFps, .startPanel = options.StartPanel,
                                    .startLevel = options.Level});
    world.LoadScene(Match::GameSceneName);

    Engine::Scene3D::SceneRenderer scene;
    Engine::Render::DrawList list;
    auto draw = world.OnDraw.Subscribe([&] {
        // Read once per frame, so the canvases, the frame and the 3D scene agree on one size even
        // while the window is being resized.
        const auto size = platform->DrawableSize();
        list.Clear();
        for (auto* canvas : Match::ScreenCanvas::All()) {
            canvas->Document().SetScreen(size, platform->SafeArea());
            canvas->Document().Update();
            canvas->Document().Paint(list, atlas);
        }
        renderer->BeginFrame(size, Engine::Core::Color{0.93f, 0.8f, 0.6f, 1});
        // The board is rendered before the list, which puts the canvases on top of it.
        scene.Render(*renderer, size);
        renderer->Draw(list);
        renderer->EndFrame();
        platform->Present();
    });

    // The watched match starts once the scene's controller has started, muted like the demo behind
    // the menu; with the start panel the person starts it.
    bool started = options.StartPanel;
    auto& input = Engine::Platform::InputState::Current();
    std::vector<Engine::Platform::InputEvent> events;
    while (!platform->QuitRequested()) {
        // Update: input first (the canvases take the pointer events they hit), then one frame.
        events.clear();
        platform->PollEvents(events);
        input.BeginFrame();
        for (const auto& event : events)
            Match::DeliverInput(event, input);
        world.Step();
        // Tried again after each step until the controller exists; the flag then keeps a second
        // match from starting. With the start panel it is true from the outset and this block
        // never runs.
        if (!started) {
            if (auto* controller = Managers::GameViewManager::Instance.Get()) {
                if (auto* sounds = Managers::SoundManager::Instance.Get(); sounds != nullptr && !options.Play)
                    sounds->SetMute(true);
                // Four seats with Play give one person and three computer players; without it,
                // none and four.
                const int people = options.Play ? 1 : 0;
                controller->CreateOfflineGame(*level, people, options.Seats - people);
                started = true;
            }
        }
        platform->WaitForNextFrame();
    }

    // Shut down: the match and the scene go before the mixer, the renderer and the window.
    if (auto* controller = Managers::GameViewManager::Instance.Get())
        controller->DisposeGame();
    // The window is still open here, since it closes only on return, so scene objects can let go
    // of their graphics while the renderer exists.
    world.Reset();
    Utilities::TransparentScreenshot::Backend = nullptr;
    Engine::Audio::Audio::Shutdown();
    return 0;
}

} // namespace App
