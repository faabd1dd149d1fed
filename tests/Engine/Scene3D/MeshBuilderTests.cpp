#include "Engine/Scene3D/MeshBuilder.h"
#include "Engine/Scene3D/Models/ModelLibrary.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Scene3D/Expect.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine::Core;
using namespace Engine::Scene3D;
using Engine::Render::Bounds;
using Engine::Render::Mesh;

namespace {

using Testing::ExpectNear;

// Every triangle faces where its corners' normals point, and every normal has unit length: what
// back-face culling and lighting need.
void ExpectWellFormed(const Mesh& mesh, const std::string& what)
{
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << what;
    for (const auto& v : mesh.vertices)
        ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-3f) << what;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const auto& a = mesh.vertices.at(mesh.indices[t]);
        const auto& b = mesh.vertices.at(mesh.indices[t + 1]);
        const auto& c = mesh.vertices.at(mesh.indices[t + 2]);
        const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(Vector3::Dot(face, a.normal + b.normal + c.normal), 0) << what << ", triangle " << t / 3;
    }
}

struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    std::size_t vertices;
    std::size_t triangles;
    Vector3 min;
    Vector3 max;
};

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
    ExpectNear(mesh->GetBounds().Min(), c.min, 1e-3f);
    ExpectNear(mesh->GetBounds().Max(), c.max, 1e-3f);
    ExpectWellFormed(*mesh, c.name);
}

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
    builder.SetColor({10, 20, 30, 255});
    builder.SetMask(1);
    builder.Sphere(0.5f, 4, 8);
    const auto mesh = builder.Build("Two parts");
    ASSERT_EQ(mesh->SubMeshCount(), 2);
    EXPECT_EQ(mesh->GetSubMesh(0).firstIndex, 0u);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 36u);
    EXPECT_EQ(mesh->GetSubMesh(1).firstIndex, 36u);
    EXPECT_EQ(mesh->GetSubMesh(1).indexCount + 36u, mesh->indices.size());
    EXPECT_EQ(mesh->GetSubMesh(2).indexCount, 0u) << "no third slot";
    for (std::uint32_t i = 36; i < mesh->indices.size(); ++i) {
        const auto& v = mesh->vertices[mesh->indices[i]];
        ASSERT_EQ(v.color, (Color32{10, 20, 30, 255}));
        ASSERT_EQ(v.mask, 1.0f);
    }
    EXPECT_EQ(mesh->vertices[mesh->indices[0]].mask, 0.0f);
}

TEST(MeshBuilder, CopiesAreNewMeshesToTheBackendsAndDeathIsReported)
{
    Engine::Render::Mesh::ReleasedSerials().clear();
    std::uint64_t serial = 0;
    {
        const auto mesh = Primitives::Box();
        const Mesh copy = *mesh;
        EXPECT_NE(copy.Serial(), mesh->Serial());
        EXPECT_EQ(copy.vertices.size(), mesh->vertices.size());
        serial = mesh->Serial();
    }
    const auto& released = Engine::Render::Mesh::ReleasedSerials();
    EXPECT_NE(std::find(released.begin(), released.end(), serial), released.end());
}

class ModelTest : public Testing::EngineFixture {};

// The art the views animate is found under the names they look for, and every mesh is well
// formed (faces outward, normals of unit length).
TEST_F(ModelTest, ModelsCarryTheNamedPartsTheViewsLookFor)
{
    Engine::Render::TextureStore textures;
    ModelLibrary library(textures);
    struct Expect {
        GameObject* model;
        std::vector<const char*> parts;
    };
    const std::vector<Expect> models{
        {&library.CreateTile(Environment::Desert),
         {"Edge Left", "Edge Right", "Edge Down", "Edge Up", "Overlay", "Highlight", "StartingTile", "Crack", "Dice Number",
          "Side 0", "Side 3", "Corner 0", "Corner 3"}},
        {&library.CreateTank(TankModel::Regular), {"Hull", "Tracks", "Wheel 0", "Wheel 7", "Turret", "Barrel", "FirePosition",
                                                   "Exhaust", "Parachute", "Shield", "ShieldHead", "CameraOffset"}},
        {&library.CreateTank(TankModel::Big), {"Turret", "Wheel 9", "FirePosition"}},
        {&library.CreateTank(TankModel::Fast), {"Turret", "Wheel 7", "FirePosition"}},
        {&library.CreateExplosiveTank(), {"Hull", "Key", "Trail", "Wheel 5"}},
        {&library.CreateDrone(), {"Body", "Rotor 0", "Rotor 3", "Magnet"}},
        {&library.CreateCarrierPrizeBox(), {"Drone", "Rotor 3", "Box", "Shadow"}},
        {&library.CreateCrystal(), {"Crystal Shards", "Crystal Base"}},
        {&library.CreateLandMine(), {"Light"}},
    };
    for (const Expect& e : models)
        for (const char* part : e.parts)
            EXPECT_NE(e.model->FindChild(part), nullptr) << e.model->Name() << " has no " << part;

    // The crystal's dissolving material is on its first child; a tank's materials are the ones
    // the seat tint looks for.
    EXPECT_EQ(models[7].model->Children().front()->GetComponent<MeshRenderer>()->GetSharedMaterial()->name, "Crystal");
    std::vector<std::string> tankMaterials;
    for (auto* r : models[1].model->GetComponentsInChildren<MeshRenderer>())
        for (const auto& m : r->sharedMaterials)
            tankMaterials.push_back(m->name);
    EXPECT_NE(std::find(tankMaterials.begin(), tankMaterials.end(), "Tank Body XRay"), tankMaterials.end());
    EXPECT_NE(std::find(tankMaterials.begin(), tankMaterials.end(), "Tank Tracks XRay"), tankMaterials.end());

    for (auto* made : {&library.CreateDie(), &library.CreatePrizeBox(), &library.CreateBarricade(), &library.CreateGem(),
                       &library.CreateHealthItem(), &library.CreateBullet(), &library.CreatePillar(Environment::Ice)})
        for (auto* r : made->GetComponentsInChildren<MeshRenderer>(true))
            ExpectWellFormed(*r->mesh, made->Name());
    for (const Expect& e : models)
        for (auto* r : e.model->GetComponentsInChildren<MeshRenderer>(true))
            ExpectWellFormed(*r->mesh, e.model->Name() + "/" + r->gameObject().Name());
}

TEST_F(ModelTest, MeshesAndMaterialsAreSharedAndPicturesRegisteredOnce)
{
    Engine::Render::TextureStore textures;
    ModelLibrary library(textures);
    auto& a = library.CreateTile(Environment::Desert);
    auto& b = library.CreateTile(Environment::Desert);
    const auto* topA = a.FindChild("Top")->GetComponent<MeshRenderer>();
    const auto* topB = b.FindChild("Top")->GetComponent<MeshRenderer>();
    EXPECT_EQ(topA->mesh, topB->mesh);
    EXPECT_EQ(topA->GetSharedMaterial(), topB->GetSharedMaterial());
    EXPECT_EQ(topA->GetSharedMaterial()->name, "Tile");
    EXPECT_EQ(library.GetTileMaterials(Environment::Ice).even->name, "Ice Tile Even");
    const auto count = textures.Count();
    EXPECT_EQ(library.GetTexture("Die 3"), library.GetTexture("Die 3"));
    EXPECT_EQ(textures.Count(), count + 1);
    EXPECT_EQ(library.GetTexture("Die 9"), Engine::Render::NoTexture);
    EXPECT_EQ(textures.SizeOf(library.GetTexture("Treads")).width, 64);
}

} // namespace
