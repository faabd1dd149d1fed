/*
 * Makes the game's scene templates by name and checks the finished objects for what other code
 * expects of them: named children, components, materials and layers. The fixture collects the
 * published names from constants and tables, and the first test builds them one after another; the
 * later tests look closely at the tile, the board objects, the camera rig and the dice walls. The
 * last two go through data tables, matching effect records with templates and sounds, and start
 * points with flight paths. Lookups that later lines dereference or index by are mostly ASSERTs,
 * while independent facts are EXPECTs.
 */
#include "Content/SceneLayout.h"
#include "Content/SceneTemplates.h"
#include "Content/Sounds/SoundTags.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Templates.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/FullScreenPass.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Scene3D/Renderer.h"
#include "Support/EngineFixture.h"
#include "SceneTemplateLibrary.h"
#include "Support/MeshChecks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Content;
using namespace Content::SceneTemplates;
using namespace Engine::Core;
using Engine::Scene3D::MeshRenderer;
using Engine::Scene3D::Renderer;

namespace {

// gtest builds a new fixture for each test, so the constructor's library call has run before a
// test body asks Templates for a name.
class SceneTemplatesTest : public Testing::EngineFixture {
protected:
    // The result is discarded because the tests reach the templates through Templates by name, not
    // through the library object.
    SceneTemplatesTest() { (void)Testing::SceneTemplateLibrary(); }

