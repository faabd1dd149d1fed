#pragma once
// The ribbons left behind by things that fly over the board: a seat's drone (its view gives the
// ribbon the seat colour) and a gem on its way into a tank (its view sets the width by the gem's
// scale).

#include "Content/Models/ModelLibrary.h"
#include "Engine/Core/GameObject.h"

namespace Content::Models {

// Hangs a drone's trail on `holder` (the drone's "Trail"): white fading out over 0.6 s.
void AddDroneTrail(Engine::Core::GameObject& holder, ModelLibrary& library);
// Hangs a gem's trail on the gem's root: its green fading out over 0.25 s.
void AddGemTrail(Engine::Core::GameObject& gem, ModelLibrary& library);

} // namespace Content::Models
