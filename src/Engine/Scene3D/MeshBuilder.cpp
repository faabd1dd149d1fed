/*
 * Generates shapes as vertices and triangles and gathers them into one mesh. Each shape fills a
 * temporary Part in local space, with normals pointing outwards, and hands it to Commit, which
 * applies the builder's placement, colour, mask and shading and appends the result to the current
 * sub-mesh. Those settings are read at commit time, so they must be set before the shape is added.
 * Build then joins the per-slot index lists into one buffer. Shape code need not care about
 * triangle winding, but its normals must be right, because Commit derives the winding from them.
 */
#include "Engine/Scene3D/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Engine::Scene3D {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float Component(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

void SetComponent(Vector3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

Color32 Multiply(Color32 a, Color32 b)
{
    // Adding 127 rounds to the nearest value: 128 times 127 gives 64, where plain division would
    // give 63. White (255) leaves the other colour unchanged.
    auto mul = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

} // namespace

// One sub-mesh exists from the start, so back() is valid before any call to BeginSubMesh.
MeshBuilder::MeshBuilder() : subMeshIndices(1) {}

void MeshBuilder::BeginSubMesh()
{
    // An empty current slot is reused, so calling this twice in a row, or before the first shape,
    // does not leave a gap in the material slots.
    if (!subMeshIndices.back().empty())
        subMeshIndices.emplace_back();
}

void MeshBuilder::Commit(Part part)
{
    // Winding is settled per triangle from the carried normals, so mirroring placements need no
    // special case.
    for (auto& v : part.vertices) {
        // Vertices are placed before the triangle loop, because the winding test below compares
        // placed positions with placed normals.
        v.position = placement.MultiplyPoint3x4(v.position);
        v.normal = placement.MultiplyNormal(v.normal);
        v.color = Multiply(v.color, color);
        v.mask = mask;
    }
    auto& indices = subMeshIndices.back();
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        std::uint32_t a = part.indices[t], b = part.indices[t + 1], c = part.indices[t + 2];
        const MeshVertex& va = part.vertices[a];
        const MeshVertex& vb = part.vertices[b];
        const MeshVertex& vc = part.vertices[c];
        const Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
        if (face.Length() < 1e-12f)
            continue; // degenerate (a cone's tip, a sphere's pole)
        // The cross product should point the same way as the summed vertex normals. If it points
        // against them, swapping two corners turns the triangle round.
        if (Vector3::Dot(face, va.normal + vb.normal + vc.normal) < 0)
            std::swap(b, c);
        if (flat) {
            const auto base = static_cast<std::uint32_t>(vertices.size());
            // The face normal is computed again from the indices, since vb and vc still refer to
            // the corners as they were before a swap.
            const Vector3 normal = Vector3::Cross(part.vertices[b].position - va.position, part.vertices[c].position - va.position).Normalized();
            for (const std::uint32_t k : {a, b, c}) {
                MeshVertex v = part.vertices[k];
                v.normal = normal;
                vertices.push_back(v);
            }
            indices.insert(indices.end(), {base, base + 1, base + 2});
        } else {
            // The part's vertices are appended only after the loop, so the current size is the
            // offset of its first vertex. Appending them earlier would shift every index of the
            // part.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            indices.insert(indices.end(), {base + a, base + b, base + c});
        }
    }
    if (!flat)
        vertices.insert(vertices.end(), part.vertices.begin(), part.vertices.end());
}

void MeshBuilder::Triangles(const std::vector<MeshVertex>& triangleVertices, const std::vector<std::uint32_t>& indices)
{
    // Works on copies, since Commit changes the vertices. Indices must lie within the given
    // vertices, as no range check is made; an incomplete last triple is ignored. Vertex colours
    // are multiplied by the builder's colour, while their mask is replaced.
    Part part;
    part.vertices = triangleVertices;
    part.indices = indices;
    Commit(std::move(part));
}

void MeshBuilder::Box(Vector3 size) { RoundedBox(size, 0, 1); }

