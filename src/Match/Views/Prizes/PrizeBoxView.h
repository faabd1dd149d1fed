#pragma once
// A gift box that pops in on its tile and explodes when destroyed.

#include "Match/Views/Prizes/PrizeView.h"

namespace Views::Prizes {

class PrizeBoxView final : public PrizeView {
public:
    void OnDamage(int damage) override;
    void OnDestruct() override;
    void Initialize(int id, int index) override;
};

} // namespace Views::Prizes
