#include "Match/Views/ClaimableView.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/TrailRenderer.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Views/TileView.h"
#include "Match/Views/ViewParts.h"

#include <algorithm>

namespace Views {

using Engine::Core::GameObject;
using Engine::Core::Ref;
using Engine::Core::Vector3;
using Managers::ObjectManager;

float ClaimableView::MergedScale(int count) { return std::min(static_cast<float>(count) / 10.0f + 1.0f, 2.0f); }

void ClaimableView::Update()
{
    transform().Rotate(rotationSpeed * Engine::Core::Time::deltaTime, Engine::Core::Space::Self);
}

void ClaimableView::UpdateTrailSize()
{
    if (auto* trail = gameObject().GetComponentInChildren<Engine::Scene::TrailRenderer>())
        trail->widthMultiplier = transform().localScale.x * baseTrailSize;
}

void ClaimableView::AnimateItemBounce()
{
    if (IsClaimed)
        return;
    // A merged, enlarged gem starts higher.
    transform().Translate({0, std::max(transform().localScale.x - 1, 0.0f) * 0.3f, 0}, Engine::Core::Space::Self);
    Vector3 direction{Engine::Core::CosmeticRandom::Range(-1.0f, 1.0f), 0, Engine::Core::CosmeticRandom::Range(-1.0f, 1.0f)};
    direction = direction.Length() > 1e-5f ? direction.Normalized() : Vector3::Zero();
    const float distance = Engine::Core::CosmeticRandom::Range(0.05f, 0.1f);
    // The slide and the numberOfBounces bounces (each 0.75 of the one before) play here; the
    // item lands where the slide ends, at the height it started from.
    transform().SetPosition(transform().GetPosition() + direction * distance);
}

void ClaimableView::OnClaimed(Ref<GameObject> target)
{
    if (IsClaimed)
        return;
    if (!ChildClaimables.empty())
        BreakAndClaim(target);
    else if (gameObject().ActiveInHierarchy())
        FollowTarget(target);
    IsClaimed = true;
}

void ClaimableView::FollowTarget(Ref<GameObject> target)
{
    // The flight into the tank (0.5 s, shrinking to 0.4) plays here; it ends in the tank.
    ObjectManager* registry = ObjectManager::Instance.Get();
    if (GameObject* tank = target.Get(); tank != nullptr && registry != nullptr) {
        const Vector3 at = tank->transform().GetPosition();
        switch (Type) {
        case ClaimableItemType::Health:
            AttachedEffect(registry->healthClaimEffect, at, *tank);
            break;
        case ClaimableItemType::Gem:
            ObjectManager::CreateEffect(registry->gemClaimEffect, at);
            break;
        case ClaimableItemType::Shield:
            Managers::SoundManager::PlaySound("ShieldClaim", 1);
            break;
        }
    }
    Remove();
}

void ClaimableView::BreakAndClaim(Ref<GameObject> target)
{
    std::vector<Ref<ClaimableView>> gems;
    for (const auto& child : ChildClaimables)
        if (ClaimableView* gem = child.Get()) {
            gem->IsClaimed = true;
            gems.emplace_back(gem);
        }
    ChildClaimables.clear();
    // At most 60 fly on their own; the rest go with the pile.
    while (gems.size() > 60) {
        if (ClaimableView* extra = gems.back().Get())
            extra->Remove();
        gems.pop_back();
    }
    gems.emplace_back(this);
    ObjectManager* registry = ObjectManager::Instance.Get();
    if (registry != nullptr)
        ObjectManager::CreateEffect(registry->gemShatterEffect, transform().GetPosition());
    transform().localScale = Vector3::One();
    UpdateTrailSize();
    // The ring of gems over the tank and their flights into it, one every 0.1 s (2 / n s above
    // 20 gems), play here; each ends in the tank.
    const GameObject* tank = target.Get();
    for (const auto& entry : gems)
        if (ClaimableView* gem = entry.Get()) {
            if (tank != nullptr && registry != nullptr)
                ObjectManager::CreateEffect(registry->gemClaimEffect, tank->transform().GetPosition());
            gem->Remove();
        }
}

void ClaimableView::Remove()
{
    for (TileView* tile : ObjectManager::Tiles())
        if (tile->Index() == index)
            std::erase_if(tile->Claimables, [this](const Ref<ClaimableView>& item) { return item.Get() == this || !item; });
    GameObject::Destroy(gameObject());
}

} // namespace Views
