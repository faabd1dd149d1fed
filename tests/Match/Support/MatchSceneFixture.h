#pragma once
// The real game scene, loaded and started, with recording stand-ins in the target slots and the
// log captured; ClientData and the match settings start and end at their defaults.

#include "Match/GameSceneFixture.h"
#include "Match/Support/ControllerFixture.h"
#include "Match/Support/PlayUntil.h"

#include <stdexcept>

namespace Testing {

class MatchSceneFixture : public GameSceneFixture {
protected:
    MatchSceneFixture()
    {
        ResetMatchState();
        // The recording targets stand in for the heads-up display.
        Match::RegisterGameScene(Engine::Core::World::Main(), {.screen = ScreenSize, .headsUpDisplay = false});
        Engine::Core::World::Main().LoadScene(Match::GameSceneName);
        for (int i = 0; i < 5 && !Managers::GameViewManager::Instance; ++i)
            Frame();
        // The recorders stand in for the scene's own dice and taps, as for the parts still missing.
        targets.Reregister();
        controller = Managers::GameViewManager::Instance.Get();
        if (controller == nullptr)
            throw std::logic_error("the game scene has no match controller");
        hub = controller->ListenerEvents();
    }
    ~MatchSceneFixture() override
    {
        Engine::Core::World::Main().Reset();
        ResetMatchState();
    }

    // Frames of at most a tenth of a second, ending at due timers (PlayUntil.h).
    template <class Done>
    bool PlayFast(Done&& done, double limitSeconds)
    {
        return Testing::PlayUntil(clock, done, [this](double seconds) { Frame(seconds); }, limitSeconds);
    }
    [[nodiscard]] std::vector<std::string> ClientLines(Engine::Core::LogLevel level = Engine::Core::LogLevel::Info) const
    {
        return Testing::ClientLines(log, level);
    }

    Engine::Core::ScopedLogCapture log;
    RecordingTargets targets;
    Managers::GameViewManager* controller = nullptr;
    Managers::ClientEventManager* hub = nullptr;

private:
    static void ResetMatchState()
    {
        ClientData::Clear();
        GameCore::Shared::GameSettings::SetInstance({});
    }
};

} // namespace Testing
