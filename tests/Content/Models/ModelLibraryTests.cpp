/*
 * Checks the models a ModelLibrary builds: that their parts can be found by name, that their
 * meshes are well formed, and that meshes, materials and textures are shared instead of made
 * again. Part and material names are plain strings, so renaming one in the library breaks whoever
 * looks it up without any compile error; these tests are where that shows. Each test has its own
 * texture store and library, so counts and sharing do not depend on the other test.
 */
#include "Content/Models/ModelLibrary.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Support/EngineFixture.h"
#include "Support/MeshChecks.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Content::Models;
using namespace Engine::Core;
using Engine::Scene3D::MeshRenderer;

namespace {

using Testing::ExpectWellFormed;

class ModelTest : public Testing::EngineFixture {};

// The art the views animate is found under the names they look for, and every mesh is well
// formed (faces outward, normals of unit length).
TEST_F(ModelTest, ModelsCarryTheNamedPartsTheViewsLookFor)
{
    // Declared before the library that is built on it, so it is destroyed after it.
    Engine::Render::TextureStore textures;
    ModelLibrary library(textures);
    struct Expect {
        GameObject* model;
        std::vector<const char*> parts;
    };
    // The order matters: entries 1, the regular tank, and 7, the crystal, are picked by index
    // below, so new models belong at the end. Numbered parts are mostly checked by a sample, such
    // as Wheel 0 and Wheel 7, not one by one.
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
    // A renderer can carry several materials, so the names are gathered from all of them.
    // Duplicates do no harm, as only presence is checked.
    std::vector<std::string> tankMaterials;
    for (auto* r : models[1].model->GetComponentsInChildren<MeshRenderer>())
        for (const auto& m : r->sharedMaterials)
            tankMaterials.push_back(m->name);
    EXPECT_NE(std::find(tankMaterials.begin(), tankMaterials.end(), "Tank Body XRay"), tankMaterials.end());
    EXPECT_NE(std::find(tankMaterials.begin(), tankMaterials.end(), "Tank Tracks XRay"), tankMaterials.end());

    // These models have no part names to check here, only their meshes.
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
    // The pointers are compared, not the contents, so two equal copies of a mesh would fail.
    EXPECT_EQ(topA->mesh, topB->mesh);
    EXPECT_EQ(topA->GetSharedMaterial(), topB->GetSharedMaterial());
    EXPECT_EQ(topA->GetSharedMaterial()->name, "Tile");
    EXPECT_EQ(library.GetTileMaterials(Environment::Ice).even->name, "Ice Tile Even");
    // Counted after the tiles are made, so that only the die picture is measured. The first
    // request registers it and the second returns the same id, which makes the total grow by one,
    // not two.
    const auto count = textures.Count();
    EXPECT_EQ(library.GetTexture("Die 3"), library.GetTexture("Die 3"));
    EXPECT_EQ(textures.Count(), count + 1);
    // A name the library does not know gives NoTexture instead of an error.
    EXPECT_EQ(library.GetTexture("Die 9"), Engine::Render::NoTexture);
    EXPECT_EQ(textures.SizeOf(library.GetTexture("Treads")).width, 64);
}

} // namespace
