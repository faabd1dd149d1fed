#pragma once
// The client's roads from start-up as the window runs them, in process: the start-up scene, the
// menu scene and the game scene of the app, against the local game server with its catalogue and
// online matches, on the manual clock, from empty preferences and protected storage.
//
// People's taps go through the screens as the window delivers them (Menu::DeliverScreenInput),
// at the element's place on the screen.

#include "Link/Brisko/LinkFixture.h"

#include "Engine/Core/Scheduler.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Device.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/MemoryProtectedStorage.h"
#include "Engine/UI/Element.h"
#include "Engine/UI/UiDocument.h"
#include "GameCore/Shared/GameSettings.h"
#include "Link/ClientData.h"
#include "Link/Listeners/Targets/Menu.h"
#include "Match/GameScene.h"
#include "Match/ScreenCanvas.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuPanelSlots.h"
#include "Menu/RecordingCoinsEffect.h"
#include "Menu/MenuScene.h"
#include "Menu/ScreenInput.h"
#include "Menu/StartupScene.h"
#include "Services/AuthToken.h"
#include "Services/ClientSettings.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Services/WaiterService.h"
#include "Shell/ConnectionSettings.h"
#include "server/CatalogueHandlers.h"
#include "server/OnlineMatchService.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

class RoadFixture : public LinkFixture {
protected:
    RoadFixture() : installedPreferences(preferences), installedStorage(storage), installedDevice(device)
    {
        ClientSettings::RestoreInitialValues();
        AuthToken::Close();
        ClientData::Clear();
        ClientData::Coins = 0;
        ClientData::Level = 0;
        Listeners::Targets::MenuState::GameEntryFee = 0;
        GameCore::Shared::GameSettings::SetInstance({});
        Server::InstallCatalogueHandlers(*server);
        ConnectionSettings::Current() = ConnectionSettings::Local();
        ConnectionSettings::Current().ServerUrl = server->Url();
        auto& world = Engine::Core::World::Main();
        Menu::RegisterStartupScene(world);
        Menu::RegisterMenuScene(world);
        Match::RegisterGameScene(world);
    }
    ~RoadFixture() override
    {
        AuthToken::Close();
        ClientData::Clear();
        WaiterService::SetMenuQuery({});
        ConnectionSettings::Current() = ConnectionSettings::Local();
        GameCore::Shared::GameSettings::SetInstance({});
    }

    void Start() { Engine::Core::World::Main().LoadScene(0); }

    // An account of the server's store past the tutorial, its number linked (so the server offers
    // no phone link over the menu), with `coins` when given; its login token (`authToken`) is
    // stored on this device as a second run finds it.
    Server::Account& ReturningUser(std::optional<int> coins = std::nullopt)
    {
        auto& store = server->GetStore().Catalogue;
        Server::Account& account = store.CreateAccount(Guid, std::nullopt);
        account.IsTutorialCompleted = true;
        account.IsNew = false;
        account.DisplayName = "رهگذر";
        if (coins)
            account.Coins = *coins;
        store.LinkPhone(account, "+989120000002");
        preferences.Set(Utilities::PreferenceKeys::Guid, Guid.ToString());
        authToken = store.IssueToken(account);
        storage.Put("auth_token", authToken);
        return account;
    }

    // Frames with the network between them, a frame's time apart, until `done` holds.
    template <class Done>
    bool FramesUntil(Done&& done, int cap = 600)
    {
        return FramesWithNetworkUntil([this] { Frame(); }, std::forward<Done>(done), cap);
    }
    // The manual clock jumps to the next due timer (at most 0.25 s on) between frames, with the
    // network settled in between: a match of computer players plays in moments.
    template <class Done>
    bool PlayUntil(Done&& done, int cap = 200000)
    {
        auto& scheduler = Engine::Core::Scheduler::Main();
        auto& network = Engine::Net::NetContext::Main();
        auto* matches = dynamic_cast<Server::OnlineMatchService*>(&server->Matches());
        std::uint64_t framesSeen = 0;
        for (int i = 0; i < cap && !done(); ++i) {
            // What the match sent since the last step arrives before time moves on.
            if (matches != nullptr && matches->FramesSent() != framesSeen) {
                framesSeen = matches->FramesSent();
                for (int k = 0; k < 10 && network.RunOneFor(std::chrono::milliseconds(2)) > 0; ++k) {
                }
            }
            while (network.Poll() > 0) {
            }
            const auto next = scheduler.NextDue();
            const auto step = Engine::Core::SecondsToDuration(0.25);
            clock.AdvanceTo(next ? std::min(*next, clock.UtcNow() + step) : clock.UtcNow() + step);
            Engine::Core::World::Main().Step();
        }
        return done();
    }

