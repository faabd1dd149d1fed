/*
 * Holds the mesh as shared and const, so several renderers can draw the same one and none changes
 * it through this pointer.
 */
#pragma once
// Draws a mesh with the renderer's materials, one per sub-mesh.

#include "Engine/Render/Mesh.h"
#include "Engine/Scene3D/Renderer.h"

#include <memory>

namespace Engine::Scene3D {

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Engine::Render::Mesh> meshToDraw, std::vector<MaterialPtr> materials)
        : mesh(std::move(meshToDraw))
    {
        // The list belongs to the base class, so it is assigned here and not in the initializer
        // list.
        sharedMaterials = std::move(materials);
    }

    std::shared_ptr<const Engine::Render::Mesh> mesh;

    [[nodiscard]] bool WorldBounds(const Engine::Render::Matrix4x4& world, Engine::Render::Bounds& out) const override;
    void Collect(DrawContext& context, const Engine::Render::Matrix4x4& world) override;
};

} // namespace Engine::Scene3D