    // Every name the headers publish.
    static std::vector<std::string_view> PublishedNames()
    {
        // These are the names published as single constants. CameraRig and DiceWalls belong here
        // too, although they are the two that carry no renderers.
        std::vector<std::string_view> names{CrystalLeftover, PrizeBox, CarrierPrizeBox, Crystal, LandMine, Gem, Health, Shield,
                                            ExplosiveTank, Barricade, BarricadePieces, GemMagnet, RangedShotScope, CarrierAirplane,
                                            PassingAirplane, TurnPointer, Bullet, Die, SceneLayout::CameraRig, SceneLayout::DiceWalls};
        // Tanks and Drones are added whole, so a new entry in either is checked without a change
        // here.
        names.insert(names.end(), Tanks.begin(), Tanks.end());
        names.insert(names.end(), Drones.begin(), Drones.end());
        // An environment brings its scenery, tile and pillar, then its decorations. Duplicates are
        // kept, so a template named by two tables is built and checked twice.
        for (const EnvironmentRecord& e : Environments()) {
            names.insert(names.end(), {e.scenery, e.tile, e.pillar});
            for (const DecorativeRecord& d : e.decoratives)
                names.push_back(d.templateName);
        }
        // A second template is read only from dual records; a single record would otherwise put a
        // name in the list that it does not claim to have.
        for (const auto& effect : SceneLayout::EffectRecords()) {
            names.push_back(effect.templateName);
            if (effect.IsDual())
                names.push_back(effect.secondTemplate);
        }
        // The elements are views, not copies, so the strings behind the tables must outlive the
        // returned list.
        return names;
    }
};

TEST_F(SceneTemplatesTest, EveryPublishedNameMakesWellFormedArt)
{
    for (const std::string_view name : PublishedNames()) {
        // The ASSERT ends the test before Instantiate is asked for an unregistered name, so names
        // after the first missing one are not reported in that run.
        ASSERT_TRUE(Templates::Has(name)) << name;
        GameObject& made = Templates::Instantiate(name);
        const auto renderers = made.GetComponentsInChildren<Renderer>(true);
        // The comparison below works both ways: an ordinary template without a renderer fails, and
        // so does a camera rig or dice wall set that has gained one.
        const bool artless = name == SceneLayout::CameraRig || name == SceneLayout::DiceWalls;
        EXPECT_EQ(renderers.empty(), artless) << name;
        // The label joins template and child name, so a bad mesh can be traced to its object among
        // all those built here.
        for (auto* r : made.GetComponentsInChildren<MeshRenderer>(true))
            Testing::ExpectWellFormed(*r->mesh, std::string(name) + "/" + r->gameObject().Name());
        GameObject::Destroy(made);
    }
    // One frame runs after the Destroy calls, so the engine's update is exercised once the whole
    // set has been made and given up.
    Frame();
}

// What the board builder and the tile view look for on a tile, in both environments.
TEST_F(SceneTemplatesTest, TheTileHasItsNamedChildrenOutlineAndMaterials)
{
    for (const EnvironmentRecord& environment : Environments()) {
        GameObject& tile = Templates::Instantiate(environment.tile);
        // Edge Left, Overlay, StartingTile and Crack are dereferenced in the next loop, so a
        // missing child has to stop the test here.
        for (const char* child : {"Edge Left", "Edge Right", "Edge Down", "Edge Up", "Overlay", "StartingTile", "Crack"})
            ASSERT_NE(tile.FindChild(child), nullptr) << child;
        // Being found is not enough: a child left active in the template would show on a new tile
        // before anything asked for it.
        for (const char* child : {"Edge Left", "Overlay", "StartingTile", "Crack", "Highlight"})
            EXPECT_FALSE(tile.FindChild(child)->ActiveSelf()) << child << " starts hidden";
        // The outline is addressed by path and number, from "Highlight/Outline/Side 0" to "Side 3"
        // and likewise for the corners, so renaming or renumbering these children breaks the
        // lookup.
        for (int k = 0; k < 4; ++k) {
            EXPECT_NE(tile.FindChildByPath("Highlight/Outline/Side " + std::to_string(k)), nullptr);
            EXPECT_NE(tile.FindChildByPath("Highlight/Outline/Corner " + std::to_string(k)), nullptr);
        }
        EXPECT_NE(tile.FindChildByPath("Highlight/Dice Number"), nullptr);
        EXPECT_NE(tile.GetComponent<Engine::Physics::BoxCollider>(), nullptr) << "taps land on it";
        // Its own renderers are those whose material names hold "Tile"; the environment's materials
        // are looks of the library.
        const auto own = Engine::Scene3D::FindMaterials(tile, "Tile");
        EXPECT_FALSE(own.empty());
        for (const std::string_view material : {environment.tileEvenMaterial, environment.tileStartMaterial,
                                                environment.tileCornerMaterial, environment.flashingMaterial})
            EXPECT_TRUE(Models::ModelLibrary::HasMaterialLook(material)) << material;
        // The chance and the list belong together: a chance above zero needs at least one
        // decoration to choose from.
        EXPECT_GT(environment.decorativeSpawnChance, 0);
        EXPECT_FALSE(environment.decoratives.empty());
    }
    // Records are found by their enum value. The value 7, which matches no record, gives null
    // here, unlike GetEffectRecord, which throws for an unknown effect.
    EXPECT_EQ(FindEnvironment(Models::Environment::Ice)->tile, IceTile);
    EXPECT_EQ(FindEnvironment(static_cast<Models::Environment>(7)), nullptr);
}

TEST_F(SceneTemplatesTest, BoardObjectsHaveThePartsTheirViewsAnimate)
{
    // Pairs a template with children that must be found under it by exact name. The lists are
    // minimums, so additional children do not fail the test.
    struct Expect {
        std::string_view name;
        std::vector<const char*> parts;
    };
    // The first tank has the longest list; the other two are checked for five shared parts. For
    // the drones, Rotor 0 and Rotor 3 stand for the numbered set.
    const std::vector<Expect> expected{
        {Tanks[0], {"Hull", "Turret", "FirePosition", "Parachute", "Shield", "ShieldHead", "CameraOffset", "Tracks", "Exhaust"}},
        {Tanks[1], {"Hull", "Turret", "FirePosition", "Parachute", "Shield"}},
        {Tanks[2], {"Hull", "Turret", "FirePosition", "Parachute", "Shield"}},
        {Drones[0], {"Body", "Rotor 0", "Rotor 3", "Magnet", "Trail"}},
        {Drones[1], {"Body", "Rotor 0", "Rotor 3", "Magnet", "Trail"}},
        {CarrierPrizeBox, {"Drone", "Box", "Shadow", "Rotor 0", "Drone Part 0", "Drone Part 3"}},
        {Crystal, {"Crystal Shards"}},
        {ExplosiveTank, {"Hull", "Tracks", "Wheel 0", "Key", "Trail"}},
        {CarrierAirplane, {"Propeller", "Cargo"}},
        {PassingAirplane, {"Propeller"}},
        {GemMagnet, {"Magnet", "Ring"}},
        {RangedShotScope, {"Reticle"}},
    };
    // EXPECT rather than ASSERT lets one run report all the missing parts of all the templates.
    for (const Expect& e : expected) {
        GameObject& made = Templates::Instantiate(e.name);
        for (const char* part : e.parts)
            EXPECT_NE(made.FindChild(part), nullptr) << e.name << " has no " << part;
    }
    // TankPartNames is the list the headers publish, so this check follows changes to it, while
    // the table above is fixed in the test.
    GameObject& tank = Templates::Instantiate(Tanks[0]);
    for (const std::string_view part : TankPartNames)
        EXPECT_NE(tank.FindChild(part), nullptr) << part;
    // FindMaterials matches on part of a material's name. Renaming a material so that it no longer
    // holds this text leaves the result empty.
    EXPECT_FALSE(Engine::Scene3D::FindMaterials(tank, "Tank Body").empty());
    EXPECT_FALSE(Engine::Scene3D::FindMaterials(tank, "XRay").empty());
    EXPECT_FALSE(Engine::Scene3D::FindMaterials(Templates::Instantiate(Drones[1]), "Drone Body").empty());
    EXPECT_FALSE(Engine::Scene3D::FindMaterials(Templates::Instantiate(LandMine), "Land Mine").empty());
    // The crystal dissolves through its first child's material.
    GameObject& crystal = Templates::Instantiate(Crystal);
    // Child order matters here: putting another child ahead of the crystal's present first one
    // would make this read the wrong material.
    EXPECT_EQ(crystal.Children().front()->GetComponent<MeshRenderer>()->GetSharedMaterial()->name, "Crystal");
    // The two drone types look different.
    EXPECT_NE(Templates::Instantiate(Drones[0]).FindChild("Body")->GetComponent<MeshRenderer>()->mesh,
              Templates::Instantiate(Drones[1]).FindChild("Body")->GetComponent<MeshRenderer>()->mesh);
    // The barricade breaks into loose pieces that physics throws about.
    GameObject& pieces = Templates::Instantiate(BarricadePieces);
    // Four is a lower limit, so the barricade may be split more finely. Without it, an empty
    // template would pass the loop below unchecked.
    ASSERT_GE(pieces.Children().size(), 4u);
    for (GameObject* piece : pieces.Children()) {
        // A piece needs both components: the Rigidbody makes it move, and the BoxCollider gives it
        // a shape to collide with.
        EXPECT_NE(piece->GetComponent<Engine::Physics::Rigidbody>(), nullptr) << piece->Name();
        EXPECT_NE(piece->GetComponent<Engine::Physics::BoxCollider>(), nullptr) << piece->Name();
    }
}

TEST_F(SceneTemplatesTest, TheCameraRigAndTheDiceWallsAreWhatTheCameraManagerMoves)
{
    GameObject& rig = Templates::Instantiate(SceneLayout::CameraRig);
    // The camera sits on a child found by name, not on the rig's root, so the later checks go
    // through this object.
    GameObject* cameraObject = rig.FindChild(SceneLayout::MainCamera);
    ASSERT_NE(cameraObject, nullptr);
    EXPECT_TRUE(cameraObject->CompareTag("MainCamera"));
    auto* camera = cameraObject->GetComponent<Engine::Scene3D::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    // Compared by address: instantiating the rig is enough to make its camera the main one, with
    // no further call.
    EXPECT_EQ(Engine::Scene3D::Camera::Main(), camera);
    auto* pass = cameraObject->GetComponent<Engine::Scene3D::FullScreenPass>();
    ASSERT_NE(pass, nullptr);
    // The pass must already carry the black and white shader and its _StartTime property when the
    // rig is made; nothing in the test sets them.
    EXPECT_EQ(pass->material->shader, Engine::Render::Shader::BlackAndWhite);
    EXPECT_TRUE(pass->material->HasProperty("_StartTime"));
    // The camera looks down on the board.
    EXPECT_LT(cameraObject->transform().Forward().y, -0.5f);

    GameObject& walls = Templates::Instantiate(SceneLayout::DiceWalls);
    // Equal sizes are required because the loop below uses one index for both the children and the
    // names.
    ASSERT_EQ(walls.Children().size(), SceneLayout::DiceWallNames.size());
    const int layer = Layers::NameToLayer(SceneLayout::DiceBordersLayer);
    // The number goes into Layers::Mask below, so a negative value must stop the test first.
    ASSERT_GE(layer, 0);
    for (std::size_t k = 0; k < SceneLayout::DiceWallNames.size(); ++k) {
        GameObject* wall = walls.Children()[k];
        // Walls are matched by position as well as by name, so the template must create its
        // children in the order of DiceWallNames.
        EXPECT_EQ(wall->Name(), SceneLayout::DiceWallNames[k]);
        EXPECT_EQ(wall->layer, layer);
        EXPECT_NE(wall->GetComponent<Engine::Physics::BoxCollider>(), nullptr);
    }
    // Their rays leave the walls out: a wall standing in the way is not what they hit.
    walls.transform().localPosition = {0, 0, 0};
    GameObject& ground = GameObject::Create("Ground");
    auto& floor = ground.AddComponent<Engine::Physics::BoxCollider>();
    // The box is 1 high and centred at -0.5, so its top lies at y = 0. A ray starting at y = 10
    // and pointing down meets it after 10 units, well within the 100 allowed.
    floor.size = {40, 1, 40};
    floor.center = {0, -0.5f, 0};
    // Inverting the walls' mask leaves all the other layers in, including the one the ground was
    // created on.
    const unsigned everythingButWalls = ~Layers::Mask(layer);
    const auto hit = Engine::Physics::Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, everythingButWalls);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->gameObject(), &ground);
    // The same ray without the mask is the counter-check. If it also reached the ground, the first
    // hit would prove nothing about the mask, since no wall would be in its path.
    const auto blocked = Engine::Physics::Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(blocked);
    EXPECT_NE(&blocked->gameObject(), &ground) << "the walls are in the way without the mask";
}

