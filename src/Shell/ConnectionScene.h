#pragma once
// The start-up scene "Connection": it creates the services kept across scene loads (the registry
// of kept objects, the settings, the message box, the toasts, the UI event system, the picture
// cache's target, the messaging client, its handler registry and the connection controller), and
// the controller connects to the game server named by ConnectionSettings::Current(). The app
// loads it at start, and the restart (UI::MessageManager::RestartGame) loads it again after
// destroying the kept objects, so every service is made anew.

#include "Engine/Core/World.h"

namespace ConnectionScene {

inline constexpr const char* Name = "Connection";

// Registers the scene's builder with World::Main under Name.
void Register();
void Build(Engine::Core::Scene& scene);

} // namespace ConnectionScene
