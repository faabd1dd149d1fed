#pragma once
// Small pieces the board views share: finding their art's parts by name, and effects hung on a
// view.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Material.h"

#include <string>
#include <vector>

namespace Engine::Scene3D {
class Renderer;
} // namespace Engine::Scene3D

namespace Managers {
struct EffectPrefab;
} // namespace Managers

namespace Views {

class TileView;

// The registry's tile at a track index; null for an index off the track (-1 included).
[[nodiscard]] TileView* TrackTile(int index);

// Turns the transform to look along `direction`; a direction shorter than 1e-5 leaves it as it is.
void LookAlong(Engine::Core::Transform& transform, Engine::Core::Vector3 direction);

// The descendants named `prefix` followed by 0, 1, ... (stops at the first missing number).
[[nodiscard]] std::vector<Engine::Core::Ref<Engine::Core::GameObject>> NumberedChildren(const Engine::Core::GameObject& root,
                                                                                       const std::string& prefix);

// Plays a registry effect at `position` and hangs it on `holder`; null inside its cooldown.
Engine::Core::GameObject* AttachedEffect(Managers::EffectPrefab& effect, Engine::Core::Vector3 position,
                                         Engine::Core::GameObject& holder);

// A renderer's own copies of its materials (made on first use), held so that they outlive a later
// change of the renderer's materials.
[[nodiscard]] std::vector<Engine::Render::MaterialPtr> OwnMaterials(Engine::Scene3D::Renderer& renderer);
[[nodiscard]] Engine::Render::MaterialPtr OwnMaterial(Engine::Scene3D::Renderer& renderer);

// Gives every sprite and particle system of an effect the colour `tint`.
void TintEffect(Engine::Core::GameObject& effect, Engine::Core::Color tint);

} // namespace Views
