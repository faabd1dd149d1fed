#pragma once
// The barricade card's road block: pops in on its tile facing the previous tile, plays a hit
// sound when shot (its Health is the rules' business) and breaks into loose pieces when the
// rules destroy it.

#include "Content/SceneTemplates.h"
#include "Match/Views/Interfaces/DestructibleView.h"

#include <string>

namespace Views::Cards {

class BarricadeView final : public Interfaces::DestructibleView {
public:
    std::string piecesPrefab{Content::SceneTemplates::BarricadePieces}; // template of the loose parts

    void Initialize(int index, int id);
    void OnDamage(int damage) override;
    void OnDestruct() override;
    // How long the barricade waits before it pops in: the turning seat's tank's move and turn, or
    // 1.5 s without a tank.
    [[nodiscard]] static float PopInDelay();
};

} // namespace Views::Cards
