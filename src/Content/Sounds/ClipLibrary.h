#pragma once
// The synthesised clips by name, made on first use and kept for the run (ClipSynth.h has the
// names). Preload makes them all at once, for a start-up screen to hide the few milliseconds.

#include "Engine/Audio/AudioBackend.h"

#include <string_view>

namespace Content::Sounds {

using Engine::Audio::ClipPtr;

class ClipLibrary {
public:
    // Null for an unknown name.
    [[nodiscard]] static ClipPtr Get(std::string_view name);
    static void Preload();
};

} // namespace Content::Sounds
