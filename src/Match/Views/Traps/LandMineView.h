#pragma once
// A land mine in its owner's colour (a level's own mine, owner -1, keeps the template's colour)
// that explodes when a tank drives onto it. Today the explosion removes it at once; the swell and
// the colour flash are the tweens that go inside Activate before its removal.

#include "Engine/Core/Math.h"
#include "Engine/Render/Material.h"
#include "Match/Views/Traps/TrapView.h"

namespace Views::Traps {

class LandMineView final : public TrapView {
public:
    float tileOffsetY = 0;
    Engine::Core::Color triggerColor{1, 0, 0, 1};
    float onExplosionScale = 2;

    void Initialize(int id, int ownerId, int index);
    Engine::Core::Task<void> Activate() override;
    [[nodiscard]] int OwnerIndex() const { return ownerIndex; }

private:
    Engine::Core::Vector3 _initialScale = Engine::Core::Vector3::One();
    Engine::Render::MaterialPtr _material;
    int ownerIndex = -1;
};

} // namespace Views::Traps
