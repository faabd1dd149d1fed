#pragma once
// Plays the round actions of one round-played event: the texts in order, each read as the
// generic record to learn its kind, then as its own record, handed to the views, the heads-up
// display, the camera and the popups, followed by its wait. A failing action is logged with its
// text and skipped (no wait); the rest of the round still plays.
//
// Owned by the match controller, which starts one per event; several run side by side and
// interleave at their waits. A player never keeps a registry list across a wait: every lookup
// reads the registry afresh.

#include "Engine/Core/Task.h"
#include "GameCore/Shared/MatchEvents.h"

#include <string>

namespace Managers {

class GameViewManager;

class RoundActionPlayer {
public:
    // Starts playing at once; runs until its first wait.
    RoundActionPlayer(GameViewManager& controller, GameCore::Shared::RoundActionTexts roundActions);
    RoundActionPlayer(const RoundActionPlayer&) = delete;
    RoundActionPlayer& operator=(const RoundActionPlayer&) = delete;
    ~RoundActionPlayer();

    [[nodiscard]] bool Done() const { return task.Done(); }

    // The longest wait one action may hold the round, in seconds; NaN waits count as 0.
    static constexpr float MaximumWaitTime = 60.0f;
    [[nodiscard]] static float ClampWaitTime(float waitTime);

private:
    Engine::Core::Task<void> Play(GameCore::Shared::RoundActionTexts roundActions);

    GameViewManager* controller;
    Engine::Core::Task<void> task;
};

} // namespace Managers
