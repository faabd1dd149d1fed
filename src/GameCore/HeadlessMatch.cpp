/*
 * Drives a board by alternating two steps, moving the clock to the earliest due time and then
 * running what is due, until the ended event, a disposed board, the turn cap or an empty timer
 * queue stops the loop. The event callback fills in the winner, the loop sets the other flags, and
 * the counters are copied once the board is disposed.
 */
#include "GameCore/HeadlessMatch.h"

#include "Engine/Core/Scheduler.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/DTO/GameEndedData.h"
#include "GameCore/Shared/ServerEventManager.h"

namespace GameCore {

HeadlessMatchResult PlayToEnd(GameBoard& board, Engine::Core::ManualClock& clock, int turnCap)
{
    HeadlessMatchResult result;
    const auto start = clock.UtcNow();
    auto ended = board.EventManager->OnGameEnded.Subscribe(
        [&result](const std::vector<Player*>& ordered, const Shared::DTO::GameEndedData&) {
            result.Ended = true;
            if (!ordered.empty()) {
                result.Winner = ordered.front()->Index;
                result.WinnerName = ordered.front()->Name;
            }
        });

    auto& scheduler = Engine::Core::Scheduler::Main();
    // This loop moves the clock straight to each due time and runs nothing else between passes.
    struct Jumping {
        Engine::Core::Scheduler& scheduler;
        // Read through the reference declared above, so that member must stay first. The
        // destructor puts the value back even when an exception leaves the function.
        bool before = scheduler.ClockJumpsToEachDue();
        ~Jumping() { scheduler.SetClockJumpsToEachDue(before); }
    } jumping{scheduler};
    scheduler.SetClockJumpsToEachDue(true);
    board.StartGame();
    while (!result.Ended && !board.IsDisposed) {
        // Tested before time moves, so a cap of 0 stops right after StartGame unless the match is
        // already over.
        if (board.PassedTurnsCount >= turnCap) {
            result.Capped = true;
            break;
        }
        if (scheduler.PendingTimers() == 0) {
            result.Stalled = !board.HasEnded();
            break;
        }
        clock.AdvanceTo(scheduler.EarliestDue());
        scheduler.RunDueTimers();
    }
    // Drops whatever still waits (the computer players' last answers, a capped match's turn).
    board.Dispose();
    scheduler.FlushDeferred();

    result.Turns = board.PassedTurnsCount;
    result.Rounds = board.PassedRoundsCount;
    result.GameSeconds = Engine::Core::DurationToSeconds(clock.UtcNow() - start);
    return result;
}

} // namespace GameCore
