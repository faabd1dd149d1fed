#pragma once
// The game scene's own panels over the board, on one canvas above the heads-up display: the
// card hand with its detail view and pile, the five match popups, the end screen and, when asked
// for, the offline start panel.

#include "Engine/Platform/Geometry.h"

#include <string>

namespace Match {

struct MatchPanelsOptions {
    Engine::Platform::Size screen{540, 960};
    // The offline start panel shows over the board until a match is started from it.
    bool startPanel = false;
    // The level the start panel offers first (its list's first when empty or unknown).
    std::string startLevel{};
};

// Sorted over the heads-up display: the card detail and the end screen cover it.
inline constexpr int MatchPanelsSortOrder = 40;

// Adds the canvas and the panels' components to the scene being built.
void AddMatchPanels(const MatchPanelsOptions& options);

} // namespace Match
