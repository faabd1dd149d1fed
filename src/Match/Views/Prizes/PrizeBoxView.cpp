#include "Match/Views/Prizes/PrizeBoxView.h"

#include "Engine/Tween/TransformTweens.h"

namespace Views::Prizes {

void PrizeBoxView::Initialize(int prizeId, int prizeIndex)
{
    PrizeView::Initialize(prizeId, prizeIndex);
    const Engine::Core::Vector3 scale = transform().localScale;
    transform().localScale = Engine::Core::Vector3::Zero();
    static_cast<void>(Engine::Tween::Scale(transform(), scale, PopInDuration));
}

void PrizeBoxView::OnDamage(int damage)
{
    PrizeView::OnDamage(damage);
    PlayDamageSound();
}

void PrizeBoxView::OnDestruct()
{
    Explode(transform().GetPosition());
    PrizeView::OnDestruct();
}

} // namespace Views::Prizes
