#pragma once
// Meshes built in code: the basic shapes (box, rounded box, cylinder, cone, sphere, plane, and
// the frustum of a cone between them) and compositions of them into one mesh.
//
// Shapes are added at the builder's current placement, colour and second-colour mask, into the
// current sub-mesh (material slot). Every triangle is wound so that it faces the way its vertex
// normals point, whatever the placement (mirroring included). Flat shading gives each triangle
// its own vertices and face normal, for faceted, hard-edged shapes.
//
//     MeshBuilder b;
//     b.RoundedBox({0.5f, 0.2f, 0.6f}, 0.05f);                 // slot 0
//     b.BeginSubMesh();
//     b.SetPlacement({0, 0.2f, 0});
//     b.Cylinder(0.1f, 0.3f, 16);                               // slot 1
//     auto mesh = b.Build("Turret");
//
// Shapes are centred on the origin: boxes by their middle, cylinders, cones and frustums along y
// from -height/2 to height/2, planes in xz facing up.

#include "Engine/Core/Math.h"
#include "Engine/Render/Matrix4x4.h"
#include "Engine/Render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Scene3D {

using Engine::Core::Color32;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Render::Matrix4x4;
using Engine::Render::Mesh;
using Engine::Render::MeshVertex;

class MeshBuilder {
public:
    MeshBuilder();

    void SetPlacementMatrix(const Matrix4x4& matrix) { placement = matrix; }
    void SetPlacement(Vector3 position, Engine::Core::Quaternion rotation = Engine::Core::Quaternion::Identity(),
                      Vector3 scale = Vector3::One())
    {
        placement = Matrix4x4::TRS(position, rotation, scale);
    }
    void SetColor(Color32 value) { color = value; }
    void SetMask(float value) { mask = value; }
    void SetFlatShading(bool value) { flat = value; }
    // Later shapes go to a new material slot.
    void BeginSubMesh();

    void Box(Vector3 size);
    // Edges and corners rounded with `radius` (clamped to half the smallest side), `segments`
    // steps per quarter turn.
    void RoundedBox(Vector3 size, float radius, int segments = 3);
    void Cylinder(float radius, float height, int segments = 16, bool caps = true);
    void Cone(float radius, float height, int segments = 16, bool cap = true);
    // A cone cut flat: `bottomRadius` at -height/2, `topRadius` at height/2.
    void Frustum(float bottomRadius, float topRadius, float height, int segments = 16, bool caps = true);
    void Sphere(float radius, int rings = 8, int segments = 16);
    // The upper half of a sphere, its flat side at y = 0.
    void Dome(float radius, int rings = 4, int segments = 16, bool cap = true);
    void Plane(Vector2 size, int subdivisions = 1, Vector2 uvScale = {1, 1});
    // A ring lying in xz, facing up.
    void Disc(float outerRadius, float innerRadius = 0, int segments = 24);
    // Any triangles, in the builder's local frame before placement.
    void Triangles(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices);

    [[nodiscard]] std::shared_ptr<Mesh> Build(std::string name) const;
    [[nodiscard]] std::size_t VertexCount() const { return vertices.size(); }

private:
    struct Part {
        std::vector<MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
        void Vertex(Vector3 p, Vector3 n, Vector2 uv) { vertices.push_back({p, n, uv, {255, 255, 255, 255}, 0}); }
        void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
        {
            indices.push_back(a);
            indices.push_back(b);
            indices.push_back(c);
        }
        void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
        {
            Triangle(a, b, c);
            Triangle(a, c, d);
        }
    };
    void Commit(Part part);
    static void Bands(Part& part, float radius, float fromPolar, float toPolar, int rings, int segments);

    Matrix4x4 placement;
    Color32 color{255, 255, 255, 255};
    float mask = 0;
    bool flat = false;
    std::vector<MeshVertex> vertices;
    std::vector<std::vector<std::uint32_t>> subMeshIndices;
};

// Single shapes as whole meshes, for quick use and tests.
namespace Primitives {
[[nodiscard]] std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One());
[[nodiscard]] std::shared_ptr<Mesh> RoundedBox(Vector3 size, float radius, int segments = 3);
[[nodiscard]] std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 16);
[[nodiscard]] std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 16);
[[nodiscard]] std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int rings = 8, int segments = 16);
[[nodiscard]] std::shared_ptr<Mesh> Plane(Vector2 size = {1, 1}, int subdivisions = 1);
// A unit quad in xy facing -z (towards a camera looking along +z), like a sprite.
[[nodiscard]] std::shared_ptr<Mesh> Quad(Vector2 size = {1, 1});
} // namespace Primitives

} // namespace Engine::Scene3D
