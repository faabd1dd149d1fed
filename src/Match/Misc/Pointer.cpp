/*
 * SetTarget switches the marker on and tints it; Update then places it each frame, and hides it
 * once the target is gone.
 */
#include "Match/Misc/Pointer.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene3D/SpriteRenderer.h"

#include <cmath>

namespace Misc {

void Pointer::SetTarget(Engine::Core::Transform* newTarget, Engine::Core::Color color)
{
    target = newTarget != nullptr ? &newTarget->gameObject() : nullptr;
    gameObject().SetActive(true);
    // A failed search is remembered too, so a sprite added later is not picked up.
    if (!spriteLookedUp) {
        _spriteRenderer = gameObject().GetComponentInChildren<Engine::Scene3D::SpriteRenderer>();
        spriteLookedUp = true;
    }
    if (_spriteRenderer != nullptr)
        _spriteRenderer->color = color;
}

void Pointer::Hide()
{
    gameObject().SetActive(false);
}

void Pointer::Update()
{
    auto* followed = target.Get();
    if (followed == nullptr || followed->IsDestroying()) {
        Hide();
        return;
    }
    _time += Engine::Core::Time::deltaTime * floatSpeed;
    // Dropping a whole cycle leaves the sine unchanged and keeps the angle small enough for float
    // precision.
    if (_time > FullCycle)
        _time -= FullCycle;
    // With the defaults the height runs from 1 - 0.8 x 1.5 = -0.2 to 1 + 0.8 x 0.5 = 1.4.
    const float rise = yOffset + floatDistance * (std::sin(_time) - 0.5f);
    transform().SetPosition(followed->transform().GetPosition() + Engine::Core::Vector3{0, rise, 0});
}

} // namespace Misc
