#pragma once
// The start-up scene "Connection" as the app shows it: the shell's services and connection
// (ConnectionScene), then, on a screen canvas of their own, the loading screen and the login
// screen over it.

#include "Engine/Core/World.h"
#include "Engine/Platform/Geometry.h"

namespace Menu {

struct StartupSceneOptions {
    // The screen the canvas is laid out for until the renderer reports the real one.
    Engine::Platform::Size screen{540, 960};
};

// Registers the scene's builder with the world under ConnectionScene::Name, in place of the
// shell's own (which has no screens).
void RegisterStartupScene(Engine::Core::World& world, StartupSceneOptions options = {});

} // namespace Menu
