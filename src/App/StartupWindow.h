#pragma once
// The client as a person plays it: the start-up scene (loading screen and login) connecting to
// the game server of the connection settings, the menu over its demo match, and the online
// matches it starts. What the play command shows with a display.
//
// For repeatable runs (the Xvfb test) a seed fixes the random draws and a speed runs the whole
// clock faster. Closing the window (or the menu's quit) ends the run with status 0.

#include <cstdint>
#include <optional>

namespace App {

struct StartupWindowOptions {
    std::optional<std::uint64_t> Seed;
    double Speed = 1;
    bool ShowFps = false;
};

// Gives the process exit status: 0 when the window was closed, 1 when no window or renderer could
// be had.
int RunStartupWindow(const StartupWindowOptions& options);

} // namespace App