void MeshBuilder::RoundedBox(Vector3 size, float radius, int segments)
{
    const Vector3 half = size * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const int s = r > 0 ? std::max(segments, 1) : 0;
    // Grid lines along one axis: the rounded strip at each end, by equal angles, around one flat
    // stretch in the middle.
    auto lines = [r, s](float h) {
        std::vector<float> c;
        const float flatHalf = h - r;
        // For h = 1, r = 0.25 and two segments this gives -1, -0.927, -0.75, and the loop below
        // mirrors it with 0.75, 0.927, 1. If r equals h, the two inner lines meet at 0 and Commit
        // drops the empty stretch between them.
        for (int k = 0; k <= s; ++k)
            c.push_back(-flatHalf - r * std::sin(0.5f * Pi * (1.0f - static_cast<float>(k) / static_cast<float>(std::max(s, 1)))));
        for (int k = 0; k <= s; ++k)
            c.push_back(flatHalf + r * std::sin(0.5f * Pi * static_cast<float>(k) / static_cast<float>(std::max(s, 1))));
        if (s == 0)
            c = {-h, h};
        return c;
    };
    Part part;
    for (int axis = 0; axis < 3; ++axis)
        for (const float sign : {-1.0f, 1.0f}) {
            const int uAxis = (axis + 1) % 3;
            const int vAxis = (axis + 2) % 3;
            const std::vector<float> us = lines(Component(half, uAxis));
            const std::vector<float> vs = lines(Component(half, vAxis));
            // Every face gets its own vertices, so with no radius the normals stay separate at the
            // edges and the box looks hard-edged.
            const auto base = static_cast<std::uint32_t>(part.vertices.size());
            for (const float cv : vs)
                for (const float cu : us) {
                    Vector3 p;
                    SetComponent(p, axis, sign * Component(half, axis));
                    SetComponent(p, uAxis, cu);
                    SetComponent(p, vAxis, cv);
                    const Vector3 flatHalf = half - Vector3{r, r, r};
                    // The nearest point of the box shrunk by r. Pushing out from it by r rounds
                    // edges and corners: with half sides 1 and r 0.25, (1, 1, 0) has the inner
                    // point (0.75, 0.75, 0) and moves to about (0.927, 0.927, 0). On the flat
                    // middle of a face the point stays where it was.
                    const Vector3 inner{std::clamp(p.x, -flatHalf.x, flatHalf.x), std::clamp(p.y, -flatHalf.y, flatHalf.y),
                                        std::clamp(p.z, -flatHalf.z, flatHalf.z)};
                    const Vector3 d = p - inner;
                    Vector3 normal;
                    SetComponent(normal, axis, sign);
                    Vector3 position = p;
                    if (r > 0 && d.Length() > 1e-7f) {
                        normal = d.Normalized();
                        position = inner + normal * r;
                    }
                    // Taken from the grid lines before rounding, so the texture spans 0 to 1 over
                    // the full side.
                    const Vector2 uv{cu / (2 * Component(half, uAxis)) + 0.5f, cv / (2 * Component(half, vAxis)) + 0.5f};
                    part.Vertex(position, normal, uv);
                }
            const auto nu = static_cast<std::uint32_t>(us.size());
            for (std::uint32_t j = 0; j + 1 < vs.size(); ++j)
                for (std::uint32_t i = 0; i + 1 < nu; ++i) {
                    // Vertices lie row by row, nu to a row, so a + nu is the neighbour in the next
                    // row.
                    const std::uint32_t a = base + j * nu + i;
                    part.Quad(a, a + 1, a + nu + 1, a + nu);
                }
        }
    Commit(std::move(part));
}

