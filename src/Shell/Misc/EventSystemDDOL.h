#pragma once
// Keeps the one UI event system alive across scene loads: placed on the scene's event system
// object, the first one records that object with the kept objects; one that a later scene brings
// while it lives destroys its own object at once, so input is never routed twice.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Object.h"

namespace Misc {

class EventSystemDDOL final : public Engine::Core::Component {
public:
    static inline Engine::Core::LiveInstance<EventSystemDDOL> Instance;

protected:
    void Awake() override;
};

} // namespace Misc
