#pragma once
// The game scene "SampleScene": the camera rig with its orthographic camera and dice walls, the
// light, the match controller, the object registry with its templates, the four seat records, the
// board builder, the music, the turn pointer, the full-screen pass, the development tools and the
// sound players with the game's tag table.
//
// The scene only builds; a match starts when the menu, the start panel or the app calls
// Managers::GameViewManager::Instance->CreateOfflineGame (or the server's match start arrives).

#include "Engine/Core/World.h"
#include "Engine/Platform/Geometry.h"

#include <string>

namespace Match {

inline constexpr const char* GameSceneName = "SampleScene";

struct GameSceneOptions {
    // The screen the camera is fitted for until the renderer reports the real one.
    Engine::Platform::Size screen{540, 960};
    // The frame-rate label in the corner.
    bool showFps = false;
    // The heads-up display (UI::NewUIManager) on its own canvas. Scenes whose tests stand in for
    // the display with a recording target leave it out.
    bool headsUpDisplay = true;
    // The offline start panel over the board: a person sets up and starts the local match.
    bool startPanel = false;
    // The level the start panel offers first (its list's first when empty or unknown).
    std::string startLevel{};
};

// Registers the scene's builder with the world under GameSceneName.
void RegisterGameScene(Engine::Core::World& world, GameSceneOptions options = {});

} // namespace Match
