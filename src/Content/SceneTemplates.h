#pragma once
// The game scene's templates by name, and the values set on them that the views read.
//
// RegisterSceneTemplates registers every template below with Engine::Core::Templates; the scene
// assembly and the object registry then make them by name (Templates::Instantiate). A template is
// art only: object trees with renderers, colliders and effects, no view components; the views are
// added to the instance by the code that makes it.
//
// Child names and material names are what the views look for (GameObject::FindChild,
// Engine::Scene3D::FindMaterials); the comments say which a template has. Board coordinates: a
// cell (X, Y) is the world point (X, height, Y); tiles stand at height TileHeight.

#include "Content/Models/ModelLibrary.h"
#include "Engine/Core/Math.h"

#include <array>
#include <span>
#include <string_view>

namespace Content::SceneTemplates {

using Engine::Core::Color;
using Engine::Core::Vector3;

// ---------------------------------------------------------------- environments

// The environment's ground with the scenery far round the board (dunes, snow drifts, big rocks),
// all outside the 11 by 11 cells about the origin that decoratives and tiles use.
inline constexpr std::string_view DesertScenery = "Desert Scenery";
inline constexpr std::string_view IceScenery = "Ice Scenery";
// One track tile, its origin at the tile's centre, its top 0.095 above it. Children: "Body" and
// "Top" (the tile's own renderers: material names contain "Tile"), "Edge Left", "Edge Right",
// "Edge Down", "Edge Up" (inactive), "Overlay" (inactive), "StartingTile" (inactive), "Crack"
// (inactive; its material has "_StartTime"), "Highlight" (inactive) holding "Dice Number" (a
// sprite) and "Outline" with "Side 0".."Side 3" (Down, Right, Up, Left) and "Corner 0".."Corner 3"
// (Down-Right, Right-Up, Up-Left, Left-Down). A box collider for taps.
inline constexpr std::string_view DesertTile = "Desert Tile";
inline constexpr std::string_view IceTile = "Ice Tile";
// The column under a corner tile; its origin is its foot.
inline constexpr std::string_view DesertPillar = "Desert Pillar";
inline constexpr std::string_view IcePillar = "Ice Pillar";

// The footprint of a decorative in board cells, X extent by Y extent, in the board builder's order.
enum class DecorativeSize { D1X1 = 0, D1X2 = 1, D2X1 = 2, D2X2 = 3 };

struct DecorativeRecord {
    std::string_view templateName;
    DecorativeSize size;
    Vector3 rotation; // Euler degrees; the board builder replaces the yaw with a random one
};

// One environment as the board builder reads it (its GameEnvironment). Materials are names for
// Models::ModelLibrary::GetMaterial; an empty corner material means corners keep the plain one.
struct EnvironmentRecord {
    Models::Environment environment;
    std::string_view scenery;
    std::string_view tile;
    std::string_view pillar;
    std::string_view tileEvenMaterial;
    std::string_view tileStartMaterial;
    std::string_view tileCornerMaterial;
    std::string_view flashingMaterial; // a highlighted tile's renderers; "_OverlayColor" takes the seat colour
    float decorativeSpawnChance;
    std::span<const DecorativeRecord> decoratives;
    Color background; // the camera's clear colour over this environment
};

// Desert first, then ice, in the order of the rules' environments.
[[nodiscard]] std::span<const EnvironmentRecord> Environments();
// Null for an environment that has no record.
[[nodiscard]] const EnvironmentRecord* FindEnvironment(Models::Environment environment);

// The decoration left on the last tile where the crystal stood.
inline constexpr std::string_view CrystalLeftover = "Crystal Leftover";

// ---------------------------------------------------------------- board objects

// By piece type: RegularTank 0, BigTank 1, FastTank 2. Facing +z, standing on the origin. Children
// as Models::ModelLibrary::CreateTank says ("Hull", "Turret", "FirePosition", "Parachute", "Shield",
// "ShieldHead", "CameraOffset", "Tracks", "Wheel 0".., "Exhaust"); the parts that fly off when it is
// destroyed are the descendants named in TankPartNames. A box collider on the root.
inline constexpr std::array<std::string_view, 3> Tanks{"Tank Regular", "Tank Big", "Tank Fast"};
inline constexpr std::array<std::string_view, 4> TankPartNames{"Turret", "Hull", "Tracks", "Exhaust"};
// By drone type: Drone1 0, Drone2 1. Hovering at the origin; "Body" (material "Drone Body"),
// "Rotor 0".."Rotor 3", "Magnet" (below), "Trail" (an empty for the trail).
inline constexpr std::array<std::string_view, 2> Drones{"Drone 1", "Drone 2"};
// A gift box standing on the origin (the prize box view's template).
inline constexpr std::string_view PrizeBox = "Prize Box";
// A box carried by a hovering drone: "Drone" (with "Rotor 0".."Rotor 3", "Box" and the parts
// that fly apart, "Drone Part 0".."Drone Part 3") and "Shadow" on the ground.
inline constexpr std::string_view CarrierPrizeBox = "Carrier Prize Box";
// The crystal: its first child "Crystal Shards" carries the material "Crystal" ("_CutoffHeight").
inline constexpr std::string_view Crystal = "Crystal";
// A land mine on the origin; its dome's material "Land Mine" takes the owner's colour.
inline constexpr std::string_view LandMine = "Land Mine";
// Claimable items, centred on the origin.
inline constexpr std::string_view Gem = "Gem";
inline constexpr std::string_view Health = "Health";
inline constexpr std::string_view Shield = "Shield";
// The card's wind-up tank: "Hull", "Tracks", "Wheel 0".., "Key", "Trail".
inline constexpr std::string_view ExplosiveTank = "Explosive Tank";
// A road block across local x, and the loose pieces it breaks into (each child has a rigid body).
inline constexpr std::string_view Barricade = "Barricade";
inline constexpr std::string_view BarricadePieces = "Barricade Pieces";
// Card effects hung on a tank for 4 s.
inline constexpr std::string_view GemMagnet = "Gem Magnet";
inline constexpr std::string_view RangedShotScope = "Ranged Shot Scope";
// The airplane that brings a tank in, at its own pose high over the board, flying along its +x;
// "Propeller" turns about its x axis.
inline constexpr std::string_view CarrierAirplane = "Carrier Airplane";
// The decorative airplane that crosses the scene now and then (flies along its own right axis);
// "Propeller" turns about its x axis.
inline constexpr std::string_view PassingAirplane = "Passing Airplane";
// The turn marker: an upright sprite (its renderer's colour takes the seat colour).
inline constexpr std::string_view TurnPointer = "Turn Pointer";
// A shell flying along +z.
inline constexpr std::string_view Bullet = "Bullet";
// A die centred on the origin: up 1, down 6, forward 3, back 4, right 2, left 5.
inline constexpr std::string_view Die = "Die";

// The die-number sprites a highlighted tile shows (1 to 6, then one for 7 and more), by name in
// Models::ModelLibrary::GetTexture.
inline constexpr std::array<std::string_view, 7> DiceSprites{"Die 1", "Die 2", "Die 3", "Die 4", "Die 5", "Die 6", "Die 7"};

// ---------------------------------------------------------------- values set on the templates

// A tile's anchors, from its origin: where items and tanks stand.
inline constexpr Vector3 TileItemPosition{0, 0.12f, 0};
inline constexpr Vector3 TileTankPosition{0, 0.1f, 0};
inline constexpr float TileHeight = 0.6f;
// Height of each board object above its tile anchor.
inline constexpr float TankTileOffsetY = 0;
inline constexpr int ExplosiveTankTileOffsetY = 0;
inline constexpr float PrizeBoxTileOffsetY = -0.025f;
inline constexpr float LandMineTileOffsetY = -0.02f;
// From a ground point to where a drone hovers over it.
inline constexpr Vector3 DroneGroundOffset{0, 1.8f, 0};
// The claimables' yOffset (the registry adds it along world z).
inline constexpr float GemYOffset = 0;
inline constexpr float HealthYOffset = 0;
inline constexpr float ShieldYOffset = 0;

// Registers every template of this header and of SceneLayout.h with Engine::Core::Templates,
// built with `library`'s meshes and materials. Safe to call again (the builders are replaced).
void RegisterSceneTemplates(Models::ModelLibrary& library = Models::ModelLibrary::Shared());

} // namespace Content::SceneTemplates
