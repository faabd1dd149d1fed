/*
 * Fills Engine::Core::Templates with builder functions, one per template name. Tables pair names
 * with models, looks, tints and scales, and loops over them register a lambda for each row;
 * objects that need special handling are registered one by one. When a builder runs, it gets an
 * object tree from the model library, the effects code or plain GameObject::Create, then adds what
 * the board needs, such as colliders, trails, sound and clips, and returns the root. Most lambdas
 * hold the model library by reference, so the library must outlive the registered builders. The
 * environment table serves the builders and also the two lookup functions at the end.
 */
#include "Content/SceneTemplates.h"

#include "Content/Effects/EffectPresets.h"
#include "Content/Models/MotionTrails.h"
#include "Content/SceneLayout.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Templates.h"
#include "Engine/Physics/Collider.h"
#include "Content/Sounds/ClipLibrary.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene/Animation.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/TrailRenderer.h"
#include "Engine/Scene3D/SpriteRenderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/FullScreenPass.h"

#include <algorithm>

namespace Content::SceneTemplates {

using Effects::EffectLook;
using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Templates;
using Models::DecorativeModel;
using Models::Environment;
using Models::ModelLibrary;

namespace {

// The names here must match rows of DecorativeModels exactly, since that table is what registers
// the builders. The footprint is X by Y, so the dune's D2X1 takes two cells along X and one along
// Y.
constexpr auto DesertDecoratives = std::to_array<DecorativeRecord>({
    {"Desert Rock", DecorativeSize::D1X1, {0, 0, 0}},
    {"Desert Cactus", DecorativeSize::D1X1, {0, 0, 0}},
    {"Desert Bush", DecorativeSize::D1X1, {0, 0, 0}},
    {"Desert Rock Pile", DecorativeSize::D2X2, {0, 0, 0}},
    {"Desert Dune", DecorativeSize::D2X1, {0, 0, 0}},
});

// Unlike the desert dune, the ice drift is D1X2: one cell along X and two along Y, though both are
// built from the Dune model.
constexpr auto IceDecoratives = std::to_array<DecorativeRecord>({
    {"Ice Rock", DecorativeSize::D1X1, {0, 0, 0}},
    {"Ice Pine", DecorativeSize::D1X1, {0, 0, 0}},
    {"Ice Bush", DecorativeSize::D1X1, {0, 0, 0}},
    {"Ice Rock Pile", DecorativeSize::D2X2, {0, 0, 0}},
    {"Ice Drift", DecorativeSize::D1X2, {0, 0, 0}},
});

// Being constexpr at namespace scope, the table lives for the whole run, so the spans and pointers
// handed out by Environments and FindEnvironment stay valid. The order matters: the camera rig
// takes its first background colour from the front row.
constexpr auto EnvironmentTable = std::to_array<EnvironmentRecord>({
    {Environment::Desert, DesertScenery, DesertTile, DesertPillar, "Tile Even", "Tile Start", "Tile Corner", "Tile Flashing",
     0.35f, DesertDecoratives, {0.93f, 0.8f, 0.6f, 1}},
    {Environment::Ice, IceScenery, IceTile, IcePillar, "Ice Tile Even", "Ice Tile Start", "Ice Tile Corner", "Tile Flashing",
     0.35f, IceDecoratives, {0.78f, 0.86f, 0.95f, 1}},
});

// What each decorative template is made of; a drift or dune decorative is a small one.
struct DecorativeModelRecord {
    // Serves as both the registered template name and the name given to each built object.
    std::string_view name;
    Environment environment;
    DecorativeModel model;
    // Uniform scale written to the root once the model has been made at size 1.
    float scale;
};
// Each environment draws on the same model kinds with its own variant, so a new decorative needs a
// row here to be buildable and a row in its environment's list to be offered with a footprint.
constexpr auto DecorativeModels = std::to_array<DecorativeModelRecord>({
    {"Desert Rock", Environment::Desert, DecorativeModel::Rock, 1},
    {"Desert Cactus", Environment::Desert, DecorativeModel::Cactus, 1},
    {"Desert Bush", Environment::Desert, DecorativeModel::Bush, 1},
    {"Desert Rock Pile", Environment::Desert, DecorativeModel::RockPile, 1.1f},
    {"Desert Dune", Environment::Desert, DecorativeModel::Dune, 0.55f},
    {"Ice Rock", Environment::Ice, DecorativeModel::Rock, 1},
    {"Ice Pine", Environment::Ice, DecorativeModel::Pine, 1},
    {"Ice Bush", Environment::Ice, DecorativeModel::Bush, 1},
    {"Ice Rock Pile", Environment::Ice, DecorativeModel::RockPile, 1.1f},
    {"Ice Drift", Environment::Ice, DecorativeModel::Dune, 0.5f},
});

// The particle look of each effect template (SceneLayout's records and their second templates).
struct EffectLookRecord {
    std::string_view name;
    EffectLook look;
    Color tint;
    // Uniform scale for the effect's root; it lets rows share a look and tint and differ in size
    // alone, as the three Tank Landing rows do with 1, 1.35 and 0.75.
    float scale;
};
// Many names share few looks: tint and scale set them apart. Names must stay unique, because each
// row is registered under its own name.
constexpr auto EffectLooks = std::to_array<EffectLookRecord>({
    {"Box Explosion", EffectLook::Explosion, {1, 1, 1, 1}, 0.8f},
    {"Box Explosion Debris", EffectLook::Shatter, {0.6f, 0.36f, 0.9f, 1}, 1},
    {"Trap Explosion", EffectLook::Explosion, {1, 0.9f, 0.8f, 1}, 1},
    {"Trap Explosion Debris", EffectLook::Dust, {0.8f, 0.7f, 0.55f, 1}, 1.2f},
    {"Health Claim", EffectLook::Sparks, {1, 0.4f, 0.45f, 1}, 0.8f},
    {"Gem Claim", EffectLook::Sparks, {0.35f, 1, 0.6f, 1}, 0.7f},
    {"Gem Shatter", EffectLook::Shatter, {0.3f, 0.95f, 0.55f, 1}, 1},
    {"Level Up", EffectLook::Stars, {1, 0.85f, 0.3f, 1}, 1.2f},
    {"Tank Damage", EffectLook::Sparks, {1, 0.6f, 0.25f, 1}, 0.8f},
    {"Tank Smoke", EffectLook::Smoke, {0.35f, 0.33f, 0.32f, 1}, 0.7f},
    {"Tank Explosion", EffectLook::Explosion, {1, 1, 1, 1}, 1.2f},
    {"Tank Fire", EffectLook::Flash, {1, 0.85f, 0.5f, 1}, 1},
    {"Dice Collide", EffectLook::Dust, {0.95f, 0.88f, 0.72f, 1}, 0.45f},
    {"Tank Landing", EffectLook::Dust, {0.95f, 0.85f, 0.65f, 1}, 1},
    {"Tank Landing Big", EffectLook::Dust, {0.95f, 0.85f, 0.65f, 1}, 1.35f},
    {"Tank Landing Small", EffectLook::Dust, {0.95f, 0.85f, 0.65f, 1}, 0.75f},
    {"Tank Stun", EffectLook::Stars, {1, 1, 1, 1}, 0.8f},
    {"Confetti", EffectLook::Confetti, {1, 1, 1, 1}, 1.5f},
    {"Confetti 2", EffectLook::Confetti, {1, 0.9f, 0.7f, 1}, 1.2f},
    {"Smoke", EffectLook::Smoke, {1, 1, 1, 1}, 1},
    {"Bullet Hit", EffectLook::Explosion, {1, 0.9f, 0.75f, 1}, 0.5f},
    {"Bullet Hit Sparks", EffectLook::Sparks, {1, 0.75f, 0.35f, 1}, 0.7f},
    {"Part Fire", EffectLook::Fire, {1, 1, 1, 1}, 0.5f},
    {"Landmine Radar", EffectLook::Pulse, {1, 1, 1, 1}, 1},
    {"Explosive Tank Explosion", EffectLook::Explosion, {1, 0.85f, 0.7f, 1}, 1},
});

// Callers pass full edge lengths and a centre relative to the object's origin. An object standing
// on its origin therefore has its centre at about half its height: the prize box is 0.34 high with
// its centre at 0.17.
void AddBoxCollider(GameObject& object, Vector3 size, Vector3 center)
{
    auto& collider = object.AddComponent<Engine::Physics::BoxCollider>();
    collider.size = size;
    collider.center = center;
}

// Registers `make` (GameObject&(GameObject* parent)) under `name`.
template <class Make>
void Register(std::string_view name, Make make)
{
    // `make` is copied into the stored function, so whatever it captures by reference must still
    // exist when the template is built. The return type is spelled out because a lambda would
    // otherwise deduce a plain GameObject and return a copy instead of the object in the tree.
    Templates::Register(std::string(name), [make](GameObject* parent) -> GameObject& { return make(parent); });
}

void RegisterEnvironments(ModelLibrary& lib)
{
    for (const EnvironmentRecord& record : EnvironmentTable) {
        // A local copy lets the three lambdas capture the enum by value and not depend on the loop
        // variable.
        const Environment environment = record.environment;
        Register(record.scenery, [&lib, environment](GameObject* parent) -> GameObject& { return lib.CreateScenery(environment, parent); });
        Register(record.tile, [&lib, environment](GameObject* parent) -> GameObject& {
            // The collider goes on the tile's root. It is 0.9 wide on a grid of unit cells, which
            // leaves a gap of 0.1 between neighbours, so a tap on the seam does not hit two tiles.
            // With height 0.2 and centre -0.035 it reaches from -0.135 to 0.065 about the tile's
            // origin.
            GameObject& tile = lib.CreateTile(environment, parent);
            // Taps land on the tile's block, on the layer the tap detection casts on.
            AddBoxCollider(tile, {0.9f, 0.2f, 0.9f}, {0, -0.035f, 0});
            // The layer is set on the root, the same object that carries the collider, because a
            // layer-filtered cast looks at the collider's object.
            tile.layer = Engine::Core::Layers::Define("Tiles");
            return tile;
        });
        Register(record.pillar, [&lib, environment](GameObject* parent) -> GameObject& { return lib.CreatePillar(environment, parent); });
    }
    // The record is captured by value; its name is a view of a string literal, so the copy stays
    // valid after the loop has ended.
    for (const DecorativeModelRecord& record : DecorativeModels)
        Register(record.name, [&lib, record](GameObject* parent) -> GameObject& {
            GameObject& object = lib.CreateDecorative(record.environment, record.model, 1, parent);
            // Naming the root after the template tells, say, a desert rock from an ice rock, which
            // come from the same DecorativeModel value.
            object.SetName(std::string(record.name));
            // This assigns the root's scale and does not multiply it, so any scale the library had
            // put on the root is replaced.
            object.transform().localScale = {record.scale, record.scale, record.scale};
            return object;
        });
    // Registered outside the loops because one leftover serves every environment.
    Register(CrystalLeftover, [&lib](GameObject* parent) -> GameObject& { return lib.CreateCrystalLeftover(parent); });
}

// What makes a tank's model work on the board: exhaust smoke, track marks, the engine loop, the
// parachute's landing clip and the layer its flying parts take.
void AddTankWorkings(GameObject& tank)
{
    // A tank model without an exhaust simply gets no smoke; the parachute below is treated the
    // same way.
    if (GameObject* exhaust = tank.FindChild("Exhaust")) {
        // The smoke leaves the pipe's open end, backwards and a little up.
        GameObject& smoke = GameObject::Create("Exhaust Smoke", exhaust);
        smoke.transform().localPosition = {0, 0, -0.04f};
        smoke.transform().localRotation = Quaternion::Euler(-15, 180, 0);
        Effects::Configure(smoke.AddComponent<Engine::Scene::ParticleSystem>(), EffectLook::Exhaust);
    }
    GameObject& marks = GameObject::Create("Tracks Trail", &tank);
    // Tanks face +z, so the marks start 0.2 behind the origin, and the lift of 0.01 keeps the
    // strip from lying in the same plane as the surface under it.
    marks.transform().localPosition = {0, 0.01f, -0.2f};
    auto& trail = marks.AddComponent<Engine::Scene::TrailRenderer>();
    trail.time = 1.2f;
    trail.widthMultiplier = 0.36f;
    trail.minVertexDistance = 0.04f;
    // One dark colour key holds for the whole strip while the alpha keys, given as value then
    // time, run from 0.45 at 0 to 0 at 1, so the marks fade out along their length.
    trail.colorGradient = Engine::Scene::Gradient({{Engine::Core::Color{0.22f, 0.2f, 0.18f, 1}, 0}}, {{0.45f, 0}, {0, 1}});
    // The trail starts switched off, so a tank that is being placed or carried in draws no streak;
    // whatever drives the tank has to turn it on.
    trail.emitting = false;

    auto& engine = tank.AddComponent<Engine::Audio::AudioSource>();
    // The first tank built pays for synthesising the clip unless ClipLibrary::Preload has run;
    // later tanks share the cached one.
    engine.clip = Sounds::ClipLibrary::Get("EngineLoop");
    engine.loop = true;
    engine.playOnAwake = true;
    // The loop starts with the tank but silent. Raising the volume later brings the engine in
    // without having to start playback.
    engine.SetVolume(0);

    if (GameObject* parachute = tank.FindChild("Parachute")) {
        // The canopy sags, tips over and sinks behind the tank once it has landed.
        const Vector3 size = parachute->transform().localScale;
        Engine::Scene::AnimationClip land;
        land.name = std::string(ParachuteLandClip);
        land.length = 0.6f;
        land.Add("", Engine::Scene::AnimatedProperty::LocalScale,
                 {{0, size, Engine::Tween::Ease::OutQuad}, {0.25f, Vector3::Scale(size, {1.15f, 0.45f, 1.15f})}, {0.6f, Vector3::Scale(size, {1.3f, 0.08f, 1.3f})}});
        // The angle and position keys are absolute local values starting from zero, unlike the
        // scale keys, which are relative to the model.
        land.Add("", Engine::Scene::AnimatedProperty::LocalEulerAngles, {{0, {0, 0, 0}, Engine::Tween::Ease::InQuad}, {0.6f, {-70, 0, 0}}});
        land.Add("", Engine::Scene::AnimatedProperty::LocalPosition, {{0, {0, 0, 0}}, {0.6f, {0, -0.05f, -0.25f}}});
        parachute->AddComponent<Engine::Scene::Animation>().AddClip(std::move(land));
    }
    // The returned index is not needed here; the call makes sure the layer's name is defined by
    // the time a tank exists whose parts may be moved to it.
    Engine::Core::Layers::Define(TanksPartsLayer);
}

void RegisterBoardObjects(ModelLibrary& lib)
{
    // The index in Tanks is cast to Models::TankModel, so the order of the names must follow that
    // enum. Reordering either one alone would register models under the wrong names.
    for (std::size_t type = 0; type < Tanks.size(); ++type)
        Register(Tanks[type], [&lib, type](GameObject* parent) -> GameObject& {
            GameObject& tank = lib.CreateTank(static_cast<Models::TankModel>(type), parent);
            // All tank types share this one collider, whatever the size of their model. It reaches
            // from about the ground to 0.345.
            AddBoxCollider(tank, {0.5f, 0.35f, 0.6f}, {0, 0.17f, 0});
            // Must follow CreateTank, because it finds the exhaust and the parachute among the
            // model's children.
            AddTankWorkings(tank);
            return tank;
        });
    // As with the tanks, the position in Drones is the variant number given to the library.
    for (std::size_t variant = 0; variant < Drones.size(); ++variant)
        Register(Drones[variant], [&lib, variant](GameObject* parent) -> GameObject& {
            GameObject& drone = lib.CreateDrone(parent, static_cast<int>(variant));
            // The trail hangs on a child that marks where it starts; a variant without that child
            // is returned without a trail.
            if (GameObject* trail = drone.FindChild("Trail"))
                Models::AddDroneTrail(*trail, lib);
            return drone;
        });
    Register(PrizeBox, [&lib](GameObject* parent) -> GameObject& {
        GameObject& box = lib.CreatePrizeBox(parent);
        // The cube stands on the origin: centre 0.17, half of the height 0.34.
        AddBoxCollider(box, {0.34f, 0.34f, 0.34f}, {0, 0.17f, 0});
        return box;
    });
    Register(CarrierPrizeBox, [&lib](GameObject* parent) -> GameObject& { return lib.CreateCarrierPrizeBox(parent); });
    Register(Crystal, [&lib](GameObject* parent) -> GameObject& {
        GameObject& crystal = lib.CreateCrystal(parent);
        AddBoxCollider(crystal, {0.3f, 0.45f, 0.3f}, {0, 0.22f, 0});
        return crystal;
    });
    Register(LandMine, [&lib](GameObject* parent) -> GameObject& { return lib.CreateLandMine(parent); });
    Register(Gem, [&lib](GameObject* parent) -> GameObject& {
        GameObject& gem = lib.CreateGem(parent);
        Models::AddGemTrail(gem, lib);
        return gem;
    });
    Register(Health, [&lib](GameObject* parent) -> GameObject& { return lib.CreateHealthItem(parent); });
    Register(Shield, [&lib](GameObject* parent) -> GameObject& { return lib.CreateShieldItem(parent); });
    Register(ExplosiveTank, [&lib](GameObject* parent) -> GameObject& { return lib.CreateExplosiveTank(parent); });
    Register(Barricade, [&lib](GameObject* parent) -> GameObject& {
        GameObject& barricade = lib.CreateBarricade(parent);
        // Wide along x and thin along z, matching a road block that lies across local x; it spans
        // 0 to 0.4 in height.
        AddBoxCollider(barricade, {0.8f, 0.4f, 0.1f}, {0, 0.2f, 0});
        return barricade;
    });
    Register(BarricadePieces, [&lib](GameObject* parent) -> GameObject& { return lib.CreateBarricadePieces(parent); });
    Register(GemMagnet, [&lib](GameObject* parent) -> GameObject& { return lib.CreateGemMagnet(parent); });
    Register(RangedShotScope, [&lib](GameObject* parent) -> GameObject& { return lib.CreateRangedShotScope(parent); });
    Register(CarrierAirplane, [&lib](GameObject* parent) -> GameObject& {
        // The flag selects the carrier's version of the airplane; PassingAirplane below passes
        // false and keeps the pose the library gives it.
        GameObject& plane = lib.CreateAirplane(true, parent);
        // Its own pose: high on the left of the portrait screen, flying across it (the rig's yaw).
        plane.transform().localPosition = {-8.5f, 5, 8.5f};
        // Only the yaw of the camera rig is used. Taking its pitch as well would tilt the plane
        // out of level flight.
        plane.transform().localRotation = Quaternion::Euler(0, SceneLayout::CameraRigRotation.y, 0);
        return plane;
    });
    Register(PassingAirplane, [&lib](GameObject* parent) -> GameObject& { return lib.CreateAirplane(false, parent); });
    Register(TurnPointer, [&lib](GameObject* parent) -> GameObject& { return lib.CreatePointer(parent); });
    Register(Bullet, [&lib](GameObject* parent) -> GameObject& { return lib.CreateBullet(parent); });
    Register(Die, [&lib](GameObject* parent) -> GameObject& {
        GameObject& die = lib.CreateDie(0.4f, parent);
        // A die is centred on its origin, so the collider needs no offset, and its edge must equal
        // the 0.4 given to CreateDie.
        AddBoxCollider(die, {0.4f, 0.4f, 0.4f}, {});
        return die;
    });
    Register(SimulationDice, [&lib](GameObject* parent) -> GameObject& {
        // One constant sets the die, its collider, the ring and the trail width, so they keep
        // their proportions if it changes.
        GameObject& die = lib.CreateDie(SimulationDiceSize, parent);
        // CreateDie also builds the plain Die template, so the simulated die is given its own name
        // here.
        die.SetName(std::string(SimulationDice));
        AddBoxCollider(die, {SimulationDiceSize, SimulationDiceSize, SimulationDiceSize}, {});
        // The marker first: a soft ring round the die that shows where it is on a busy board.
        GameObject& marker = GameObject::Create("Marker", &die);
        auto& ring = marker.AddComponent<Engine::Scene3D::SpriteRenderer>();
        ring.sprite = lib.GetTexture("Ring");
        // At 1.9 edges the sprite is larger than the cube's corner-to-corner diagonal of about
        // 1.73 edges, so the die does not outgrow it however it is turned.
        ring.size = {SimulationDiceSize * 1.9f, SimulationDiceSize * 1.9f};
        ring.color = Color{1, 1, 1, 0.55f};
        // The marker is a child of a tumbling die; as a billboard it keeps facing the camera
        // instead of turning with it.
        ring.alignment = Engine::Scene3D::SpriteAlignment::Billboard;
        auto& trail = die.AddComponent<Engine::Scene::TrailRenderer>();
        trail.time = 0.35f;
        trail.widthMultiplier = SimulationDiceSize * 0.6f;
        trail.colorGradient.SetKeys({{Color::White(), 0}}, {{0.6f, 0}, {0, 1}});
        trail.material = "Soft Circle";
        // Called last, once the trail and its material are set, in the same order as in
        // RegisterEffects: first the tree, then the renderers.
        Models::AttachEffectRenderers(die, lib);
        return die;
    });
}

void RegisterEffects(ModelLibrary& lib)
{
    // Every effect goes through the same three steps: build by look and tint, scale the root, then
    // attach renderers to the finished tree.
    for (const EffectLookRecord& record : EffectLooks)
        Register(record.name, [&lib, record](GameObject* parent) -> GameObject& {
            GameObject& effect = Effects::BuildEffect(record.look, std::string(record.name), record.tint, parent);
            effect.transform().localScale = {record.scale, record.scale, record.scale};
            Models::AttachEffectRenderers(effect, lib);
            return effect;
        });
}

// Takes no model library, because the rig and the walls consist of engine components alone.
void RegisterRigAndWalls()
{
    Register(SceneLayout::CameraRig, [](GameObject* parent) -> GameObject& {
        GameObject& rig = GameObject::Create(std::string(SceneLayout::CameraRig), parent);
        // The rotation sits on the rig and the offset on the camera below it, so the camera's
        // local position is measured along the rig's turned axes, and moving the rig shifts the
        // view without changing its angle.
        rig.transform().localRotation = Quaternion::Euler(SceneLayout::CameraRigRotation);
        GameObject& cameraObject = GameObject::Create(std::string(SceneLayout::MainCamera), &rig);
        cameraObject.tag = "MainCamera";
        cameraObject.transform().localPosition = SceneLayout::CameraLocalPosition;
        auto& camera = cameraObject.AddComponent<Engine::Scene3D::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5;
        camera.nearClipPlane = SceneLayout::CameraNearClip;
        camera.farClipPlane = SceneLayout::CameraFarClip;
        // A starting value only in that it is the first table row's colour; another environment
        // needs its own background set on the camera.
        camera.backgroundColor = EnvironmentTable.front().background;
        // The pass starts with the colour fully back; the board builder restarts it.
        cameraObject.AddComponent<Engine::Scene3D::FullScreenPass>(Engine::Scene3D::FullScreenPass::BlackAndWhiteMaterial(-100, 1));
        return rig;
    });
    Register(SceneLayout::DiceWalls, [](GameObject* parent) -> GameObject& {
        GameObject& walls = GameObject::Create(std::string(SceneLayout::DiceWalls), parent);
        const int layer = Engine::Core::Layers::Define(SceneLayout::DiceBordersLayer);
        // The walls share the camera rig's yaw, so they run parallel to the screen's edges and not
        // to the world axes.
        const float yaw = SceneLayout::CameraRigRotation.y;
        // Left and right run up the screen (along their z), top and bottom across it (along x).
        const std::array<std::pair<Vector3, float>, 4> shapes{{{{0.2f, 4, 30}, yaw},
                                                               {{0.2f, 4, 30}, yaw},
                                                               {{30, 4, 0.2f}, yaw},
                                                               {{30, 4, 0.2f}, yaw + 180}}};
        // Shapes and DiceWallNames are matched by index, so both must keep the order left, right,
        // top, bottom. No position is set, so the four walls share the group's origin until they
        // are moved out to their edges.
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            GameObject& wall = GameObject::Create(std::string(SceneLayout::DiceWallNames[k]), &walls);
            wall.layer = layer;
            wall.transform().localRotation = Quaternion::Euler(0, shapes[k].second, 0);
            // Half the height as centre makes each wall stand on its origin: 4 high, so it spans 0
            // to 4.
            AddBoxCollider(wall, shapes[k].first, {0, shapes[k].first.y * 0.5f, 0});
        }
        return walls;
    });
}

} // namespace

std::span<const EnvironmentRecord> Environments() { return EnvironmentTable; }

// The result points into the static table, so callers may keep it and must not delete it.
const EnvironmentRecord* FindEnvironment(Environment environment)
{
    const auto it = std::find_if(EnvironmentTable.begin(), EnvironmentTable.end(),
                                 [environment](const EnvironmentRecord& e) { return e.environment == environment; });
    return it != EnvironmentTable.end() ? &*it : nullptr;
}

// The four groups are independent of each other, so their order is free. Each call replaces the
// library the builders refer to, and that library has to stay alive as long as templates may be
// built.
void RegisterSceneTemplates(ModelLibrary& library)
{
    RegisterEnvironments(library);
    RegisterBoardObjects(library);
    RegisterEffects(library);
    RegisterRigAndWalls();
}

} // namespace Content::SceneTemplates
