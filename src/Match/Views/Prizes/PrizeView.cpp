#include "Match/Views/Prizes/PrizeView.h"

#include "Engine/Core/Utilities/Extensions.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/SoundManager.h"

namespace Views::Prizes {

void PrizeView::Initialize(int prizeId, int prizeIndex)
{
    id = prizeId;
    index = prizeIndex;
}

void PrizeView::PlayDamageSound() { Managers::SoundManager::PlaySound("PrizeBoxDamage", 1); }

void PrizeView::Explode(Engine::Core::Vector3 position)
{
    if (Managers::ObjectManager* registry = Managers::ObjectManager::Instance.Get())
        Managers::ObjectManager::CreateEffect(registry->boxExplosionEffect, position);
}

void PrizeView::OnDamage(int damage) { Health -= damage; }

void PrizeView::OnDestruct()
{
    Utilities::Extensions::After(this, RemovalDelay, [this] { Managers::ObjectManager::DestroyPrize(*this); });
}

} // namespace Views::Prizes
