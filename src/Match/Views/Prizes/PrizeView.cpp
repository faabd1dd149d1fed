#include "Match/Views/Prizes/PrizeView.h"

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
    // The removal waits 0.01 s once the destruction animates, so its effects start first.
    Managers::ObjectManager::DestroyPrize(*this);
}

} // namespace Views::Prizes
