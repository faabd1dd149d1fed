#pragma once
// Plays the round actions of one round-played event: the texts in order, each read as the
// generic record to learn its kind, then as its own record, handed to the views, the heads-up
// display, the camera and the popups, followed by its wait (wall-clock seconds). A failing action
// is logged with its text and skipped without its wait; the rest of the round still plays.
//
// Owned by the match controller, which starts one per event; several run side by side and
// interleave at their waits. Destroying the player (with its controller) drops it at its wait.
//
// Points of attention:
// - Nothing read from the registry is kept across a wait: every reaction looks its views up
//   afresh, and the round's starting tile and a destroyed tank's seat are held as handles.
// - A `WaitTime` that is not a number waits nothing; one above MaximumWaitTime waits that long.
// - The view operations that run on as tasks (a shot, a mine going off) belong to their view.

#include "Engine/Core/Object.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/MatchEvents.h"

#include <functional>
#include <string>

namespace Views {
class TileView;
}

namespace Managers {

class GameViewManager;

class RoundActionPlayer {
public:
    // Starts playing at once and runs until its first wait. A failure before the first action
    // (the camera's first focus) is thrown from here.
    RoundActionPlayer(GameViewManager& controller, GameCore::Shared::RoundActionTexts roundActions);
    RoundActionPlayer(const RoundActionPlayer&) = delete;
    RoundActionPlayer& operator=(const RoundActionPlayer&) = delete;
    ~RoundActionPlayer();

    // The list has played and the steps it put off (the items flying to a claiming tank, a
    // card's effect) have run.
    [[nodiscard]] bool Done() const { return task.Done() && delayedSteps == 0; }

    // The longest one action may hold the round, in seconds.
    static constexpr float MaximumWaitTime = 30.0f;
    // 0 for NaN and anything not above 0; at most MaximumWaitTime.
    [[nodiscard]] static float ClampWaitTime(float waitTime);

    // The error line of a failed action.
    [[nodiscard]] static std::string ErrorText(const std::string& actionJson, const std::exception& error);

private:
    Engine::Core::Task<void> Play();
    void BeginRound();
    // Reads `text` as the record of `kind` (0 to 30, not 3) and reacts to it.
    void ReadAndReact(int kind, const std::string& text);
    template <class Record>
    void React(const Record& record);
    void UpdateProgressBar() const;
    // A step that runs `seconds` from now on the controller without holding up the list.
    void Later(float seconds, const char* what, std::function<void()> action);
    // Tells the controller once the list has played and every step it put off has run.
    void ReportIfShown();

    GameViewManager* controller;
    const GameCore::Shared::RoundActionTexts texts;
    int delayedSteps = 0;
    bool finished = false;
    bool reported = false;
    // The tile under the turn's tank when the round began.
    Engine::Core::Ref<Views::TileView> startingTile;
    Engine::Core::Task<void> task;
};

} // namespace Managers
