#include "Match/Views/Traps/LandMineView.h"

#include "Engine/Scene3D/Renderer.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/ValueTween.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Views/ViewMotion.h"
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
    // The explosion is the mine's own task, so that it goes with the mine whoever holds the task
    // given back; that one only waits for the mine to be gone.
    Tasks().Spawn(Explode());
    return Removed(this);
}

Engine::Core::Task<void> LandMineView::Removed(Engine::Core::Ref<LandMineView> mine)
{
    Engine::Core::WaitUntil gone([mine] { return !Present(mine); });
    co_await gone;
}

Engine::Core::Task<void> LandMineView::Explode()
{
    if (IsActive && _material) {
        const Engine::Render::MaterialPtr material = _material;
        auto flash = Engine::Tween::To<Engine::Core::Color>(
            gameObject(), [material] { return material->GetColor(); }, [material](Engine::Core::Color c) { material->SetColor(c); },
            triggerColor, FlashDuration);
        flash.SetLoops(2, Engine::Tween::LoopType::Yoyo);
    }
    Managers::SoundManager::PlaySound("LandMineActivate", 1);
    auto swell = Engine::Tween::Scale(transform(), _initialScale * onExplosionScale,
                                      GameCore::Shared::GameSettings::Instance().LandMineActivationTime);
    swell.SetEase(Engine::Tween::Ease::OutQuad);
    co_await Played(swell);
    Managers::CameraManager::CameraShake(0.8f, 0.3f, 10);
    if (ObjectManager* registry = ObjectManager::Instance.Get())
        ObjectManager::CreateEffect(registry->trapExplosionEffect, transform().GetPosition());
    ObjectManager::DestroyLandMine(*this);
}

} // namespace Views::Traps
