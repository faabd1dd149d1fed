// The client's entry point.
//
//   tankdice                 with a display: the start-up road in a window (loading screen,
//                            login, the menu over its demo match, online matches) against the
//                            game server of the connection settings; without one (no DISPLAY or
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
// --events (JSON lines instead of the course). Connection options (ConnectionSettings.h):
// --server-url ADDRESS, --lookup-url ADDRESS, --allow-insecure. --help prints every option,
// --version the version.

#include "App/DemoMatch.h"
#include "App/StartupWindow.h"
#include "App/Window.h"
#include "App/MatchWindow.h"
#include "Content/Galleries/BoardGallery.h"
#include "Content/Galleries/UiGallery.h"
#include "Content/Models/ModelLibrary.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Device.h"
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
#include "Shell/ConnectionSettings.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Options {
    bool Help = false;
    bool Version = false;
    bool Headless = false;
    bool Gallery = false;
    bool Board = false;
    bool Watch = false;
    bool Local = false;
    App::DemoMatchOptions Demo;
    App::MatchWindowOptions Window;
};

constexpr const char* UsageText =
    "usage: tankdice [--local | --headless | --gallery | --board | --watch LEVEL] [--level NAME] [--seats 2|3|4]\n"
    "                [--seed N] [--speed X] [--play] [--fps] [--events]\n"
    "                [--server-url ADDRESS] [--lookup-url ADDRESS] [--allow-insecure]\n"
    "       tankdice --settings [name=value ...] | --help | --version\n";

constexpr const char* HelpText =
    "With a display and no mode option: the start-up road in a window (loading, login, the menu\n"
    "over its demo match, online matches) against the game server. Without a display (no DISPLAY\n"
    "or WAYLAND_DISPLAY, or TANKDICE_HEADLESS=1): the muted demo match in the terminal.\n"
    "\n"
    "modes:\n"
    "  --local             a window with the offline start panel: a local match with the mouse\n"
    "  --watch LEVEL       a window where a muted match of computer players plays itself\n"
    "  --headless          the muted demo match of computer players, its course printed\n"
    "  --gallery           a window with the user-interface gallery\n"
    "  --board             a window with the 3D board of the --level\n"
    "  --settings [name=value ...]   change and print the user settings\n"
    "match options:\n"
    "  --level NAME        the level (default Heavenly Fish)\n"
    "  --seats 2|3|4       seats of the match (default 4)\n"
    "  --seed N            repeatable random draws (windows)\n"
    "  --speed X           the whole clock X times faster, 0.1 to 100 (windows)\n"
    "  --play              seat 0 of --watch is yours: swipe to throw the dice\n"
    "  --fps               the frame-rate label (windows)\n"
    "  --events            every match event as one JSON line (terminal)\n"
    "connection options (else TANKDICE_SERVER_URL, TANKDICE_LOOKUP_URL, TANKDICE_ALLOW_INSECURE):\n"
    "  --server-url ADDRESS  the game server's ws or wss address (default ws://127.0.0.1:5001)\n"
    "  --lookup-url ADDRESS  where a replacement address is asked for when it cannot be reached\n"
    "  --allow-insecure      plain ws and http to hosts off this machine\n"
    "  --help              this text\n"
    "  --version           the version\n";

void Usage() { std::fputs(UsageText, stderr); }

bool Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            options.Help = true;
        } else if (arg == "--version") {
            options.Version = true;
        } else if ((arg == "--server-url" || arg == "--lookup-url") && i + 1 < argc) {
            ++i; // read by ConnectionSettings
        } else if (arg.starts_with("--server-url=") || arg.starts_with("--lookup-url=") || arg == "--allow-insecure") {
            // read by ConnectionSettings
        } else if (arg == "--headless") {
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
    if (options.Help) {
        std::fputs(UsageText, stdout);
        std::fputs("\n", stdout);
        std::fputs(HelpText, stdout);
        return 0;
    }
    if (options.Version) {
        std::printf("tankdice %s\n", Engine::Platform::Device::AppVersion());
        return 0;
    }
    ConnectionSettings::Current() =
        ConnectionSettings::Load(std::span<const char* const>(const_cast<const char* const*>(argv) + 1, static_cast<std::size_t>(argc - 1)));
    if (options.Gallery || options.Board)
        return RunWindow(options);
    if (!options.Watch && !options.Local && !options.Headless && HasDisplay()) {
        App::StartupWindowOptions startup;
        startup.Seed = options.Window.Seed;
        startup.Speed = options.Window.Speed;
        startup.ShowFps = options.Window.ShowFps;
        return App::RunStartupWindow(startup);
    }
    if (options.Watch || options.Local) {
        options.Window.Level = options.Demo.Level;
        options.Window.Seats = options.Demo.Seats;
        options.Window.StartPanel = !options.Watch;
        return App::RunMatchWindow(options.Window);
    }
    return App::PlayDemoMatch(options.Demo, stdout);
}
