#pragma once
// The board's art, built in code: the templates the board views are made from (tiles, pillars,
// scenery, tanks, drones, prize boxes, the crystal, mines, barricades, dice, items, bullets) and
// the materials and pictures they share.
//
// Each Create function builds a fresh object tree in the scene being built and gives its root.
// Meshes are made once per library and shared; materials are shared by name, so a view that
// changes one object's colours asks that renderer for its own copy (Renderer::GetMaterial). The
// names below are what the views look for: child objects by name (GameObject::FindChild) and
// materials by what their names contain.
//
// Sizes are in board units: a tile is a little under 1 wide, so neighbouring cells meet; +z is an
// object's forward, +y up. Objects stand on their root's origin unless said otherwise.

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/TextureStore.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine::Scene3D {
class MeshBuilder;
} // namespace Engine::Scene3D

namespace Content::Models {

// In the order of the rules' environments and piece types.
enum class Environment { Desert = 0, Ice = 1 };
enum class TankModel { Regular = 0, Big = 1, Fast = 2 };
enum class DecorativeModel { Rock, RockPile, Cactus, Bush, Dune, Pine };

// The materials of one environment's tiles, as the board builder applies them.
struct TileMaterials {
    Engine::Render::MaterialPtr tile;   // every tile's own top
    Engine::Render::MaterialPtr even;   // tiles with an odd index
    Engine::Render::MaterialPtr start;  // the starting tile
    Engine::Render::MaterialPtr corner; // corner tiles
    Engine::Render::MaterialPtr flashing; // a highlighted tile ("_OverlayColor" takes the seat colour)
};

class ModelLibrary {
public:
    explicit ModelLibrary(Engine::Render::TextureStore& textures);
    ModelLibrary(const ModelLibrary&) = delete;
    ModelLibrary& operator=(const ModelLibrary&) = delete;

    // Over TextureStore::Shared().
    [[nodiscard]] static ModelLibrary& Shared();

    [[nodiscard]] Engine::Render::TextureStore& Textures() { return textures; }
    // A shared material by name, made on first use with this library's look; an unknown name
    // gives a plain white lit material of that name.
    [[nodiscard]] Engine::Render::MaterialPtr GetMaterial(const std::string& name);
    // Whether GetMaterial has a look of this library for the name (rather than the plain default).
    [[nodiscard]] static bool HasMaterialLook(std::string_view name);
    // A picture by name: the sprites of assets/sprites/manifest.txt ("Die 1" to "Die 7"), and
    // those drawn in code: "Treads", "Sand", "Snow", "Soft Circle", "Puff", "Ring", "Crack", "Pointer", "Hex Cells", "Chequers", "Corner Arc", "Spark", "Star", "Shard",
    // "Confetti", "Soft Line". NoTexture for any other name.
    [[nodiscard]] Engine::Render::TextureId GetTexture(const std::string& name);
    // The picture for a particle system's sprite or a trail's material name ("fireball", "smoke",
    // "spark", "confetti", "ring", "star", "shard", "flash", "particle", "trail", or any picture
    // name above); a soft dot for anything else.
    [[nodiscard]] Engine::Render::TextureId GetEffectTexture(const std::string& spriteName);
    [[nodiscard]] TileMaterials GetTileMaterials(Environment environment);

    // The ground under the board: a wide plane (no collider; the board adds what it needs).
    Engine::Core::GameObject& CreateGround(Environment environment, Engine::Core::GameObject* parent = nullptr);
    // One track tile, its top at y = 0.095 above its origin. Children: "Body" and "Top" (the
    // tile's own renderer: material "Tile ..."), "Edge Left", "Edge Right", "Edge Down", "Edge Up"
    // (connectors towards the neighbours, inactive), "Overlay" (corner marking, inactive),
    // "StartingTile" (start line, inactive), "Crack" (decal, inactive, material "Tile Crack" with
    // "_StartTime"), "Highlight" (inactive) holding "Dice Number" (a flat sprite) and "Outline"
    // with "Side 0".."Side 3" (Down, Right, Up, Left) and "Corner 0".."Corner 3" (Down-Right,
    // Right-Up, Up-Left, Left-Down). Item and tank anchors: (0, 0.12, 0) and (0, 0.1, 0).
    Engine::Core::GameObject& CreateTile(Environment environment, Engine::Core::GameObject* parent = nullptr);
    // The column under a corner tile, standing on the ground (0.6 tall).
    Engine::Core::GameObject& CreatePillar(Environment environment, Engine::Core::GameObject* parent = nullptr);
    Engine::Core::GameObject& CreateDecorative(Environment environment, DecorativeModel model, std::uint32_t seed,
                                               Engine::Core::GameObject* parent = nullptr);

