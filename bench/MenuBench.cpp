// The start-up road and the menu on one core, headless, against the local game server in process
// on loopback (the client's own network loop serves both ends).
//
// BM_StartupToFirstMenuFrame: from loading the start-up scene with a stored login token to the
// first frame that draws the menu over its running demo match: the connection and its handshake,
// the loading screen, the menu scene, "e62" and its reply, the game scene and the demo match's
// start. Frames are 1/60 s apart on a manual clock, so the loading screen's own waits (1 s at
// least, then its final fill) pass without being waited for: the figure is the work of the road,
// not its waits. Each iteration is one whole road from a fresh world.
//
// BM_MenuFrame: one frame of the menu with its muted demo match of computer players behind it:
// World::Step (components, tweens, the rules' timers, the round-action player) and the draw
// submission of the scene's cameras and of every screen document (layout and draw lists, no
// graphics context).
//
// The resident memory of the process after each is reported as a counter (MB).

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/World.h"
#include "Engine/Net/NetContext.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Scene3D/Screen.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/MemoryProtectedStorage.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/UI/UiDocument.h"
#include "Link/Brisko/Core/WebSocketClient.h"
#include "Link/Brisko/Handlers/ListenersManager.h"
#include "Link/ClientData.h"
#include "Match/GameScene.h"
#include "Match/Managers/GameViewManager.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuScene.h"
#include "Menu/ScreenInput.h"
#include "Menu/StartupScene.h"
#include "Services/AuthToken.h"
#include "Services/ClientSettings.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Shell/ConnectionSettings.h"
#include "server/CatalogueHandlers.h"
#include "server/GameServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr Engine::Platform::Size Screen{540, 960};

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// One client and the local server, from a fresh world, with a returning user's token stored.
struct Road {
    Engine::Core::ManualClock clock;
    Engine::Core::ScopedClock installedClock{clock};
    Engine::Core::SeededRandomSource random{7};
    Engine::Core::ScopedRandomSource installedRandom{random};
    Engine::Audio::ScopedAudioBackend audio{std::make_unique<Engine::Audio::RecordingAudioBackend>(false)};
    Engine::Storage::MemoryPreferences preferences;
    Engine::Storage::ScopedPreferences installedPreferences{preferences};
    Engine::Storage::MemoryProtectedStorage storage;
    Engine::Storage::ScopedProtectedStorage installedStorage{storage};
    std::unique_ptr<Server::GameServer> server;
    Engine::Core::Subscription pumpStorage;
    Engine::Scene3D::SceneRenderer scene;
    Engine::Text::GlyphAtlas atlas;
    Engine::Render::DrawList list;

    Road()
    {
        Engine::Core::Log::SetMinimumLevel(Engine::Core::LogLevel::Warning);
        Reset();
        Engine::Core::CosmeticRandom::Seed(7);
        Engine::Scene3D::Screen::width = Screen.width;
        Engine::Scene3D::Screen::height = Screen.height;
        ClientSettings::RestoreInitialValues();
        AuthToken::Close();
        ClientData::Clear();
        server = std::make_unique<Server::GameServer>(Engine::Net::NetContext::Main(), Server::ServerOptions{});
        Server::InstallCatalogueHandlers(*server);
        server->Start();
        auto& store = server->GetStore().Catalogue;
        const auto guid = *GameCore::Shared::DTO::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
        Server::Account& account = store.CreateAccount(guid, std::nullopt);
        account.IsTutorialCompleted = true;
        account.IsNew = false;
        preferences.Set(Utilities::PreferenceKeys::Guid, guid.ToString());
        storage.Put("auth_token", store.IssueToken(account));
        pumpStorage = storage.PumpEveryFrame(Engine::Core::World::Main());
        ConnectionSettings::Current() = ConnectionSettings::Local();
        ConnectionSettings::Current().ServerUrl = server->Url();
        auto& world = Engine::Core::World::Main();
        Menu::RegisterStartupScene(world, {.screen = Screen});
        Menu::RegisterMenuScene(world, {.screen = Screen});
        Match::RegisterGameScene(world, {.screen = Screen});
    }
    ~Road()
    {
        Brisko::Core::WebSocketClient::Disconnect();
        Reset();
        server.reset();
        for (int i = 0; i < 20; ++i)
            Engine::Net::NetContext::Main().RunOneFor(std::chrono::milliseconds(2));
        Brisko::Core::WebSocketClient::Clear();
        Brisko::Handlers::ListenersManager::ClearListeners();
        AuthToken::Close();
        ClientData::Clear();
    }

    static void Reset()
    {
        Engine::Core::World::Main().Reset();
        Engine::Core::Scheduler::Main().Reset();
    }
    // One frame as the window runs it: the network, the update, the draw submission.
    void Frame()
    {
        Engine::Net::NetContext::Main().Poll();
        clock.Advance(1.0 / 60.0);
        Engine::Core::World::Main().Step();
        list.Clear();
        for (auto* document : Menu::ScreenDocuments()) {
            document->SetScreen(Screen);
            document->Update();
            document->Paint(list, atlas);
        }
        benchmark::DoNotOptimize(scene.Collect(Screen).MeshCount());
    }
    [[nodiscard]] static bool MenuOverDemo()
    {
        auto* controller = Managers::GameViewManager::Instance.Get();
        return Menu::MenuManager::Instance && controller != nullptr && controller->GameBoard() != nullptr;
    }
    // Frames until the menu draws over its demo match; the count of frames.
    int ToMenu()
    {
        Engine::Core::World::Main().LoadScene(0);
        for (int frame = 1; frame <= 60 * 30; ++frame) {
            // Replies on loopback take a moment of real time to arrive.
            if (!MenuOverDemo())
                Engine::Net::NetContext::Main().RunOneFor(std::chrono::milliseconds(0));
            Frame();
            if (MenuOverDemo())
                return frame;
        }
        throw std::runtime_error("the menu never drew over its demo match");
    }
};

void BM_StartupToFirstMenuFrame(benchmark::State& state)
{
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto road = std::make_unique<Road>();
        state.ResumeTiming();
        frames = road->ToMenu();
        state.PauseTiming();
        road.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["rssMB"] = ResidentMegabytes();
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MenuFrame(benchmark::State& state)
{
    Road road;
    road.ToMenu();
    // Into the demo match: its tanks on the board.
    for (int i = 0; i < 60 * 20; ++i)
        road.Frame();
    for (auto _ : state)
        road.Frame();
    state.counters["objects"] = static_cast<double>(Engine::Core::World::Main().ObjectCount());
    state.counters["rssMB"] = ResidentMegabytes();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace

BENCHMARK_MAIN();
