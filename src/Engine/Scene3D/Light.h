#pragma once
// Lights: the sun (directional, along the transform's forward, with shadows) and point lights
// (flashes of explosions and muzzles). The first enabled directional light is the frame's sun;
// at most Engine::Render::MaxPointLights point lights are drawn, brightest first.

#include "Engine/Core/GameObject.h"
#include "Engine/Scene3D/Listing.h"

#include <vector>

namespace Engine::Scene3D {

enum class LightType { Directional, Point };

class Light final : public Engine::Core::Component {
public:
    Light() = default;

    LightType type = LightType::Directional;
    Engine::Core::Color color = Engine::Core::Color::White();
    float intensity = 1;
    float range = 5; // point lights: where they fade out
    bool shadows = true;
    float shadowStrength = 0.6f;

    [[nodiscard]] static const std::vector<Light*>& All() { return Listing<Light>::Items(); }

protected:
    void OnEnable() override { listing.Join(); }
    void OnDisable() override { listing.Leave(); }

private:
    Listing<Light> listing{*this};
};

} // namespace Engine::Scene3D
