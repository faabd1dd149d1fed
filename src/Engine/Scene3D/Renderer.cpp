/*
 * Manages material slots that start out shared and are copied on first request. The GetMaterial
 * calls and FindMaterials go through OwnCopy, which swaps the slot's shared material for a private
 * one; drawing code reads whatever the slot then holds through SlotMaterial.
 */
#include "Engine/Scene3D/Renderer.h"

#include <algorithm>

namespace Engine::Scene3D {

void Renderer::SetSharedMaterial(MaterialPtr material)
{
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
}

void Renderer::SetSharedMaterial(std::size_t slot, MaterialPtr material)
{
    // With one slot filled, setting slot 3 grows the list to four, and slots 1 to 3 all take this
    // material.
    if (slot >= sharedMaterials.size())
        sharedMaterials.resize(slot + 1, material);
    sharedMaterials[slot] = std::move(material);
}

Material* Renderer::OwnCopy(std::size_t slot)
{
    if (slot >= sharedMaterials.size() || !sharedMaterials[slot])
        return nullptr;
    if (ownCopies.size() < sharedMaterials.size())
        ownCopies.resize(sharedMaterials.size());
    // The slot counts as owned only while it still holds the copy made here. After
    // SetSharedMaterial puts another material in, the pointers differ and the next request copies
    // afresh.
    if (ownCopies[slot].lock() == sharedMaterials[slot])
        return sharedMaterials[slot].get();
    auto copy = std::make_shared<Material>(*sharedMaterials[slot]);
    copy->name += " (Instance)";
    ownCopies[slot] = copy;
    sharedMaterials[slot] = std::move(copy);
    return sharedMaterials[slot].get();
}

Material* Renderer::GetMaterial() { return OwnCopy(0); }

std::vector<Material*> Renderer::GetMaterials()
{
    std::vector<Material*> result;
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i)
        if (Material* m = OwnCopy(i))
            result.push_back(m);
    return result;
}

const Material* Renderer::SlotMaterial(int slot) const
{
    if (sharedMaterials.empty())
        return nullptr;
    // Clamps at both ends: with three materials, slot 7 reads index 2 and slot -1 reads index 0.
    const auto index = std::min(static_cast<std::size_t>(std::max(slot, 0)), sharedMaterials.size() - 1);
    return sharedMaterials[index].get();
}

std::vector<Material*> FindMaterials(Engine::Core::GameObject& root, std::string_view nameContains)
{
    std::vector<Material*> found;
    for (Renderer* renderer : root.GetComponentsInChildren<Renderer>(true))
        for (std::size_t slot = 0; slot < renderer->MaterialCount(); ++slot) {
            const MaterialPtr& shared = renderer->sharedMaterials[slot];
            if (shared && shared->name.find(nameContains) != std::string::npos)
                found.push_back(renderer->GetMaterial(slot));
        }
    return found;
}

} // namespace Engine::Scene3D
