// The client's entry point.
//
//   tankdice                 with a display: the window of --local; without one (no DISPLAY or
//                            WAYLAND_DISPLAY, or TANKDICE_HEADLESS=1): the demo match in the
//                            terminal
//   tankdice --local         a window with the offline start panel: pick the level and the seats,
//                            play the local match with the mouse to its end screen (--level NAME:
//                            the level the panel offers first)
//   tankdice --watch LEVEL   a window where a muted local match of computer players plays itself
//                            on the 3D board of the named level
//   tankdice --headless      the muted demo match of four computer players, its course printed
//   tankdice --gallery       a window with the user-interface gallery (developer look)
//   tankdice --board         a window with the 3D board gallery of the --level (developer look)
//   tankdice --settings [name=value ...]   prints (and first changes) the user settings
//
// Match options: --level NAME, --seats 2|3|4; in the window also --seed N (repeatable draws),
// --speed X (the whole clock X times faster), --play (seat 0 is the user's: swipe to throw the
// dice) and --fps (the frame-rate label); in the terminal
// --events (JSON lines instead of the course).

#include "App/DemoMatch.h"
#include "App/Window.h"
#include "App/MatchWindow.h"
#include "Content/Galleries/BoardGallery.h"
#include "Content/Galleries/UiGallery.h"
#include "Content/Models/ModelLibrary.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/FramePacer.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/UI/UiDocument.h"
#include "GameCore/Shared/LevelManager.h"
#include "Services/SettingsCommand.h"
#include "Services/UserPreferences.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Options {
    bool Headless = false;
    bool Gallery = false;
    bool Board = false;
    bool Watch = false;
    bool Local = false;
    App::DemoMatchOptions Demo;
    App::MatchWindowOptions Window;
};

void Usage()
{
    std::fputs("usage: tankdice [--local | --headless | --gallery | --board | --watch LEVEL] [--level NAME] [--seats 2|3|4]\n"
               "                [--seed N] [--speed X] [--play] [--fps] [--events]\n",
               stderr);
}

bool Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--gallery") {
            options.Gallery = true;
        } else if (arg == "--board") {
            options.Board = true;
        } else if (arg == "--local") {
            options.Local = true;
        } else if (arg == "--watch" && i + 1 < argc) {
            options.Watch = true;
            options.Demo.Level = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            const char* text = argv[++i];
            const unsigned long long seed = std::strtoull(text, &end, 10);
            if (end == text || *end != '\0') {
                std::fputs("tankdice: --seed takes a whole number\n", stderr);
                return false;
            }
            options.Window.Seed = seed;
        } else if (arg == "--speed" && i + 1 < argc) {
            char* end = nullptr;
            const char* text = argv[++i];
            const double speed = std::strtod(text, &end);
            if (end == text || *end != '\0' || !(speed >= 0.1 && speed <= 100)) {
                std::fputs("tankdice: --speed takes a number from 0.1 to 100\n", stderr);
                return false;
            }
            options.Window.Speed = speed;
        } else if (arg == "--play") {
            options.Window.Play = true;
        } else if (arg == "--fps") {
            options.Window.ShowFps = true;
        } else if (arg == "--events") {
            options.Demo.Events = true;
        } else if (arg == "--level" && i + 1 < argc) {
            options.Demo.Level = argv[++i];
        } else if (arg == "--seats" && i + 1 < argc) {
            const std::string seats = argv[++i];
            if (seats != "2" && seats != "3" && seats != "4") {
                std::fputs("tankdice: --seats takes 2, 3 or 4\n", stderr);
                return false;
            }
            options.Demo.Seats = std::stoi(seats);
        } else {
            Usage();
            return false;
        }
    }
    return true;
}

bool HasDisplay()
{
    const char* headless = std::getenv("TANKDICE_HEADLESS");
    if (headless != nullptr && std::string_view(headless) == "1")
        return false;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

// The 3D board of a level with tanks, dice and effects, as the match presentation will draw it.
std::optional<Content::Galleries::BoardGalleryOptions> BoardOptions(const std::string& levelName)
{
    const auto* level = GameCore::Shared::LevelManager::FindLevel(levelName);
    if (level == nullptr) {
        std::fprintf(stderr, "tankdice: no level named \"%s\"\n", levelName.c_str());
        return std::nullopt;
    }
    return Content::Galleries::BoardGalleryOptionsFor(*level);
}

int RunWindow(const Options& options)
{
    // Initialise.
    Engine::Text::GlyphAtlas atlas;
    auto window = App::OpenWindow(atlas);
    if (!window)
        return 1;
    Engine::Platform::Platform* platform = window->platform.get();
    Engine::Render::Renderer* renderer = window->renderer.get();
    Engine::UI::UiDocument document;
    std::unique_ptr<Content::Models::ModelLibrary> models;
    std::optional<Content::Galleries::BoardGallery> board;
    Engine::Scene3D::SceneRenderer scene;
    if (options.Board) {
        auto boardOptions = BoardOptions(options.Demo.Level);
        if (!boardOptions)
            return 2;
        boardOptions->screen = platform->DrawableSize();
        models = std::make_unique<Content::Models::ModelLibrary>(Engine::Render::TextureStore::Shared());
        board.emplace(Content::Galleries::BuildBoardGallery(*models, *boardOptions));
    } else {
        Content::Galleries::BuildUiGallery(document, Engine::Render::TextureStore::Shared());
    }
    auto textInput = document.TextInputRequested.Subscribe(
        [platform](bool on) { on ? platform->StartTextInput() : platform->StopTextInput(); });
    auto& world = Engine::Core::World::Main();
    Engine::Render::DrawList list;
    auto draw = world.OnDraw.Subscribe([&] {
        document.Update();
        list.Clear();
        document.Paint(list, atlas);
        renderer->BeginFrame(platform->DrawableSize(), Engine::Core::Color{0.95f, 0.96f, 0.98f, 1});
        if (board)
            scene.Render(*renderer, platform->DrawableSize());
        renderer->Draw(list);
        renderer->EndFrame();
        platform->Present();
    });

    std::vector<Engine::Platform::InputEvent> events;
    while (!platform->QuitRequested()) {
        // Update: input first, then one frame of the engine, which draws in OnDraw.
        events.clear();
        platform->PollEvents(events);
        document.SetScreen(platform->DrawableSize(), platform->SafeArea());
        for (const auto& event : events)
            document.HandleEvent(event);
        world.Step();
        platform->WaitForNextFrame();
    }

    // Shut down: the engine's objects go before the window and its context.
    world.Reset();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The user's preferences file, before anything reads a preference, for the whole run.
    const UserPreferences preferences;
    if (const auto status = RunSettingsCommand(argc, argv, stdout, stderr))
        return *status;
    Options options;
    if (!Parse(argc, argv, options))
        return 2;
    if (options.Gallery || options.Board)
        return RunWindow(options);
    if (options.Watch || options.Local || (!options.Headless && HasDisplay())) {
        options.Window.Level = options.Demo.Level;
        options.Window.Seats = options.Demo.Seats;
        options.Window.StartPanel = !options.Watch;
        return App::RunMatchWindow(options.Window);
    }
    return App::PlayDemoMatch(options.Demo, stdout);
}
