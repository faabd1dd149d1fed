// The game scene's remaining art: scenery round the board, the crystal's leftover, barricade
// pieces, the card effects hung on a tank, the shield item, the airplanes and the turn marker.

#include "Content/ArtRandom.h"
#include "Content/Models/ModelLibrary.h"
#include "Content/Models/ModelParts.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Scene3D/SpriteRenderer.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Content::Models {

using namespace Engine::Scene3D;
using namespace ModelParts;

using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Vector3;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

} // namespace

// Builds the whole set under one root: ground first, then the dunes, then the rocks. Every jitter,
// reach and size comes from one seeded ArtRandom in call order, so adding, dropping or reordering
// a Range call shifts each piece placed after it. Ice and desert use different seeds and thus get
// different layouts.
GameObject& ModelLibrary::CreateScenery(Environment environment, GameObject* parent)
{
    const bool ice = environment == Environment::Ice;
    GameObject& root = Empty(ice ? "Ice Scenery" : "Desert Scenery", parent);
    GameObject& ground = CreateGround(environment, &root);
    // The box is 1 high and centred at -0.5, so its top lies at y 0 of the ground's frame and
    // pieces land on that plane. Its 60 by 60 reaches 30 to each side, well past the farthest dune
    // at 11.
    auto& floor = ground.AddComponent<Engine::Physics::BoxCollider>();
    floor.size = {60, 1, 60};
    floor.center = {0, -0.5f, 0};
    floor.bounciness = 0.3f;

    // A ring of dunes (or drifts) and big rocks beyond the 11 by 11 cells round the origin, so the
    // decoratives and the track have the middle to themselves. Seeded: every board looks alike.
    ArtRandom random(ice ? 41u : 23u);
    // Twelve steps of 30 degrees, each shifted by up to 0.15 radians (about 8.6 degrees). Two
    // neighbours can close to about 13 degrees but can't swap places, so the ring stays without
    // large gaps.
    for (int k = 0; k < 12; ++k) {
        const float a = static_cast<float>(k) / 12.0f * 2 * Pi + random.Range(-0.15f, 0.15f);
        const float reach = random.Range(8.5f, 11.0f);
        GameObject& dune = CreateDecorative(environment, DecorativeModel::Dune, 0, &root);
        dune.transform().localPosition = {std::cos(a) * reach, 0, std::sin(a) * reach};
        // Euler takes degrees while a is in radians. The yaw falls as the angle grows, which keeps
        // the same side of each dune towards the middle: without jitter it is 90 at k = 0 and 0 at
        // k = 3.
        dune.transform().localRotation = Quaternion::Euler(0, -a * Engine::Core::Rad2Deg + 90, 0);
        const float s = random.Range(0.8f, 1.4f);
        // Flatter than wide: s = 1 gives a height scale of 0.8.
        dune.transform().localScale = {s, s * 0.8f, s};
    }
    // The inner ring: steps of 40 degrees with a shift of 0.1 to 0.5 radians, at a reach of 7 to
    // 8, which ends before the dunes' centres begin at 8.5.
    for (int k = 0; k < 9; ++k) {
        const float a = static_cast<float>(k) / 9.0f * 2 * Pi + random.Range(0.1f, 0.5f);
        const float reach = random.Range(7.0f, 8.0f);
        // k = 0, 3 and 6 give rock piles in both environments; the other six are pines on ice and
        // rocks in the desert. k also goes on to CreateDecorative as its number, where the dunes
        // pass 0.
        const auto model = k % 3 == 0 ? DecorativeModel::RockPile : ice ? DecorativeModel::Pine : DecorativeModel::Rock;
        GameObject& rock = CreateDecorative(environment, model, static_cast<std::uint32_t>(k), &root);
        rock.transform().localPosition = {std::cos(a) * reach, 0, std::sin(a) * reach};
        rock.transform().localRotation = Quaternion::Euler(0, random.Range(0, 360), 0);
        const float s = random.Range(1.2f, 1.8f);
        rock.transform().localScale = {s, s, s};
    }
    return root;
}

