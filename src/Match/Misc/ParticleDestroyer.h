#pragma once
// Removes an effect's object once it has played: `after` seconds from being switched on, plus the
// duration of its particle system when asked.

#include "Engine/Core/GameObject.h"

namespace Misc {

class ParticleDestroyer final : public Engine::Core::Component {
public:
    bool useParticleSystemDuration = false;
    float after = 0;

protected:
    void OnEnable() override;
};

} // namespace Misc