void MeshBuilder::Frustum(float bottomRadius, float topRadius, float height, int segments, bool caps)
{
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Part part;
    // One column more than there are segments: the last repeats the first position but carries u =
    // 1, so the texture does not run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float a = t * 2 * Pi;
        const float c = std::cos(a), s = std::sin(a);
        // Perpendicular to the sloping side. Equal radii give a level normal; bottom 1, top 0 and
        // height 1 tilt it 45 degrees upwards.
        const Vector3 normal = Vector3{c * height, bottomRadius - topRadius, s * height}.Normalized();
        part.Vertex({c * bottomRadius, -h, s * bottomRadius}, normal, {t, 0});
        part.Vertex({c * topRadius, h, s * topRadius}, normal, {t, 1});
    }
    // Each column holds a bottom vertex (even) and a top one (odd). When the top radius is 0, one
    // triangle of each quad has no area and Commit drops it.
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
        part.Quad(i * 2, i * 2 + 2, i * 2 + 3, i * 2 + 1);
    if (caps)
        for (const float side : {-1.0f, 1.0f}) {
            const float radius = side < 0 ? bottomRadius : topRadius;
            if (radius <= 0)
                continue;
            // Caps have their own centre and rim, since their normals point along y and sharing
            // the side's vertices would smooth the edge.
            const auto centre = static_cast<std::uint32_t>(part.vertices.size());
            part.Vertex({0, side * h, 0}, {0, side, 0}, {0.5f, 0.5f});
            for (int i = 0; i <= segments; ++i) {
                const float a = static_cast<float>(i) / static_cast<float>(segments) * 2 * Pi;
                part.Vertex({std::cos(a) * radius, side * h, std::sin(a) * radius}, {0, side, 0},
                            {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            }
            for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
                part.Triangle(centre, centre + 1 + i, centre + 2 + i);
        }
    Commit(std::move(part));
}

void MeshBuilder::Cylinder(float radius, float height, int segments, bool caps) { Frustum(radius, radius, height, segments, caps); }

void MeshBuilder::Cone(float radius, float height, int segments, bool cap) { Frustum(radius, 0, height, segments, cap); }

// Bands of latitude from `fromPolar` to `toPolar` (radians from the bottom pole), with the rows
// of vertices joined as a grid.
void MeshBuilder::Bands(Part& part, float radius, float fromPolar, float toPolar, int rings, int segments)
{
    for (int j = 0; j <= rings; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rings);
        const float polar = fromPolar + v * (toPolar - fromPolar);
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float a = u * 2 * Pi;
            // Polar 0 is the bottom pole (y = -1), half Pi the equator and Pi the top. The unit
            // vector serves as the normal and, scaled by the radius, as the position.
            const Vector3 n{std::sin(polar) * std::cos(a), -std::cos(polar), std::sin(polar) * std::sin(a)};
            part.Vertex(n * radius, n, {u, v});
        }
    }
    // Indices count from 0, so Bands must be the first to add to the part; Dome adds its cap
    // afterwards.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(rings); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t a = j * row + i;
            part.Quad(a, a + 1, a + row + 1, a + row);
        }
}

void MeshBuilder::Sphere(float radius, int rings, int segments)
{
    Part part;
    // At least two rings are needed: with one, both rows would sit at the poles with no surface
    // between them.
    Bands(part, radius, 0, Pi, std::max(rings, 2), std::max(segments, 3));
    Commit(std::move(part));
}