GameObject& ModelLibrary::CreateCrystalLeftover(GameObject* parent)
{
    GameObject& root = Empty("Crystal Leftover", parent);
    const auto stubs = CachedMesh("Crystal Stubs", [](MeshBuilder& b) {
        // Each entry is a stub's position and its radius.
        constexpr std::array<std::pair<Vector3, float>, 4> list{{{{0.03f, 0.04f, 0.02f}, 0.05f},
                                                                 {{-0.06f, 0.03f, 0.04f}, 0.04f},
                                                                 {{0.0f, 0.03f, -0.06f}, 0.035f},
                                                                 {{0.07f, 0.02f, -0.03f}, 0.03f}}};
        for (const auto& [at, radius] : list) {
            // The lean comes from the position, in degrees: the first stub at x 0.03, z 0.02 tilts
            // by 6 and 4, the second at x -0.06 by -12 and 8. Moving a stub therefore changes its
            // tilt too.
            b.SetPlacement(at, Quaternion::Euler(at.x * 200, 0, at.z * 200));
            // The size follows from the radius alone: 0.05 tapers to 0.03 over a length of 0.07.
            b.Frustum(radius, radius * 0.6f, radius * 1.4f, 6);
        }
    }, true);
    const auto base = CachedMesh("Crystal Base", [](MeshBuilder& b) {
        // Squashed to 0.3 of its height, the 0.16 sphere spans y -0.028 to 0.068, so its underside
        // is buried and just a low mound shows.
        b.SetPlacement({0, 0.02f, 0}, Quaternion::Identity(), {1, 0.3f, 1});
        b.Sphere(0.16f, 4, 7);
    }, true);
    Part("Crystal Base", root, base, {GetMaterial("Rock")});
    Part("Crystal Stubs", root, stubs, {GetMaterial("Crystal")});
    return root;
}

// Makes two rows of six stripes and then two posts, fourteen parts in the places they have while
// the barricade stands. Each gets its own box collider and rigidbody, so physics can move it apart
// from the rest.
GameObject& ModelLibrary::CreateBarricadePieces(GameObject* parent)
{
    // The standing barricade's stripes and posts, each a part of its own.
    GameObject& root = Empty("Barricade Pieces", parent);
    constexpr int segments = 6;
    constexpr float width = 0.72f;
    // One size serves both the stripe meshes and their colliders, so the two can't drift apart.
    // Six stripes of 0.12 fill the 0.72 width.
    const Vector3 stripe{width / segments, 0.075f, 0.035f};
    const auto red = CachedMesh("Barricade Stripe Red", [&stripe](MeshBuilder& b) {
        b.SetColor({232, 48, 48, 255});
        b.Box(stripe);
    });
    // No colour is set here: red and white stripes share the "Barricade" material and differ by
    // the colour built into the red mesh.
    const auto white = CachedMesh("Barricade Stripe White", [&stripe](MeshBuilder& b) { b.Box(stripe); });
    const auto post = CachedMesh("Barricade Post", [](MeshBuilder& b) {
        Rod(b, {0, -0.185f, 0}, {0, 0.185f, 0}, 0.022f, 8);
    });
    // Shared by every call of the lambda below, so names run on from "Piece 0" to "Piece 13"
    // across stripes and posts.
    int index = 0;
    auto piece = [&](const MeshPtr& mesh, const Engine::Render::MaterialPtr& material, Vector3 at, Vector3 size) {
        GameObject& p = Part("Piece " + std::to_string(index++), root, mesh, {material}, at);
        auto& collider = p.AddComponent<Engine::Physics::BoxCollider>();
        collider.size = size;
        collider.bounciness = 0.2f;
        p.AddComponent<Engine::Physics::Rigidbody>();
    };
    for (const float y : {0.18f, 0.31f})
        for (int k = 0; k < segments; ++k) {
            // The middle of stripe k, centred on the root: k = 0 gives 0.06 - 0.36 = -0.30 and k =
            // 5 gives 0.66 - 0.36 = 0.30.
            const float x = (static_cast<float>(k) + 0.5f) / segments * width - width * 0.5f;
            piece(k % 2 == 0 ? red : white, GetMaterial("Barricade"), {x, y, 0}, stripe);
        }
    // The posts stand at 0.38, against the stripes' ends at 0.36. The mesh is centred, so half its
    // 0.37 length as height puts the foot at y 0; the collider's 0.044 is twice the rod's radius.
    for (const float side : {-1.0f, 1.0f})
        piece(post, GetMaterial("Drone Metal"), {side * 0.38f, 0.185f, 0}, {0.044f, 0.37f, 0.044f});
    return root;
}

