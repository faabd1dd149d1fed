#pragma once
// A decorative airplane crossing the scene: it starts at a random one of its start points, flies
// along its own right axis at a random speed with its propeller turning once a second, at a random
// uniform scale, and removes itself after its lifetime.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

#include <vector>

namespace Misc {

class PassingAirplane1 final : public Engine::Core::Component {
public:
    struct AirplaneStartingMode {
        Engine::Core::Vector3 position;
        Engine::Core::Vector3 rotation; // Euler angles, degrees
    };

    std::vector<AirplaneStartingMode> startPoints;
    float minSpeed = 2;
    float maxSpeed = 4;
    float lifeTime = 30;
    Engine::Core::Transform* propeller = nullptr;
    float minScale = 1;
    float maxScale = 1;

    [[nodiscard]] float Speed() const { return _speed; }

protected:
    void Start() override;
    void Update() override;

private:
    float _speed = 0;
};

} // namespace Misc
