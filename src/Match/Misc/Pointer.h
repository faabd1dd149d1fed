#pragma once
// The turn marker: floats over the tank whose turn it is, in the seat's colour. It bobs between
// yOffset - floatDistance x 1.5 and yOffset + floatDistance x 0.5 above its target, and switches
// itself off when the target is gone (a destroyed tank).

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

namespace Engine::Scene3D {
class SpriteRenderer;
}

namespace Misc {

class Pointer final : public Engine::Core::Component {
public:
    static constexpr float FullCycle = 6.2831855f;

    float floatSpeed = 3;
    float floatDistance = 0.8f;
    float yOffset = 1;

    // Follows `newTarget` (none: nothing to follow, so it hides at its next frame) in `color`.
    void SetTarget(Engine::Core::Transform* newTarget, Engine::Core::Color color);
    void Hide();

    [[nodiscard]] Engine::Core::GameObject* Target() const { return target.Get(); }

protected:
    void Update() override;

private:
    Engine::Core::Ref<Engine::Core::GameObject> target;
    float _time = 0;
    Engine::Scene3D::SpriteRenderer* _spriteRenderer = nullptr;
    bool spriteLookedUp = false;
};

} // namespace Misc
