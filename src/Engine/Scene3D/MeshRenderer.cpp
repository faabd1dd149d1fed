/*
 * Turns a mesh into one draw per sub-mesh. Collect dereferences the mesh without a check, so
 * WorldBounds must have returned true first.
 */
#include "Engine/Scene3D/MeshRenderer.h"

namespace Engine::Scene3D {

bool MeshRenderer::WorldBounds(const Engine::Render::Matrix4x4& world, Engine::Render::Bounds& out) const
{
    if (!mesh || mesh->vertices.empty() || sharedMaterials.empty())
        return false;
    out = mesh->GetBounds().Transformed(world);
    return true;
}

void MeshRenderer::Collect(DrawContext& context, const Engine::Render::Matrix4x4& world)
{
    const int count = mesh->SubMeshCount();
    for (int i = 0; i < count; ++i) {
        const Material* material = SlotMaterial(i);
        // An empty slot hides its sub-mesh. Slots past the list reuse the last material: with two
        // materials, sub-mesh 5 draws with material 1.
        if (material == nullptr)
            continue;
        Engine::Render::MeshDraw draw;
        draw.mesh = mesh.get();
        draw.subMesh = i;
        draw.material = material;
        draw.model = world;
        draw.castShadows = castShadows;
        draw.receiveShadows = receiveShadows;
        context.view.meshes.push_back(draw);
    }
}

} // namespace Engine::Scene3D
