#pragma once
// The muted demo match of computer players, played headless on the manual clock with its course
// printed: what the client does where it has no display.

#include <cstdio>
#include <string>

namespace App {

struct DemoMatchOptions {
    std::string Level = "Heavenly Fish";
    int Seats = 4;
    bool Events = false; // JSON lines instead of the readable course
    int TurnCap = 2000;
};

// Gives the process exit status: 0 when the match ended with a winner.
int PlayDemoMatch(const DemoMatchOptions& options, std::FILE* out);

} // namespace App
