/*
 * Helpers with no state of their own: tiles and effects come from ObjectManager's static calls,
 * the rest from the arguments.
 */
#include "Match/Views/ViewParts.h"

#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene3D/SpriteRenderer.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Views/TileView.h"

namespace Views {

using Engine::Core::GameObject;

TileView* TrackTile(int index)
{
    const auto tiles = Managers::ObjectManager::Tiles();
    // The range test runs before the read: with 40 tiles, 39 is read, while -1 and 40 give null.
    return index >= 0 && index < tiles.Count() ? tiles[index] : nullptr;
}

void LookAlong(Engine::Core::Transform& transform, Engine::Core::Vector3 direction)
{
    // A near-zero vector has no usable heading, so it must not reach Normalized.
    if (direction.Length() > 1e-5f)
        transform.SetRotation(Engine::Core::Quaternion::LookRotation(direction.Normalized()));
}

std::vector<Engine::Core::Ref<GameObject>> NumberedChildren(const GameObject& root, const std::string& prefix)
{
    std::vector<Engine::Core::Ref<GameObject>> found;
    // With "Wheel0", "Wheel1" and "Wheel3" present the result holds two, because the search ends
    // at 2.
    for (int k = 0;; ++k) {
        GameObject* child = root.FindChild(prefix + std::to_string(k));
        if (child == nullptr)
            return found;
        found.emplace_back(child);
    }
}

GameObject* AttachedEffect(Managers::EffectPrefab& effect, Engine::Core::Vector3 position, GameObject& holder)
{
    GameObject* spawned = Managers::ObjectManager::CreateEffect(effect, position);
    if (spawned != nullptr)
        spawned->SetParent(&holder);
    return spawned;
}

std::vector<Engine::Render::MaterialPtr> OwnMaterials(Engine::Scene3D::Renderer& renderer)
{
    // Called for its side effect of making the renderer's own copies; read earlier,
    // sharedMaterials could still hold the shared ones.
    static_cast<void>(renderer.GetMaterials());
    return renderer.sharedMaterials;
}

Engine::Render::MaterialPtr OwnMaterial(Engine::Scene3D::Renderer& renderer)
{
    // front() is reached only after GetMaterial has returned a material.
    return renderer.GetMaterial() != nullptr ? renderer.sharedMaterials.front() : Engine::Render::MaterialPtr{};
}

void TintEffect(GameObject& effect, Engine::Core::Color tint)
{
    for (auto* sprite : effect.GetComponentsInChildren<Engine::Scene3D::SpriteRenderer>(true))
        sprite->color = tint;
    for (auto* system : effect.GetComponentsInChildren<Engine::Scene::ParticleSystem>(true))
        system->startColor = tint;
}

} // namespace Views
