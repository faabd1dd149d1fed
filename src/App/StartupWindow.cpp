/*
 * Runs the whole client in one window: the start-up, menu and game scenes share one world, and the
 * loop feeds it input and steps it until a quit is requested. Before the first scene loads, the
 * process-wide services are pointed at objects local to this function: device, protected storage,
 * browser and application hooks. Those objects must therefore outlive the scenes, and shutdown
 * empties the world before it clears the hooks and lets the locals go.
 */
#include "App/StartupWindow.h"

#include "App/FastClock.h"
#include "App/Window.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/InputState.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Storage/SecretServiceStorage.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/UI/TextField.h"
#include "Engine/UI/UiDocument.h"
#include "Link/Listeners/Targets/Browser.h"
#include "Match/GameScene.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Utilities/TransparentScreenshot.h"
#include "Menu/MenuScene.h"
#include "Menu/ScreenInput.h"
#include "Menu/StartupScene.h"
#include "Services/WaiterService.h"
#include "Shell/UI/MessageManager.h"

#include <memory>
#include <vector>

namespace App {

int RunStartupWindow(const StartupWindowOptions& options)
{
    // Initialise.
    const PacedRun pace(options.Seed, options.Speed);

    Engine::Text::GlyphAtlas atlas;
    auto window = OpenWindow(atlas);
    if (!window)
        return 1;
    Engine::Platform::Platform* platform = window->platform.get();
    Engine::Render::Renderer* renderer = window->renderer.get();
    Utilities::TransparentScreenshot::Backend = renderer;

    // The device refers to the platform, so it is declared after the window and destroyed before
    // it. The same pattern holds below: each object comes first, then the scoped registration that
    // publishes it, so the registration is withdrawn while its object still exists.
    Engine::Platform::DesktopDevice device(*platform);
    device.SetGraphics(renderer->Description());
    const Engine::Platform::ScopedDevice installedDevice(device);
    Engine::Storage::SecretServiceStorage secrets;
    const Engine::Storage::ScopedProtectedStorage installedSecrets(secrets);
    auto& world = Engine::Core::World::Main();
    // Tied to the world's frames, so the storage moves forward only while the loop below keeps
    // stepping.
    const auto pumpSecrets = secrets.PumpEveryFrame(world);
    Listeners::Targets::XdgBrowser browser;
    const Listeners::Targets::Target<Listeners::Targets::IBrowser>::Registration browserRegistration(browser);
    auto& hooks = UI::MessageManager::AppHooks();
    // Looks the controller up at the time of the call, since none may exist while the start-up
    // scene or the menu is showing; then there is nothing to dispose of.
    hooks.DisposeMatch = [] {
        if (auto* controller = Managers::GameViewManager::Instance.Get())
            controller->DisposeGame();
    };
    // Only asks for the quit: the current frame finishes, the loop condition sees the request, and
    // the full shutdown below still runs.
    hooks.QuitApplication = [platform] { platform->RequestQuit(); };

    // The start-up scene first: build index 0, where every restart begins again.
    const auto screen = platform->DrawableSize();
    Menu::RegisterStartupScene(world, {.screen = screen});
    Menu::RegisterMenuScene(world, {.screen = screen});
    Match::RegisterGameScene(world, {.screen = screen, .showFps = options.ShowFps});
    // Loads by index, so the start-up scene has to stay the first one registered.
    world.LoadScene(0);

    Engine::Scene3D::SceneRenderer scene;
    Engine::Render::DrawList list;
    auto draw = world.OnDraw.Subscribe([&] {
        const auto size = platform->DrawableSize();
        list.Clear();
        // The list is asked for anew each frame because scene changes alter which screens exist.
        // Each document learns its size before it updates and updates before it paints, so a
        // resize shows in the same frame.
        for (auto* document : Menu::ScreenDocuments()) {
            document->SetScreen(size, platform->SafeArea());
            document->Update();
            document->Paint(list, atlas);
        }
        renderer->BeginFrame(size, Engine::Core::Color{0.09f, 0.13f, 0.24f, 1});
        scene.Render(*renderer, size);
        renderer->Draw(list);
        renderer->EndFrame();
        platform->Present();
    });

    auto& input = Engine::Platform::InputState::Current();
    std::vector<Engine::Platform::InputEvent> events;
    bool typing = false;
    while (!platform->QuitRequested()) {
        // Composed text (and a phone's keyboard) only while a text field has the focus.
        bool focused = false;
        // With nothing focused the cast gives null, which counts as not typing. Focus is read
        // before this pass's events, so a click into a field turns text input on in the next pass.
        for (auto* document : Menu::ScreenDocuments())
            focused = focused || dynamic_cast<Engine::UI::TextField*>(document->FocusedElement()) != nullptr;
        // Acts on changes only, so the platform is not told to start or stop on every frame.
        // Moving from one text field straight to another leaves the state true, and a phone's
        // keyboard stays up.
        if (focused != typing) {
            typing = focused;
            typing ? platform->StartTextInput() : platform->StopTextInput();
            input.SetTyping(typing);
        }
        // Update: input first (the screens take what they hit or what their focused field
        // types), then one frame, which draws in OnDraw.
        events.clear();
        platform->PollEvents(events);
        input.BeginFrame();
        for (const auto& event : events)
            Menu::DeliverScreenInput(event, input);
        world.Step();
        platform->WaitForNextFrame();
    }

    // Shut down: the match and the scenes go before the mixer, the renderer and the window.
    if (auto* controller = Managers::GameViewManager::Instance.Get())
        controller->DisposeGame();
    world.Reset();
    // The hooks live on after this function, and the quit hook holds a raw platform pointer, so
    // they are emptied before the window goes. The world is reset first, while its objects can
    // still call them.
    hooks = {};
    WaiterService::SetMenuQuery({});
    Utilities::TransparentScreenshot::Backend = nullptr;
    Engine::Audio::Audio::Shutdown();
    // The locals now go in reverse order: the registrations and the device, then the window, the
    // atlas and last the paced clock.
    return 0;
}

} // namespace App
