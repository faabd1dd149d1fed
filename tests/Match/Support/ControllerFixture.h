#pragma once
// A game scene reduced to what the match controller reaches directly: the object registry, the
// four seat records, the board builder, the turn pointer and the controller (started, so its hub
// exists), with recording stand-ins in every target slot and the log captured. On the manual
// clock; ClientData and the match settings start and end at their defaults.

#include "Support/EngineFixture.h"
#include "Match/Support/RecordingTargets.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "GameCore/Shared/GameSettings.h"
#include "Link/ClientData.h"
#include "Link/Managers/ClientEventManager.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Misc/Pointer.h"
#include "Match/Views/GameBoardView.h"

#include <array>
#include <string>
#include <vector>

namespace Testing {

// The lines of the client's log front end on one channel, without their prefix.
inline std::vector<std::string> ClientLines(const Engine::Core::ScopedLogCapture& log,
                                            Engine::Core::LogLevel level = Engine::Core::LogLevel::Info)
{
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries())
        if (entry.Level == level && entry.Text.starts_with("Client | "))
            lines.push_back(entry.Text.substr(9));
    return lines;
}

class ControllerFixture : public EngineFixture {
protected:
    ControllerFixture()
    {
        ResetMatchState();
        using Engine::Core::GameObject;
        registry = &GameObject::Create("Object Manager").AddComponent<Managers::ObjectManager>();
        auto& controllerObject = GameObject::Create("GameViewManager");
        controller = &controllerObject.AddComponent<Managers::GameViewManager>();
        for (int i = 0; i < 4; ++i) {
            auto& seat = GameObject::Create("Player " + std::to_string(i)).AddComponent<Managers::PlayerViewManager>();
            seat.Index = i;
            seat.Id = std::to_string(i);
            seat.ColorRGB = SeatColor(i);
            seats[static_cast<std::size_t>(i)] = &seat;
            controller->Players[static_cast<std::size_t>(i)] = &seat;
        }
        controller->turnPointer = &GameObject::Create("Pointer").AddComponent<Misc::Pointer>();
        controller->gameBoardView = &GameObject::Create("Board").AddComponent<Views::GameBoardView>();
        Frame();
        hub = controller->ListenerEvents();
    }
    ~ControllerFixture() override
    {
        Engine::Core::World::Main().Reset();
        ResetMatchState();
    }

    static Engine::Core::Color SeatColor(int seat) { return {0.1f * static_cast<float>(seat + 1), 0.5f, 1}; }

    [[nodiscard]] std::vector<std::string> ClientLines(Engine::Core::LogLevel level = Engine::Core::LogLevel::Info) const
    {
        return Testing::ClientLines(log, level);
    }
    // The player-action texts put on the hub.
    void RecordActions()
    {
        actionsSubscription = hub->OnPlayerAction.Subscribe([this](const std::string& text) { actions.push_back(text); });
    }

    Engine::Core::ScopedLogCapture log;
    RecordingTargets targets;
    Managers::ObjectManager* registry = nullptr;
    Managers::GameViewManager* controller = nullptr;
    Managers::ClientEventManager* hub = nullptr;
    std::array<Managers::PlayerViewManager*, 4> seats{};
    std::vector<std::string> actions;

private:
    static void ResetMatchState()
    {
        ClientData::Clear();
        GameCore::Shared::GameSettings::SetInstance({});
    }
    Engine::Core::Subscription actionsSubscription;
};

} // namespace Testing
