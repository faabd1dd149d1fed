#pragma once
// A full-screen pass over the picture of the camera on the same object: its material (shader
// BlackAndWhite) decides what the pass does, and code animates it through the material's
// properties ("_StartTime", "_Duration", "_Radial"; see Engine/Render/Material.h).

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Material.h"

namespace Engine::Scene3D {

class FullScreenPass final : public Engine::Core::Component {
public:
    FullScreenPass() = default;
    explicit FullScreenPass(Engine::Render::MaterialPtr passMaterial) : material(std::move(passMaterial)) {}

    Engine::Render::MaterialPtr material;

    // A black-and-white pass whose colour comes back over `duration` seconds from `startTime`.
    [[nodiscard]] static Engine::Render::MaterialPtr BlackAndWhiteMaterial(float startTime = 0, float duration = 1);
};

} // namespace Engine::Scene3D
