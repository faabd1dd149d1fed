#pragma once
// Plays a match board to its end without a display and without waiting: the manual clock jumps to
// the scheduler's next due timer and the due timers run, so a whole match of computer players plays
// in milliseconds with the same order of events as in real time. The headless match runner, the
// soak test and the benchmark use it.

#include "Engine/Core/Clock.h"

#include <string>

namespace GameCore {

class GameBoard;

struct HeadlessMatchResult {
    bool Ended = false;   // the match found its winner
    bool Capped = false;  // the turn cap ended it (the board is disposed)
    bool Stalled = false; // nothing was left to run before the end: the match would hang
    int Winner = -1;      // seat of the winner, when ended
    std::string WinnerName;
    int Turns = 0;
    int Rounds = 0;
    double GameSeconds = 0; // wall-clock time the match would have taken
};

// Starts the board (StartGame) and runs it until it ends, `turnCap` turns have passed or nothing is
// due any more. The clock must be the installed one.
[[nodiscard]] HeadlessMatchResult PlayToEnd(GameBoard& board, Engine::Core::ManualClock& clock, int turnCap);

} // namespace GameCore
