#include "Match/Views/Prizes/PrizeBoxView.h"


namespace Views::Prizes {

void PrizeBoxView::Initialize(int prizeId, int prizeIndex)
{
    PrizeView::Initialize(prizeId, prizeIndex);
    // The pop-in (from scale 0 back to the template's scale over 0.5 s) plays here.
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