    [[nodiscard]] static bool SceneLoaded(const char* name) { return Engine::Core::World::Main().FindScene(name) != nullptr; }

    // The element by name in the screens, topmost first; nullptr when none shows one.
    [[nodiscard]] static Engine::UI::Element* Shown(std::string_view name)
    {
        const auto documents = Menu::ScreenDocuments();
        for (auto it = documents.rbegin(); it != documents.rend(); ++it) {
            // Laid out as a frame would draw it.
            (*it)->Update();
            if (auto* element = (*it)->Root().Q(name); element != nullptr && element->Visible())
                return element;
        }
        return nullptr;
    }
    // A person's tap on the element's centre, as the window delivers it.
    void Tap(std::string_view name)
    {
        Engine::UI::Element* element = Shown(name);
        ASSERT_NE(element, nullptr) << std::string(name) << " is not on the screen";
        Tap(*element);
    }
    // The same on an element the test holds (one row of a list, where several share a name);
    // without `frames`, no frame runs between the press and the release or after them, as in a
    // second tap that comes before any answer could.
    void Tap(const Engine::UI::Element& element, bool frames = true)
    {
        if (element.Document() != nullptr)
            element.Document()->Update();
        TapAt(element.Document()->PanelToScreen(element.WorldBound().Center()), frames);
    }
    // A person's tap at a point of the screen.
    void TapAt(Engine::Core::Vector2 at, bool frames = true)
    {
        Engine::Platform::PointerEvent press;
        press.kind = Engine::Platform::PointerEvent::Kind::Down;
        press.position = at;
        press.pressed = true;
        Engine::Platform::PointerEvent release = press;
        release.kind = Engine::Platform::PointerEvent::Kind::Up;
        release.pressed = false;
        Menu::DeliverScreenInput(press);
        if (frames)
            Frame();
        Menu::DeliverScreenInput(release);
        if (frames)
            Frame();
    }

    [[nodiscard]] std::vector<std::string> ServerReceived() const
    {
        std::vector<std::string> names;
        for (Server::Session* session : server->Sessions())
            for (const auto& event : session->Received())
                names.push_back(event.Name);
        return names;
    }
    // How many times the server received the event, and their payloads in order.
    [[nodiscard]] int Count(std::string_view name) const
    {
        const auto names = ServerReceived();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    [[nodiscard]] bool ServerGot(std::string_view name) const { return Count(name) > 0; }
    [[nodiscard]] std::vector<std::string> Sent(std::string_view name) const
    {
        std::vector<std::string> messages;
        for (Server::Session* session : server->Sessions())
            for (const auto& event : session->Received())
                if (event.Name == name)
                    messages.push_back(event.Message);
        return messages;
    }
    [[nodiscard]] const Server::ReceivedEvent* LastReceived(std::string_view name) const
    {
        const Server::ReceivedEvent* found = nullptr;
        for (Server::Session* session : server->Sessions())
            for (const auto& event : session->Received())
                if (event.Name == name)
                    found = &event;
        return found;
    }

    // The device's id, the same at every start of the client within a test.
    const GameCore::Shared::DTO::Guid Guid = *GameCore::Shared::DTO::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    std::string authToken;
    Engine::Storage::MemoryPreferences preferences;
    Engine::Storage::MemoryProtectedStorage storage;
    Engine::Storage::ScopedPreferences installedPreferences;
    Engine::Storage::ScopedProtectedStorage installedStorage;
    Engine::Platform::RecordingDevice device;
    Engine::Platform::ScopedDevice installedDevice;
    Engine::Core::Subscription pumpStorage = storage.PumpEveryFrame(Engine::Core::World::Main());
    RecordingCoinsEffect coins;
    Engine::Core::ScopedLogCapture log;
};

} // namespace Testing
