#pragma once
// The windowed local match: the game scene "SampleScene" in a window. With the start panel (what
// the play command shows with a display, and `tankdice --local`) a person picks the level and the
// seats, plays the match with the mouse and leaves it from the end screen for a new start panel.
// Without it (`tankdice --watch LEVEL`) a match of computer players plays itself on the 3D board,
// muted, as behind the menu (or, with Play, a match whose seat 0 the user plays).
//
// For repeatable runs (the Xvfb test) a seed fixes the rules' and the views' random draws, and a
// speed runs the whole clock (wall time and frame time alike) faster. Closing the window ends the
// run with status 0.

#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct MatchWindowOptions {
    std::string Level = "Heavenly Fish";
    int Seats = 4;
    std::optional<std::uint64_t> Seed;
    double Speed = 1;
    bool ShowFps = false;
    // The offline start panel instead of the muted match of computer players.
    bool StartPanel = false;
    // Seat 0 is the user's (a swipe over the roll panel throws its dice, a tap plays them), the
    // others computer players; the match is not muted then.
    bool Play = false;
};

// Gives the process exit status: 0 when the window was closed, 1 when no window or renderer could
// be had, 2 for an unknown level.
int RunMatchWindow(const MatchWindowOptions& options);

} // namespace App
