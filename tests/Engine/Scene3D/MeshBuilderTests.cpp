/*
 * Builds each basic shape and checks its vertex and triangle counts, its bounds and its general
 * soundness through one parameterised test, with a table row for each shape. Separate tests cover
 * how sub-meshes divide the index list while colour and mask act as builder state, and how every
 * mesh, copies included, has a serial that is reported when the mesh dies.
 */
#include "Engine/Scene3D/Expect.h"
#include "Engine/Scene3D/MeshBuilder.h"
#include "Support/MeshChecks.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine::Core;
using namespace Engine::Scene3D;
using Engine::Render::Bounds;
using Engine::Render::Mesh;

namespace {

using Testing::ExpectNear;
using Testing::ExpectWellFormed;

struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    // Zero in either count means that the count is not checked for that shape; the bounds and the
    // faces still are.
    std::size_t vertices;
    std::size_t triangles;
    Vector3 min;
    Vector3 max;
};

// GoogleTest finds this by argument-dependent lookup and prints the shape's name in place of the
// raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, HaveTheirCountsBoundsAndOutwardFaces)
{
    const ShapeCase& c = GetParam();
    MeshBuilder builder;
    c.build(builder);
    const auto mesh = builder.Build(c.name);
    if (c.vertices > 0) {
        EXPECT_EQ(mesh->vertices.size(), c.vertices);
    }
    if (c.triangles > 0) {
        EXPECT_EQ(mesh->TriangleCount(), c.triangles);
    }
    // The tolerance is wider than the helper's default because some expected bounds, such as
    // 0.683, are rounded to three decimals.
    ExpectNear(mesh->GetBounds().Min(), c.min, 1e-3f);
    ExpectNear(mesh->GetBounds().Max(), c.max, 1e-3f);
    ExpectWellFormed(*mesh, c.name);
}

// Counts are written as sums to show their parts. A cylinder of 12 segments has 13 columns, since
// the seam is doubled, so 2 x 13 = 26 side vertices, and each cap adds a centre and 13 rim
// vertices, 14. A sphere of 8 by 16 has 9 x 17 grid points for the same reason.
INSTANTIATE_TEST_SUITE_P(
    MeshBuilder, Shapes,
    ::testing::Values(
        ShapeCase{"Box", [](MeshBuilder& b) { b.Box({2, 1, 0.5f}); }, 24, 12, {-1, -0.5f, -0.25f}, {1, 0.5f, 0.25f}},
        // 3 steps per rounded edge: 8 grid lines per axis on each of the six faces.
        ShapeCase{"RoundedBox", [](MeshBuilder& b) { b.RoundedBox({1, 0.4f, 0.6f}, 0.1f, 3); }, 6 * 8 * 8, 0, {-0.5f, -0.2f, -0.3f}, {0.5f, 0.2f, 0.3f}},
        ShapeCase{"Cylinder", [](MeshBuilder& b) { b.Cylinder(0.5f, 2, 12); }, 26 + 2 * 14, 24 + 24, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        // The tip's triangles are degenerate and left out.
        ShapeCase{"Cone", [](MeshBuilder& b) { b.Cone(0.5f, 1, 12); }, 26 + 14, 12 + 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Sphere", [](MeshBuilder& b) { b.Sphere(1, 8, 16); }, 9 * 17, 0, {-1, -1, -1}, {1, 1, 1}},
        ShapeCase{"Dome", [](MeshBuilder& b) { b.Dome(0.5f, 4, 16, true); }, 5 * 17 + 18, 0, {-0.5f, 0, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Plane", [](MeshBuilder& b) { b.Plane({4, 2}, 2); }, 9, 8, {-2, 0, -1}, {2, 0, 1}},
        ShapeCase{"Disc", [](MeshBuilder& b) { b.Disc(1, 0.5f, 8); }, 18, 16, {-1, 0, -1}, {1, 0, 1}},
        // Mirrored and moved: still outward, bounds carried.
        ShapeCase{"Mirrored box",
                  [](MeshBuilder& b) {
                      // The negative x scale turns the winding round, so the builder must flip the
                      // triangles back to keep them facing outward. A unit box turned by 30
                      // degrees reaches 0.5 x (cos 30 + sin 30) = 0.683 along x and z, and 0.5
                      // along y.
                      b.SetPlacement({1, 2, 3}, Quaternion::Euler(0, 30, 0), {-1, 1, 1});
                      b.Box({1, 1, 1});
                  },
                  24, 12, {1 - 0.683f, 1.5f, 3 - 0.683f}, {1 + 0.683f, 2.5f, 3 + 0.683f}},
        ShapeCase{"Flat-shaded sphere",
                  [](MeshBuilder& b) {
                      b.SetFlatShading(true);
                      b.Sphere(1, 4, 8);
                  },
                  0, 0, {-1, -1, -1}, {1, 1, 1}}));

TEST(MeshBuilder, SubMeshesSplitTheIndicesPerMaterialSlotAndCarryColourAndMask)
{
    MeshBuilder builder;
    builder.Box({1, 1, 1});
    builder.BeginSubMesh();
    // Colour and mask apply to what is built after they are set; the box above keeps its defaults.
    builder.SetColor({10, 20, 30, 255});
    builder.SetMask(1);
    builder.Sphere(0.5f, 4, 8);
    const auto mesh = builder.Build("Two parts");
    ASSERT_EQ(mesh->SubMeshCount(), 2);
    EXPECT_EQ(mesh->GetSubMesh(0).firstIndex, 0u);
    // A box has 12 triangles of 3 indices, so the second part starts at 36.
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 36u);
    EXPECT_EQ(mesh->GetSubMesh(1).firstIndex, 36u);
    EXPECT_EQ(mesh->GetSubMesh(1).indexCount + 36u, mesh->indices.size());
    EXPECT_EQ(mesh->GetSubMesh(2).indexCount, 0u) << "no third slot";
    for (std::uint32_t i = 36; i < mesh->indices.size(); ++i) {
        // Indices of a later sub-mesh still count from the start of the shared vertex list, with
        // no base to add.
        const auto& v = mesh->vertices[mesh->indices[i]];
        ASSERT_EQ(v.color, (Color32{10, 20, 30, 255}));
        ASSERT_EQ(v.mask, 1.0f);
    }
    EXPECT_EQ(mesh->vertices[mesh->indices[0]].mask, 0.0f);
}

TEST(MeshBuilder, CopiesAreNewMeshesToTheBackendsAndDeathIsReported)
{
    // The list is shared by all meshes, so serials left by earlier tests are cleared first.
    Engine::Render::Mesh::ReleasedSerials().clear();
    std::uint64_t serial = 0;
    {
        const auto mesh = Primitives::Box();
        const Mesh copy = *mesh;
        EXPECT_NE(copy.Serial(), mesh->Serial());
        EXPECT_EQ(copy.vertices.size(), mesh->vertices.size());
        // Kept outside the scope, because the mesh is gone when the list is searched. The copy
        // dies there too, so the list is searched for this serial and not compared whole.
        serial = mesh->Serial();
    }
    const auto& released = Engine::Render::Mesh::ReleasedSerials();
    EXPECT_NE(std::find(released.begin(), released.end(), serial), released.end());
}

} // namespace
