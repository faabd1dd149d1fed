#pragma once
// Stops an effect emitting (its children too) `after` seconds from being switched on, plus the
// particle duration when asked; particles already emitted play out.

#include "Engine/Core/GameObject.h"

namespace Engine::Scene {
class ParticleSystem;
}

namespace Misc {

class ParticleDisabler final : public Engine::Core::Component {
public:
    Engine::Scene::ParticleSystem* particleSystem = nullptr;
    bool useParticleSystemDuration = false;
    float after = 0;

protected:
    void OnEnable() override;
};

} // namespace Misc
