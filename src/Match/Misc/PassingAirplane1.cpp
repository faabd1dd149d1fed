/*
 * Start makes the random choices once, sets pose, speed and scale and schedules the removal;
 * Update then only advances the flight by frame time.
 */
#include "Match/Misc/PassingAirplane1.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"

namespace Misc {

using Engine::Core::CosmeticRandom;

void PassingAirplane1::Start()
{
    // With no start points the airplane keeps the pose it has in the scene.
    if (!startPoints.empty()) {
        const auto& start = Utilities::Extensions::Random(startPoints);
        transform().SetPosition(start.position);
        transform().SetEulerAngles(start.rotation);
    }
    Engine::Core::GameObject* self = &gameObject();
    Utilities::Extensions::After(this, lifeTime, [self] { Engine::Core::GameObject::Destroy(*self); });
    _speed = CosmeticRandom::Range(minSpeed, maxSpeed);
    const float scale = CosmeticRandom::Range(minScale, maxScale);
    transform().localScale = {scale, scale, scale};
}

void PassingAirplane1::Update()
{
    const float dt = Engine::Core::Time::deltaTime;
    // The start rotation decides the heading, since the step is along the object's own axis: speed
    // 3 over a 0.02 s frame moves it 0.06 units.
    transform().Translate(Engine::Core::Vector3::Right() * (_speed * dt), Engine::Core::Space::Self);
    if (propeller != nullptr)
        propeller->Rotate({360.0f * dt, 0, 0}, Engine::Core::Space::Self);
}

} // namespace Misc
