#pragma once
// Spins its object about its own axes.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

namespace Misc {

class RotateOverTime final : public Engine::Core::Component {
public:
    Engine::Core::Vector3 rotatingSpeed; // degrees per second about x, y, z

protected:
    void Update() override;
};

} // namespace Misc
