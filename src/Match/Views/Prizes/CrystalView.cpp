#include "Match/Views/Prizes/CrystalView.h"

#include "Engine/Scene3D/Renderer.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/ValueTween.h"
#include "Match/Views/ViewParts.h"

namespace Views::Prizes {

void CrystalView::Initialize(int prizeId, int prizeIndex)
{
    PrizeView::Initialize(prizeId, prizeIndex);
    defaultScale = transform().localScale;
    const auto& children = gameObject().Children();
    if (children.empty())
        return;
    auto* renderer = children.front()->GetComponentInChildren<Engine::Scene3D::Renderer>();
    if (renderer == nullptr)
        return;
    // Its own copy: the dissolve must not reach the crystal leftover or any other user of the look.
    Engine::Render::MaterialPtr material = OwnMaterial(*renderer);
    if (!material)
        return;
    material->SetFloat(CutoffHeight, 0);
    static_cast<void>(Engine::Tween::To<float>(
        gameObject(), [material] { return material->GetFloat(CutoffHeight); }, [material](float v) { material->SetFloat(CutoffHeight, v); },
        1.0f, DissolveDuration));
}

void CrystalView::SetCharge(float charge)
{
    static_cast<void>(Engine::Tween::Scale(transform(), defaultScale * charge, ChargeDuration));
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