// Two parts under one root: the magnet floating at 1.05 and a flat ring spread out near the ground
// beneath it.
GameObject& ModelLibrary::CreateGemMagnet(GameObject* parent)
{
    GameObject& root = Empty("Gem Magnet", parent);
    const auto horseshoe = CachedMesh("Horseshoe Magnet", [](MeshBuilder& b) {
        // The bend: short rods round a half circle, then two legs; silver tips in the second slot.
        constexpr int steps = 8;
        // Each rod spans 22.5 degrees and starts where the last one ended, from (0.12, 0.1) over
        // the top at (0, 0.22) to (-0.12, 0.1), which are the points where the legs begin.
        for (int k = 0; k < steps; ++k) {
            const float a0 = Pi * static_cast<float>(k) / steps;
            const float a1 = Pi * static_cast<float>(k + 1) / steps;
            Rod(b, {std::cos(a0) * 0.12f, 0.1f + std::sin(a0) * 0.12f, 0}, {std::cos(a1) * 0.12f, 0.1f + std::sin(a1) * 0.12f, 0},
                0.045f, 8);
        }
        for (const float x : {-0.12f, 0.12f})
            Rod(b, {x, 0.1f, 0}, {x, -0.02f, 0}, 0.045f, 8);
        // What follows takes the second material in the list given to Part below, so the order of
        // the two materials must match the order of the slots.
        b.BeginSubMesh();
        for (const float x : {-0.12f, 0.12f}) {
            b.SetPlacement({x, -0.05f, 0});
            b.Cylinder(0.047f, 0.06f, 8);
        }
    });
    Part("Magnet", root, horseshoe, {GetMaterial("Magnet"), GetMaterial("Drone Metal")}, {0, 1.05f, 0});
    const auto ring = CachedMesh("Magnet Ring", [](MeshBuilder& b) { b.Plane({1, 1}); });
    auto& pull = Part("Ring", root, ring, {GetMaterial("Magnet Ring")}, {0, 0.03f, 0});
    // The mesh is a unit square, so the scale is the ring's width: 1.6. It lies 0.03 up to keep it
    // from sharing a plane with a floor at the root's height.
    pull.transform().localScale = {1.6f, 1, 1.6f};
    pull.GetComponent<MeshRenderer>()->castShadows = false;
    return root;
}

GameObject& ModelLibrary::CreateRangedShotScope(GameObject* parent)
{
    GameObject& root = Empty("Ranged Shot Scope", parent);
    const auto reticle = CachedMesh("Scope Reticle", [](MeshBuilder& b) {
        b.Disc(0.42f, 0.36f, 40);
        b.Disc(0.06f, 0.035f, 20);
        for (int k = 0; k < 4; ++k) {
            // The same turn places a tick and orients it. At k = 0 the tick sits at z 0.3 and is
            // 0.24 long, so it runs from 0.18 to 0.42 and ends at the outer ring's edge.
            const Quaternion turn = Quaternion::Euler(0, 90.0f * static_cast<float>(k), 0);
            b.SetPlacement(turn * Vector3{0, 0, 0.3f}, turn);
            b.Plane({0.04f, 0.24f});
        }
    });
    auto* renderer = Part("Reticle", root, reticle, {GetMaterial("Scope")}).GetComponent<MeshRenderer>();
    renderer->castShadows = false;
    return root;
}

// The renderer sits on the root itself, not on a child part, with the emblem as the mesh's second
// slot.
GameObject& ModelLibrary::CreateShieldItem(GameObject* parent)
{
    const auto mesh = CachedMesh("Shield Item", [](MeshBuilder& b) {
        // A heater shield: a rounded top block and a pointed bottom, a white bar across it.
        b.SetPlacement({0, 0.03f, 0});
        b.RoundedBox({0.22f, 0.14f, 0.05f}, 0.025f, 2);
        // A 0.155 square on its corner is about 0.22 wide, the same as the block above, and its
        // widest line lies at y -0.04 where that block ends. The sides therefore run on into the
        // point.
        b.SetPlacement({0, -0.04f, 0}, Quaternion::Euler(0, 0, 45), {1, 1, 1});
        b.RoundedBox({0.155f, 0.155f, 0.05f}, 0.02f, 2);
        b.BeginSubMesh();
        // The body's face is at z 0.025 and the bars span 0.023 to 0.033, so they are sunk a
        // little and stand out by 0.008. An upright bar and a shorter level one form a cross.
        b.SetPlacement({0, 0.02f, 0.028f});
        b.RoundedBox({0.05f, 0.17f, 0.01f}, 0.005f, 1);
        b.SetPlacement({0, 0.05f, 0.028f});
        b.RoundedBox({0.14f, 0.045f, 0.01f}, 0.005f, 1);
    });
    GameObject& root = Empty("Shield", parent);
    root.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial("Shield Item"), GetMaterial("Health White")});
    return root;
}

