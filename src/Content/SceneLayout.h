#pragma once
// The game scene's effect records, its camera rig, its dice walls and the scene extras' settings:
// the values the scene sets on the object registry, the camera and the extras, written once here.
//
// The effect table is the registry's 22 effect records in its declaration order: each names its
// template (registered by RegisterSceneTemplates, SceneTemplates.h), the offset added to the spawn
// position, the sound tag played with it (Sounds/SoundTags.h; empty for none), its cooldown and
// lifetime in seconds (0 or less: none, and the object stays), and for dual effects the second
// template spawned with the first.

#include "Engine/Core/Math.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace Content::SceneLayout {

using Engine::Core::Vector3;

// The registry's effect records, in its declaration order.
enum class SceneEffect : std::size_t {
    BoxExplosion,
    TrapExplosion,
    HealthClaim,
    GemClaim,
    GemShatter,
    LevelUp,
    TankDamage,
    TankSmoke,
    TankExplosion,
    TankFire,
    DiceCollide,
    TankLanding,
    TankLandingBig,
    TankLandingSmall,
    TankStun,
    Confetti,
    Confetti2,
    Smoke,
    BulletHit,
    PartFire,
    LandmineRadar,
    ExplosiveTankExplosion,
};
inline constexpr std::size_t SceneEffectCount = 22;

struct EffectRecord {
    SceneEffect effect;
    std::string_view field;        // the registry's field ("boxExplosionEffect")
    std::string_view templateName; // Engine::Core::Templates name
    Vector3 offset;
    std::string_view soundEffect;
    float cooldown;
    float lifetime;
    std::string_view secondTemplate; // empty unless the record is dual

    [[nodiscard]] bool IsDual() const { return !secondTemplate.empty(); }
};

// All 22, in SceneEffect order (EffectRecords()[i].effect is SceneEffect i).
[[nodiscard]] std::span<const EffectRecord> EffectRecords();
[[nodiscard]] const EffectRecord& GetEffectRecord(SceneEffect effect);

// ---------------------------------------------------------------- camera rig

// The rig that moves, turned to look down on the board; its child "Main Camera" (tag
// "MainCamera") holds the orthographic camera, backed off along the rig's forward, and the board's
// full-screen black-and-white pass (Engine::Scene3D::FullScreenPass, "_StartTime").
inline constexpr std::string_view CameraRig = "Camera Rig";
inline constexpr std::string_view MainCamera = "Main Camera";
inline constexpr Vector3 CameraRigRotation{52, 45, 0};
inline constexpr Vector3 CameraLocalPosition{0, 0, -30};
inline constexpr float CameraNearClip = 1;
inline constexpr float CameraFarClip = 80;
// The camera manager's baseRatio and sizeOffset.
inline constexpr float CameraBaseRatio = 1.84f;
inline constexpr float CameraSizeOffset = 0.4f;

// ---------------------------------------------------------------- dice walls

// Four invisible walls the camera manager puts at the screen's edges, children of "Dice Walls" in
// the camera manager's order: left, right, top, bottom. Each carries a box collider on the layer
// DiceBordersLayer (which the walls' own ray casts leave out), turned with the rig's yaw so that
// its +z points up the screen (the bottom wall's points down it): the manager's moves along their
// own axes push each wall outwards from where its ray hit the ground.
inline constexpr std::string_view DiceWalls = "Dice Walls";
inline constexpr std::array<std::string_view, 4> DiceWallNames{"Dice Wall Left", "Dice Wall Right", "Dice Wall Top",
                                                              "Dice Wall Bottom"};
inline constexpr std::string_view DiceBordersLayer = "DiceBorders";

// ---------------------------------------------------------------- scene extras

// Where the decorative airplane may start (Misc.PassingAirplane1's startPoints): off the screen's
// left or right edge, turned so that its right axis carries it across the board.
struct AirplaneStart {
    Vector3 position;
    Vector3 rotation; // Euler degrees
};
inline constexpr std::array<AirplaneStart, 4> PassingAirplaneStarts{{
    {{-8.49f, 4, 11.31f}, {0, 45, 0}},
    {{-12.02f, 5, 7.78f}, {0, 45, 0}},
    {{12.73f, 4.5f, -7.07f}, {0, 225, 0}},
    {{9.19f, 3.5f, -10.61f}, {0, 225, 0}},
}};
inline constexpr float PassingAirplaneMinSpeed = 1.6f;
inline constexpr float PassingAirplaneMaxSpeed = 2.6f;
inline constexpr float PassingAirplaneLifetime = 20;
inline constexpr float PassingAirplaneMinScale = 0.7f;
inline constexpr float PassingAirplaneMaxScale = 1.1f;

// The turn marker's float (Misc.Pointer): radians a second, and heights over the tank.
inline constexpr float PointerFloatSpeed = 3;
inline constexpr float PointerFloatDistance = 0.8f;
inline constexpr float PointerYOffset = 1;

} // namespace Content::SceneLayout
