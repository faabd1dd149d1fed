// The client's entry point.
//
//   tankdice                 with a display: says what the windowed client can show so far, then
//                            plays the demo match in the terminal; without one: the demo match
//   tankdice --headless      the muted demo match of four computer players, its course printed
//   tankdice --gallery       a window with the user-interface gallery (developer look)
//   tankdice --board         a window with the 3D board gallery of the --level (developer look)
//   tankdice --settings [name=value ...]   prints (and first changes) the user settings
//
// Demo options: --level NAME, --seats 2|3|4, --events (JSON lines instead of the course).

#include "App/DemoMatch.h"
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
    App::DemoMatchOptions Demo;
};

void Usage()
{
    std::fputs("usage: tankdice [--headless | --gallery | --board] [--level NAME] [--seats 2|3|4] [--events]\n", stderr);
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
    Content::Galleries::BoardGalleryOptions options;
    for (const auto& xy : level->Tiles)
        options.tiles.push_back({xy.X, xy.Y});
    options.startingTile = level->StatingTile;
    options.prizeBoxes = level->PrizeBoxes;
    options.landMines = level->LandMines;
    options.cameraOffset = level->CameraOffset;
    options.cameraZoomOffset = level->CameraZoomOffset;
    return options;
}

int RunWindow(const Options& options)
{
    // Initialise.
    std::string error;
    auto platform = Engine::Platform::CreateSdlPlatform(Engine::Platform::WindowOptions{}, error);
    if (!platform) {
        std::fprintf(stderr, "tankdice: no window: %s\n", error.c_str());
        return 1;
    }
    auto& textures = Engine::Render::TextureStore::Shared();
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(textures, atlas, error);
    if (!renderer) {
        std::fprintf(stderr, "tankdice: no renderer: %s\n", error.c_str());
        return 1;
    }
    Engine::UI::UiDocument document;
    std::unique_ptr<Content::Models::ModelLibrary> models;
    std::optional<Content::Galleries::BoardGallery> board;
    Engine::Scene3D::SceneRenderer scene;
    if (options.Board) {
        auto boardOptions = BoardOptions(options.Demo.Level);
        if (!boardOptions)
            return 2;
        boardOptions->screen = platform->DrawableSize();
        models = std::make_unique<Content::Models::ModelLibrary>(textures);
        board.emplace(Content::Galleries::BuildBoardGallery(*models, *boardOptions));
    } else {
        Content::Galleries::BuildUiGallery(document, textures);
    }
    auto textInput = document.TextInputRequested.Subscribe(
        [&platform](bool on) { on ? platform->StartTextInput() : platform->StopTextInput(); });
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
    if (!options.Headless && HasDisplay())
        std::fputs("tankdice: the windowed menus and match presentation are not built yet; "
                   "playing the demo match of computer players here instead (tankdice --gallery shows the "
                   "interface gallery, tankdice --board the 3D board).\n",
                   stderr);
    return App::PlayDemoMatch(options.Demo, stdout);
}
