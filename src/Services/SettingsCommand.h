#pragma once
// `tankdice --settings [name=value ...]`: the three user settings from the command line, for a
// desktop that has no settings panel to show yet.
//
//   sfx-volume=V        sound-effect volume, 0 to 1
//   music-volume=V      music volume, 0 to 1
//   dynamic-camera=on   or off
//
// The settings are loaded as the start-up scene loads them (ClientSettings::Load), every change
// is checked before any is made, and then all three are printed, one "name=value" a line, in the
// order above. A bad argument changes nothing and gives status 2.

#include <cstdio>
#include <optional>

// Runs the command when argv[1] is "--settings" and gives the process's exit status; nothing
// when the command line is another one.
[[nodiscard]] std::optional<int> RunSettingsCommand(int argc, char** argv, std::FILE* out, std::FILE* err);
