#include "Match/Views/Prizes/CrystalView.h"

#include "Engine/Scene3D/Renderer.h"

namespace Views::Prizes {

void CrystalView::Initialize(int prizeId, int prizeIndex)
{
    PrizeView::Initialize(prizeId, prizeIndex);
    defaultScale = transform().localScale;
    // The dissolve-in tweens "_CutoffHeight" from 0 to 1 over 2 s; the still crystal shows whole.
    const auto& children = gameObject().Children();
    if (!children.empty())
        if (auto* renderer = children.front()->GetComponentInChildren<Engine::Scene3D::Renderer>())
            if (auto* material = renderer->GetMaterial())
                material->SetFloat(CutoffHeight, 1);
}

void CrystalView::SetCharge(float charge)
{
    // Grows or shrinks to it over 0.5 s once animated.
    transform().localScale = defaultScale * charge;
}

void CrystalView::OnDamage(int damage)
{
    PrizeView::OnDamage(damage);
    PlayDamageSound();
}

void CrystalView::OnDestruct()
{
    Explode(transform().GetPosition());
    PrizeView::OnDestruct();
}

} // namespace Views::Prizes
