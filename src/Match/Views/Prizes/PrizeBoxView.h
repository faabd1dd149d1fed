#pragma once
// A gift box that pops in on its tile and explodes when destroyed.

#include "Match/Views/Prizes/PrizeView.h"

namespace Views::Prizes {

class PrizeBoxView final : public PrizeView {
public:
    // It grows from nothing to the template's scale when it appears.
    static constexpr float PopInDuration = 0.5f;

    void OnDamage(int damage) override;
    void OnDestruct() override;
    void Initialize(int id, int index) override;
};

} // namespace Views::Prizes