// One table of the registry's effect records: each names a template that exists, its sound is a
// tag of the match player, and only the three dual records have a second template.
TEST_F(SceneTemplatesTest, TheEffectTableNamesRegisteredTemplatesAndKnownSounds)
{
    const auto records = SceneLayout::EffectRecords();
    // The count is fixed on purpose: 22 records use the values 0 to 21, and the out-of-range check
    // below uses 22. Adding an effect means changing both numbers.
    ASSERT_EQ(records.size(), 22u);
    std::set<std::string_view> tags;
    for (const auto& tag : Sounds::MatchSoundTags())
        tags.insert(tag.tag);
    std::set<std::string_view> fields;
    std::set<std::string_view> dual;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        // A record's position must equal its enum value, so inserting or reordering entries in
        // only one of the two fails here.
        EXPECT_EQ(static_cast<std::size_t>(r.effect), i);
        // Addresses are compared, so GetEffectRecord has to return the table's own entry and not
        // an equal copy.
        EXPECT_EQ(&SceneLayout::GetEffectRecord(r.effect), &r);
        // insert reports false in second when the field was already there, which catches two
        // records sharing a field.
        EXPECT_TRUE(fields.insert(r.field).second) << r.field;
        EXPECT_TRUE(Templates::Has(r.templateName)) << r.templateName;
        // An empty sound name is allowed and means there is no tag to check.
        if (!r.soundEffect.empty()) {
            EXPECT_TRUE(tags.contains(r.soundEffect)) << r.field << " plays " << r.soundEffect;
        }
        EXPECT_GE(r.cooldown, 0);
        if (r.IsDual()) {
            dual.insert(r.field);
            EXPECT_TRUE(Templates::Has(r.secondTemplate)) << r.secondTemplate;
        }
    }
    // Whole sets are compared, so an unexpected dual record fails just as a missing one does.
    EXPECT_EQ(dual, (std::set<std::string_view>{"boxExplosionEffect", "trapExplosionEffect", "bulletHitEffect"}));
    EXPECT_EQ(SceneLayout::GetEffectRecord(SceneLayout::SceneEffect::ExplosiveTankExplosion).field, "explosiveTankExplosionEffect");
    EXPECT_THROW((void)SceneLayout::GetEffectRecord(static_cast<SceneLayout::SceneEffect>(22)), std::out_of_range);

    // An effect template plays its particles by itself once made.
    GameObject& blast = Templates::Instantiate(SceneLayout::GetEffectRecord(SceneLayout::SceneEffect::TankExplosion).templateName);
    // The test never starts the particles itself; a few frames give them time to appear. The
    // counts are then added up, so one emitting system is enough.
    Frames(3);
    int alive = 0;
    for (auto* system : blast.GetComponentsInChildren<Engine::Scene::ParticleSystem>())
        alive += system->ParticleCount();
    EXPECT_GT(alive, 0);
}

