#pragma once
// The base of every component that draws in the 3D scene: mesh renderers, sprites, billboards
// (particles) and ribbons (trails).
//
// A renderer holds its materials, one per sub-mesh slot. They are shared until code asks for a
// renderer's own copy (GetMaterial, GetMaterials): from then on, changes to that copy show on this
// renderer only, so one object can take a colour of its own while its siblings all start from one
// shared material. Enabled renderers on active objects are listed for the scene renderer.

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Matrix4x4.h"
#include "Engine/Render/SceneFrame.h"
#include "Engine/Scene3D/Listing.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine::Scene3D {

class Camera;

using Engine::Render::Material;
using Engine::Render::MaterialPtr;

// What a renderer writes into, for one camera.
struct DrawContext {
    Engine::Render::CameraView& view;
    const Camera& camera;
    // The camera's axes in the world, for camera-facing quads.
    Engine::Core::Vector3 cameraRight;
    Engine::Core::Vector3 cameraUp;
    Engine::Core::Vector3 cameraForward;
};

class Renderer : public Engine::Core::Component {
public:
    Renderer() = default;

    // One material per sub-mesh; a sub-mesh beyond the list takes the last one.
    std::vector<MaterialPtr> sharedMaterials;
    bool castShadows = true;
    bool receiveShadows = true;

    [[nodiscard]] Material* GetSharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }
    void SetSharedMaterial(MaterialPtr material);
    // Swaps the material of one slot at run time (a highlighted tile's flashing material, and back);
    // a slot past the end grows the list, the new slots taking the same material. Other renderers
    // sharing the old material keep it.
    void SetSharedMaterial(std::size_t slot, MaterialPtr material);
    [[nodiscard]] std::size_t MaterialCount() const { return sharedMaterials.size(); }
    // This renderer's own copy of its first material (made on first use; nullptr without one).
    Material* GetMaterial();
    // The own copy of one slot's material (nullptr past the end).
    Material* GetMaterial(std::size_t slot) { return OwnCopy(slot); }
    // Replaces the first material; the renderer owns nothing it did not copy itself.
    void SetMaterial(MaterialPtr material) { SetSharedMaterial(std::move(material)); }
    // Own copies of every material, in slot order.
    std::vector<Material*> GetMaterials();

    // Every enabled renderer on an active object, in the order they were enabled.
    [[nodiscard]] static const std::vector<Renderer*>& All() { return Listing<Renderer>::Items(); }

    // The world box of what this renderer draws with the given local-to-world matrix; false when
    // it draws nothing now.
    [[nodiscard]] virtual bool WorldBounds(const Engine::Render::Matrix4x4& world, Engine::Render::Bounds& out) const = 0;
    // Adds what the camera sees of this renderer.
    virtual void Collect(DrawContext& context, const Engine::Render::Matrix4x4& world) = 0;

protected:
    void OnEnable() override { listing.Join(); }
    void OnDisable() override { listing.Leave(); }
    [[nodiscard]] const Material* SlotMaterial(int slot) const;

private:
    Material* OwnCopy(std::size_t slot);

    std::vector<std::weak_ptr<Material>> ownCopies;
    Listing<Renderer> listing{*this};
};

// Own copies (Renderer::GetMaterial(slot)) of every material whose name contains `nameContains`, on
// every renderer of `root` and its descendants, inactive ones included: "Tank Body" takes a seat
// colour, "XRay" an x-ray colour, "Tile" the flashing material.
[[nodiscard]] std::vector<Material*> FindMaterials(Engine::Core::GameObject& root, std::string_view nameContains);

} // namespace Engine::Scene3D
