#pragma once
// The base of the prize views (a box, a carried box, the crystal): created on a tile by the
// object registry, damaged and destroyed by the round-action player. Its removal leaves the
// registry and its tile's Prizes.

#include "Engine/Core/Math.h"
#include "Match/Views/Interfaces/DestructibleView.h"

namespace Views::Prizes {

class PrizeView : public Interfaces::DestructibleView {
public:
    // Height of a box above the tile's item anchor, read by the registry; a crystal stands on the
    // anchor.
    float tileOffsetY = 0;

    // Damage lowers Health by the damage (no clamp).
    void OnDamage(int damage) override;
    // Unregisters the view and takes it off its tile (0.01 s later once animated).
    void OnDestruct() override;
    // Stores the ids; called by the registry right after creation.
    virtual void Initialize(int id, int index);

protected:
    // What a box and the crystal add: their hit sound, and their blast at `position`.
    static void PlayDamageSound();
    static void Explode(Engine::Core::Vector3 position);
};

} // namespace Views::Prizes