// A decorative airplane set off from any start point flies across the board, not away from it,
// and the template has the propeller the component turns.
TEST_F(SceneTemplatesTest, PassingAirplanesStartOffScreenAndCrossTheBoard)
{
    for (const auto& start : SceneLayout::PassingAirplaneStarts) {
        GameObject& plane = Templates::Instantiate(PassingAirplane, start.position, Quaternion::Euler(start.rotation));
        ASSERT_NE(plane.FindChild("Propeller"), nullptr);
        // The plane flies along its local right axis, so the start rotations must turn that axis,
        // not forward, towards the board.
        const Vector3 heading = plane.transform().Right();
        // Points from the start to the origin with the height dropped, so only the direction over
        // the ground counts.
        const Vector3 toBoard = Vector3{-start.position.x, 0, -start.position.z}.Normalized();
        // Both vectors have length 1, so the dot product is the cosine of the angle between them:
        // above 0.7 means less than about 46 degrees off the line to the centre.
        EXPECT_GT(Vector3::Dot(heading, toBoard), 0.7f) << start.position.x << "," << start.position.z;
        // After its lifetime at the slowest speed it is past the board.
        const Vector3 end = start.position + heading * (SceneLayout::PassingAirplaneMinSpeed * SceneLayout::PassingAirplaneLifetime);
        // Measured along toBoard, the start is negative and the centre is 0. A plane starting 12
        // units out and heading straight in must therefore cover more than 18 units to end beyond
        // 6.
        EXPECT_GT(Vector3::Dot(end, toBoard), 6) << "still over the board when it is removed";
        EXPECT_GT(start.position.Length(), 9) << "starts off the board";
    }
    EXPECT_LT(SceneLayout::PassingAirplaneMinSpeed, SceneLayout::PassingAirplaneMaxSpeed);
}

} // namespace