void MeshBuilder::Dome(float radius, int rings, int segments, bool cap)
{
    segments = std::max(segments, 3);
    Part part;
    // Starts at the equator, so a single ring is enough here.
    Bands(part, radius, 0.5f * Pi, Pi, std::max(rings, 1), segments);
    if (cap) {
        const auto centre = static_cast<std::uint32_t>(part.vertices.size());
        part.Vertex({0, 0, 0}, {0, -1, 0}, {0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(segments) * 2 * Pi;
            part.Vertex({std::cos(a) * radius, 0, std::sin(a) * radius}, {0, -1, 0}, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
            part.Triangle(centre, centre + 1 + i, centre + 2 + i);
    }
    Commit(std::move(part));
}

void MeshBuilder::Plane(Vector2 size, int subdivisions, Vector2 uvScale)
{
    subdivisions = std::max(subdivisions, 1);
    Part part;
    const auto n = static_cast<std::uint32_t>(subdivisions + 1);
    for (std::uint32_t j = 0; j < n; ++j)
        for (std::uint32_t i = 0; i < n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(j) / static_cast<float>(subdivisions);
            // v is flipped, so the texture's v = 0 edge lies at +z. A uvScale above 1 takes the
            // coordinates past 1. Two subdivisions give 9 vertices and 4 quads.
            part.Vertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u * uvScale.x, (1 - v) * uvScale.y});
        }
    for (std::uint32_t j = 0; j + 1 < n; ++j)
        for (std::uint32_t i = 0; i + 1 < n; ++i) {
            const std::uint32_t a = j * n + i;
            part.Quad(a, a + 1, a + n + 1, a + n);
        }
    Commit(std::move(part));
}

void MeshBuilder::Disc(float outerRadius, float innerRadius, int segments)
{
    segments = std::max(segments, 3);
    Part part;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float a = t * 2 * Pi;
        const float c = std::cos(a), s = std::sin(a);
        // Scales the inner rim's texture coordinates, so the ring shows the matching part of a
        // round picture instead of stretching it. An inner radius of 0 puts the inner vertices at
        // the centre, making a full disc.
        const float k = outerRadius > 0 ? innerRadius / outerRadius : 0;
        part.Vertex({c * outerRadius, 0, s * outerRadius}, {0, 1, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        part.Vertex({c * innerRadius, 0, s * innerRadius}, {0, 1, 0}, {0.5f + 0.5f * c * k, 0.5f + 0.5f * s * k});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
        part.Quad(i * 2, i * 2 + 2, i * 2 + 3, i * 2 + 1);
    Commit(std::move(part));
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const
{
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->vertices = vertices;
    for (const auto& list : subMeshIndices) {
        // Only the last list can be empty, because BeginSubMesh opens a new one only after a
        // filled one, so skipping it never renumbers the slots. A builder without shapes still
        // yields one empty sub-mesh.
        if (list.empty() && subMeshIndices.size() > 1)
            continue;
        // The start is read before this list's indices are appended. Two plain boxes in separate
        // slots give the ranges (0, 36) and (36, 36). The builder itself is unchanged, so more
        // shapes can be added and built again.
        mesh->subMeshes.push_back({static_cast<std::uint32_t>(mesh->indices.size()), static_cast<std::uint32_t>(list.size())});
        mesh->indices.insert(mesh->indices.end(), list.begin(), list.end());
    }
    mesh->MarkChanged();
    return mesh;
}

namespace Primitives {

namespace {
template <class Add>
std::shared_ptr<Mesh> Single(const char* name, Add add)
{
    // A fresh builder for each call, so no placement, colour or shading carries over from another
    // shape.
    MeshBuilder b;
    add(b);
    return b.Build(name);
}
} // namespace

std::shared_ptr<Mesh> Box(Vector3 size)
{
    return Single("Box", [&](MeshBuilder& b) { b.Box(size); });
}

std::shared_ptr<Mesh> RoundedBox(Vector3 size, float radius, int segments)
{
    return Single("Rounded Box", [&](MeshBuilder& b) { b.RoundedBox(size, radius, segments); });
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments)
{
    return Single("Cylinder", [&](MeshBuilder& b) { b.Cylinder(radius, height, segments); });
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments)
{
    return Single("Cone", [&](MeshBuilder& b) { b.Cone(radius, height, segments); });
}

std::shared_ptr<Mesh> Sphere(float radius, int rings, int segments)
{
    return Single("Sphere", [&](MeshBuilder& b) { b.Sphere(radius, rings, segments); });
}

std::shared_ptr<Mesh> Plane(Vector2 size, int subdivisions)
{
    return Single("Plane", [&](MeshBuilder& b) { b.Plane(size, subdivisions); });
}

std::shared_ptr<Mesh> Quad(Vector2 size)
{
    MeshBuilder b;
    // The corners run from the upper left, with v = 0 along the upper edge. The normals towards -z
    // decide which side is the front when Commit settles the winding.
    std::vector<MeshVertex> v{{{-size.x / 2, size.y / 2, 0}, {0, 0, -1}, {0, 0}},
                              {{size.x / 2, size.y / 2, 0}, {0, 0, -1}, {1, 0}},
                              {{size.x / 2, -size.y / 2, 0}, {0, 0, -1}, {1, 1}},
                              {{-size.x / 2, -size.y / 2, 0}, {0, 0, -1}, {0, 1}}};
    b.Triangles(v, {0, 1, 2, 0, 2, 3});
    return b.Build("Quad");
}

} // namespace Primitives

} // namespace Engine::Scene3D