// Both kinds share the body and propeller meshes; a carrier differs by its name, the hanging crate
// and a larger scale. The model flies along its own +x.
GameObject& ModelLibrary::CreateAirplane(bool carrier, GameObject* parent)
{
    GameObject& root = Empty(carrier ? "Carrier Airplane" : "Passing Airplane", parent);
    const auto body = CachedMesh("Airplane Body", [](MeshBuilder& b) {
        // Fuselage along x, nose at +x; wings and tailplane across z; a fin on top.
        b.SetPlacement({0, 0, 0}, Quaternion::Euler(0, 0, 90));
        b.Frustum(0.09f, 0.11f, 0.7f, 12);
        b.SetPlacement({0.38f, 0, 0}, Quaternion::Euler(0, 0, -90));
        b.Dome(0.11f, 3, 12, false);
        b.SetPlacement({-0.42f, 0.02f, 0}, Quaternion::Euler(0, 0, 90));
        b.Cone(0.09f, 0.16f, 10, false);
        b.SetPlacement({0.1f, 0.06f, 0});
        b.RoundedBox({0.2f, 0.025f, 1.1f}, 0.012f, 1);
        b.BeginSubMesh();
        b.SetPlacement({-0.44f, 0.05f, 0});
        b.RoundedBox({0.12f, 0.02f, 0.38f}, 0.008f, 1);
        b.SetPlacement({-0.45f, 0.14f, 0});
        b.RoundedBox({0.12f, 0.16f, 0.02f}, 0.008f, 1);
        // Bands near the wing tips, from 0.39 to 0.51 of a half span of 0.55. They are slightly
        // longer than the wing's 0.2 depth and rise above its top, so their faces don't coincide
        // with the wing's.
        for (const float z : {-0.45f, 0.45f}) {
            b.SetPlacement({0.1f, 0.075f, z});
            b.Box({0.21f, 0.012f, 0.12f});
        }
        b.SetPlacement({0.04f, 0.12f, 0}, Quaternion::Identity(), {1.4f, 0.7f, 1});
        b.Sphere(0.06f, 5, 10);
    });
    GameObject& hull = Part("Body", root, body, {GetMaterial("Airplane"), GetMaterial("Airplane Trim")});
    const auto propeller = CachedMesh("Airplane Propeller", [](MeshBuilder& b) {
        b.Box({0.02f, 0.34f, 0.035f});
        b.SetPlacement({0.01f, 0, 0}, Quaternion::Euler(0, 0, 90));
        b.Cone(0.035f, 0.06f, 10, false);
    });
    // A part of its own, so it can spin without the hull. The nose dome ends at 0.38 + 0.11 =
    // 0.49, and the propeller sits just ahead of that at 0.5.
    Part("Propeller", hull, propeller, {GetMaterial("Drone Metal")}, {0.5f, 0, 0});
    if (carrier) {
        const auto crate = CachedMesh("Airplane Cargo", [](MeshBuilder& b) {
            b.RoundedBox({0.22f, 0.16f, 0.22f}, 0.015f, 1);
            b.BeginSubMesh();
            Rod(b, {0.06f, 0.08f, 0}, {0.02f, 0.22f, 0}, 0.005f, 4);
            Rod(b, {-0.06f, 0.08f, 0}, {-0.02f, 0.22f, 0}, 0.005f, 4);
        });
        // The crate's top is at -0.32 + 0.08 = -0.24, and its two strings rise from there to
        // -0.10, which meets the fuselage's underside.
        Part("Cargo", root, crate, {GetMaterial("Wood"), GetMaterial("Drone Metal")}, {0, -0.32f, 0});
        root.transform().localScale = {1.4f, 1.4f, 1.4f};
    }
    return root;
}

// One upright billboard on the root. Nothing here lifts or moves it, so its height over a tank is
// left to whoever places it.
GameObject& ModelLibrary::CreatePointer(GameObject* parent)
{
    GameObject& root = Empty("Pointer", parent);
    auto& sprite = root.AddComponent<SpriteRenderer>();
    sprite.sprite = GetTexture("Pointer");
    sprite.size = {0.5f, 0.5f};
    sprite.alignment = SpriteAlignment::UprightBillboard;
    sprite.castShadows = false;
    return root;
}

} // namespace Content::Models
