#pragma once
// The crystal: grows with its charge, dissolves in when it appears, explodes when destroyed.

#include "Engine/Core/Math.h"
#include "Match/Views/Prizes/PrizeView.h"

#include <string_view>

namespace Views::Prizes {

class CrystalView final : public PrizeView {
public:
    Engine::Core::Vector3 defaultScale = Engine::Core::Vector3::One();
    static constexpr std::string_view CutoffHeight = "_CutoffHeight";

    void OnDamage(int damage) override;
    void OnDestruct() override;
    void Initialize(int id, int index) override;
    // Scales the crystal to defaultScale x charge.
    void SetCharge(float charge);
};

} // namespace Views::Prizes