    // A tank facing +z. Children: "Hull" (wobbles) with "Tracks" (materials "Tank Tracks XRay",
    // texture "_MainTex" scrolls), "Wheel 0".. (spin about their X axes), "Exhaust", and "Turret"
    // (turns about Y) holding "Barrel" and "FirePosition" (the muzzle); "Parachute" (inactive; its
    // first material takes "_SecondColor"), "Shield" and "ShieldHead" (inactive, material
    // "Shield"), "CameraOffset" (inactive; holds "Portrait Camera Mount" for the display camera).
    // Materials: "Tank Body XRay" (takes the seat colour), "Tank Metal XRay", "Tank Dark XRay".
    Engine::Core::GameObject& CreateTank(TankModel model, Engine::Core::GameObject* parent = nullptr);
    // The card's small wind-up tank: "Hull" with "Tracks", "Wheel 0".., "Key" (spins about Z),
    // "Trail" (an empty the trail hangs from).
    Engine::Core::GameObject& CreateExplosiveTank(Engine::Core::GameObject* parent = nullptr);
    // A seat's drone, hovering at its origin: "Body" (material "Drone Body", takes the seat
    // colour), "Rotor 0".."Rotor 3" (spin about Y), "Magnet" (hangs below), "Trail" (an empty the
    // trail hangs from). Variant 0 is a square quadcopter, 1 a longer one with a round canopy.
    Engine::Core::GameObject& CreateDrone(Engine::Core::GameObject* parent = nullptr, int variant = 0);
    // A gift box standing on its origin (materials "Prize Box", "Prize Ribbon").
    Engine::Core::GameObject& CreatePrizeBox(Engine::Core::GameObject* parent = nullptr);
    // A prize box carried by a hovering drone: "Drone" (with "Rotor 0".."Rotor 3" and "Box") and
    // "Shadow" on the ground.
    Engine::Core::GameObject& CreateCarrierPrizeBox(Engine::Core::GameObject* parent = nullptr);
    // The crystal: its first child "Crystal Shards" carries the material "Crystal" (dissolves with
    // "_CutoffHeight"); "Crystal Base" is its rock.
    Engine::Core::GameObject& CreateCrystal(Engine::Core::GameObject* parent = nullptr);
    // A land mine: its dome takes the owner's colour (material "Land Mine"); "Light" blinks.
    Engine::Core::GameObject& CreateLandMine(Engine::Core::GameObject* parent = nullptr);
    // A road block across local x.
    Engine::Core::GameObject& CreateBarricade(Engine::Core::GameObject* parent = nullptr);
    // A die centred on its origin, `size` across, faces by local direction: up 1, down 6,
    // forward 3, back 4, right 2, left 5. Material "Dice" ("_OutlineColor", "_OutlineFlashing").
    Engine::Core::GameObject& CreateDie(float size = 0.3f, Engine::Core::GameObject* parent = nullptr);
    Engine::Core::GameObject& CreateGem(Engine::Core::GameObject* parent = nullptr);
    Engine::Core::GameObject& CreateHealthItem(Engine::Core::GameObject* parent = nullptr);
    // A shell flying along +z.
    Engine::Core::GameObject& CreateBullet(Engine::Core::GameObject* parent = nullptr);
    // The shield item: a blue badge with a white crest, standing upright about its origin.
    Engine::Core::GameObject& CreateShieldItem(Engine::Core::GameObject* parent = nullptr);

    // The environment's scenery: the ground (with a box collider whose top is y = 0) and, far
    // round the board, dunes or snow drifts and big rocks, leaving the 11 by 11 cells about the
    // origin free.
    Engine::Core::GameObject& CreateScenery(Environment environment, Engine::Core::GameObject* parent = nullptr);
    // What stays on the crystal's tile: its rock with broken shard stubs.
    Engine::Core::GameObject& CreateCrystalLeftover(Engine::Core::GameObject* parent = nullptr);
    // A barricade's loose parts ("Piece 0".., each with a box collider and a rigid body), laid out
    // where they sit in the standing barricade.
    Engine::Core::GameObject& CreateBarricadePieces(Engine::Core::GameObject* parent = nullptr);
    // A horseshoe magnet floating over a tank, with a ring on the ground ("Ring").
    Engine::Core::GameObject& CreateGemMagnet(Engine::Core::GameObject* parent = nullptr);
    // A crosshair lying flat over a tank ("Reticle", material "Scope").
    Engine::Core::GameObject& CreateRangedShotScope(Engine::Core::GameObject* parent = nullptr);
    // A small propeller airplane flying along its +x: "Body", "Propeller" (turns about x). The
    // carrier has a crate hanging under it ("Cargo").
    Engine::Core::GameObject& CreateAirplane(bool carrier, Engine::Core::GameObject* parent = nullptr);
    // The turn marker: a chevron sprite standing upright over its origin ("Pointer" picture).
    Engine::Core::GameObject& CreatePointer(Engine::Core::GameObject* parent = nullptr);

private:
    using MeshPtr = std::shared_ptr<const Engine::Render::Mesh>;
    MeshPtr CachedMesh(const std::string& key, const std::function<void(Engine::Scene3D::MeshBuilder&)>& build,
                       bool flat = false);
    Engine::Core::GameObject& Part(const std::string& name, Engine::Core::GameObject& parent, const MeshPtr& mesh,
                                   std::vector<Engine::Render::MaterialPtr> materials,
                                   Engine::Core::Vector3 position = Engine::Core::Vector3::Zero());
    Engine::Core::GameObject& Empty(const std::string& name, Engine::Core::GameObject* parent,
                                    Engine::Core::Vector3 position = Engine::Core::Vector3::Zero());
    Engine::Render::MaterialPtr MakeMaterial(const std::string& name);
    void AddTankExtras(Engine::Core::GameObject& root, float size);
    void AddTracksAndWheels(Engine::Core::GameObject& hull, const std::string& key, float halfTrack, float length,
                            float trackWidth, float wheelRadius, int wheels);
    void AddRotors(Engine::Core::GameObject& body, float reach, float height);

    Engine::Render::TextureStore& textures;
    std::unordered_map<std::string, MeshPtr> meshes;
    std::unordered_map<std::string, Engine::Render::MaterialPtr> materials;
    std::unordered_map<std::string, Engine::Render::TextureId> pictures;
};

// Engine::Scene3D::AttachEffectRenderers with the library's effect pictures (GetEffectTexture).
void AttachEffectRenderers(Engine::Core::GameObject& root, ModelLibrary& library);

} // namespace Content::Models
