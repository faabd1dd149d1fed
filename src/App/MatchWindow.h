#pragma once
// The windowed local match: the game scene "SampleScene" in a window, with a match of computer
// players playing itself on the 3D board, muted, as behind the menu. What the play command shows
// with a display, and what `tankdice --watch LEVEL` opens on a chosen level.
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
};

// Gives the process exit status: 0 when the window was closed, 1 when no window or renderer could
// be had, 2 for an unknown level.
int RunMatchWindow(const MatchWindowOptions& options);

} // namespace App
