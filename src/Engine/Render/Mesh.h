#pragma once
// Triangle meshes on the CPU side, drawn by any backend.
//
// A mesh is plain data: vertices, triangle indices and sub-meshes (index ranges, one per material
// slot of the renderer that draws it). Backends upload a mesh the first time they draw it and
// again when its revision changes; a destroyed mesh leaves its serial on ReleasedSerials so a
// backend can free what it uploaded.
//
// Winding: the three corners of a front face (a, b, c) give Cross(b - a, c - a) pointing out of
// the surface, in the engine's left-handed space.

#include "Engine/Core/Math.h"
#include "Engine/Render/Matrix4x4.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Render {

using Engine::Core::Color32;


struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color32 color{255, 255, 255, 255}; // multiplies the material's colour
    float mask = 0;                    // 0: the material's main colour, 1: its "_SecondColor"
};

struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    explicit Mesh(std::string meshName = "Mesh");
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh();

    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Empty: one sub-mesh over every index.
    std::vector<SubMesh> subMeshes;

    [[nodiscard]] int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    [[nodiscard]] SubMesh GetSubMesh(int index) const;
    [[nodiscard]] std::size_t TriangleCount() const { return indices.size() / 3; }

    // Call after editing vertices or indices: recomputes the bounds and bumps the revision.
    void MarkChanged();
    [[nodiscard]] const Bounds& GetBounds() const { return bounds; }
    [[nodiscard]] std::uint64_t Serial() const { return serial; }
    [[nodiscard]] std::uint64_t Revision() const { return revision; }

    // Serials of meshes destroyed since a backend last drained the list (main thread only).
    [[nodiscard]] static std::vector<std::uint64_t>& ReleasedSerials();

private:
    Bounds bounds;
    std::uint64_t serial;
    std::uint64_t revision = 1;
};

} // namespace Engine::Render
