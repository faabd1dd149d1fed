#pragma once
// Holds its object's world rotation after every frame's updates (a label over a turning tank).

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

namespace Misc {

class LockRotation final : public Engine::Core::Component {
public:
    Engine::Core::Vector3 eulerAngles; // degrees

protected:
    void LateUpdate() override;
};

} // namespace Misc
