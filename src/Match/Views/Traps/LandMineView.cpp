#include "Match/Views/Traps/LandMineView.h"

#include "Engine/Scene3D/Renderer.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Views/ViewParts.h"

#include <string>

namespace Views::Traps {

using Managers::ObjectManager;

void LandMineView::Initialize(int mineId, int ownerId, int mineIndex)
{
    id = mineId;
    index = mineIndex;
    ownerIndex = ownerId;
    _initialScale = transform().localScale;
    _material.reset();
    for (auto* renderer : gameObject().GetComponentsInChildren<Engine::Scene3D::Renderer>(true)) {
        const auto* shared = renderer->GetSharedMaterial();
        if (shared != nullptr && shared->name.find("Land Mine") != std::string::npos) {
            _material = Views::OwnMaterial(*renderer);
            break;
        }
    }
    if (ownerId == -1)
        return; // a level's own mine keeps the template's colour and shows no radar
    // The owner index comes from the round action: a seat that is not in the match tints nothing.
    const auto seats = ObjectManager::Players();
    const Managers::PlayerViewManager* owner =
        ownerId >= 0 && ownerId < static_cast<int>(seats.size()) ? seats[static_cast<std::size_t>(ownerId)] : nullptr;
    if (owner == nullptr)
        return;
    if (_material)
        _material->SetColor(owner->ColorRGB);
    if (ObjectManager* registry = ObjectManager::Instance.Get())
        ObjectManager::CreateEffect(registry->landmineRadarEffect, transform().GetPosition());
}

Engine::Core::Task<void> LandMineView::Activate()
{
    // The flash to triggerColor and back (0.2 s each way, while the mine is active) and the swell
    // to onExplosionScale over LandMineActivationTime play here, before the blast.
    Managers::SoundManager::PlaySound("LandMineActivate", 1);
    Managers::CameraManager::CameraShake(0.8f, 0.3f, 10);
    if (ObjectManager* registry = ObjectManager::Instance.Get())
        ObjectManager::CreateEffect(registry->trapExplosionEffect, transform().GetPosition());
    ObjectManager::DestroyLandMine(*this);
    co_return;
}

} // namespace Views::Traps
