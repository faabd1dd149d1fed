// Things on the tiles: prize boxes, the crystal, mines, barricades, dice, gems, health items and
// bullets.

#include "Content/Models/ModelLibrary.h"
#include "Content/Models/ModelParts.h"
#include "Engine/Scene3D/MeshRenderer.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Content::Models {

using namespace Engine::Scene3D;

using Engine::Core::Color32;
using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Vector3;
using namespace ModelParts;

// The origin is at the foot of the box, so the box stands on whatever it is placed on.
// CreateCarrierPrizeBox reuses this model.
GameObject& ModelLibrary::CreatePrizeBox(GameObject* parent)
{
    const auto mesh = CachedMesh("Prize Box", [](MeshBuilder& b) {
        b.SetPlacement({0, 0.17f, 0});
        b.RoundedBox({0.34f, 0.34f, 0.34f}, 0.03f, 3);
        // The box takes the first material and all that follows the second, so the list below must
        // keep this order.
        b.BeginSubMesh();
        b.SetPlacement({0, 0.17f, 0});
        // The bands are 0.352 against the box's 0.34, standing out 0.006 on each side. At equal
        // size their faces would coincide and flicker. Both bands use the placement set above.
        b.RoundedBox({0.352f, 0.352f, 0.07f}, 0.02f, 2);
        b.RoundedBox({0.07f, 0.352f, 0.352f}, 0.02f, 2);
        for (const float side : {-1.0f, 1.0f}) {
            // The two loops of the bow are stretched spheres leaning apart to either side; the
            // small sphere after them is the knot.
            b.SetPlacement({side * 0.055f, 0.37f, 0}, Quaternion::Euler(0, 0, side * -25), {1.3f, 0.55f, 0.7f});
            b.Sphere(0.065f, 6, 12);
        }
        b.SetPlacement({0, 0.355f, 0});
        b.Sphere(0.03f, 6, 10);
    });
    GameObject& root = Empty("Prize Box", parent);
    root.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial("Prize Box"), GetMaterial("Prize Ribbon")});
    return root;
}

// The box hangs under the drone in the hierarchy, so moving the drone carries the box along, while
// the shadow belongs to the root and stays on the ground.
GameObject& ModelLibrary::CreateCarrierPrizeBox(GameObject* parent)
{
    GameObject& root = Empty("New Prize Box", parent);
    GameObject& drone = Empty("Drone", &root, {0, 0.95f, 0});
    const auto body = CachedMesh("Carrier Drone", [](MeshBuilder& b) { b.RoundedBox({0.3f, 0.07f, 0.3f}, 0.03f, 3); });
    drone.AddComponent<MeshRenderer>(body, std::vector{GetMaterial("Carrier Drone")});
    // Each arm with its strut to the box is one loose part: they fly apart when the box breaks.
    const auto arm = CachedMesh("Carrier Drone Arm", [](MeshBuilder& b) {
        // Modelled once, pointing to the corner at +x and +z; the loop below turns copies by 0,
        // 90, 180 and 270 degrees to reach the other corners.
        Rod(b, {0.08f, 0.01f, 0.08f}, {0.19f, 0.03f, 0.19f}, 0.013f, 6);
        Rod(b, {0.1f, -0.03f, 0.1f}, {0.15f, -0.61f, 0.15f}, 0.004f, 4);
    });
    for (int k = 0; k < 4; ++k) {
        auto& piece = Part("Drone Part " + std::to_string(k), drone, arm, {GetMaterial("Drone Metal")});
        piece.transform().localRotation = Quaternion::Euler(0, 90.0f * static_cast<float>(k), 0);
    }
    // The 0.19 matches where the arms end, so the two must change together.
    AddRotors(drone, 0.19f, 0.045f);
    GameObject& box = CreatePrizeBox(&drone);
    // Renamed from the name CreatePrizeBox gives it, so a search below this model must use "Box".
    box.SetName("Box");
    // With the drone at 0.95, this leaves the box 0.01 below the root's origin, practically on the
    // ground.
    box.transform().localPosition = {0, -0.96f, 0};
    const auto shadow = CachedMesh("Ground Shadow", [](MeshBuilder& b) { b.Disc(0.5f, 0, 24); });
    auto& shadowObject = Part("Shadow", root, shadow, {GetMaterial("Shadow")}, {0, 0.01f, 0});
    // The disc is itself a painted shadow, so it must not cast one.
    shadowObject.GetComponent<MeshRenderer>()->castShadows = false;
    return root;
}

GameObject& ModelLibrary::CreateCrystal(GameObject* parent)
{
    GameObject& root = Empty("Crystal", parent);
    const auto shards = CachedMesh("Crystal Shards", [](MeshBuilder& b) {
        struct Shard {
            Vector3 at;
            Vector3 tilt;
            float radius;
            float height;
        };
        // Each shard is given by the position of its foot, its tilt in degrees, its radius and the
        // height of its shaft without the tip.
        constexpr std::array<Shard, 6> list{{{{0, 0.05f, 0}, {0, 0, 0}, 0.075f, 0.42f},
                                             {{0.08f, 0.03f, 0.03f}, {0, 30, -28}, 0.05f, 0.26f},
                                             {{-0.07f, 0.03f, 0.05f}, {20, 70, 24}, 0.055f, 0.3f},
                                             {{-0.02f, 0.03f, -0.08f}, {-30, 10, 6}, 0.045f, 0.22f},
                                             {{0.05f, 0.02f, -0.06f}, {-24, 40, -20}, 0.035f, 0.16f},
                                             {{-0.09f, 0.02f, -0.03f}, {0, 0, 38}, 0.035f, 0.15f}}};
        for (const Shard& s : list) {
            const Quaternion turn = Quaternion::Euler(s.tilt);
            // Cylinders are built around their middle, so the centre is half the height along the
            // tilted axis. Turning that offset as well keeps the foot at s.at; without it, a
            // tilted shard would swing about its middle.
            b.SetPlacement(s.at + turn * Vector3{0, s.height * 0.5f, 0}, turn);
            b.Cylinder(s.radius, s.height, 6);
            // The tip is 1.6 radii high, so its centre is 0.8 radii beyond the shaft. For the
            // first shard that is 0.42 + 0.06 = 0.48, with the point at 0.54 above its foot.
            b.SetPlacement(s.at + turn * Vector3{0, s.height + s.radius * 0.8f, 0}, turn);
            b.Cone(s.radius, s.radius * 1.6f, 6, false);
        }
    }, true);
    Part("Crystal Shards", root, shards, {GetMaterial("Crystal")});
    const auto base = CachedMesh("Crystal Base", [](MeshBuilder& b) {
        // A flattened lump reaching up to 0.068, which hides the feet of the shards.
        b.SetPlacement({0, 0.02f, 0}, Quaternion::Identity(), {1, 0.3f, 1});
        b.Sphere(0.16f, 4, 7);
    }, true);
    Part("Crystal Base", root, base, {GetMaterial("Rock")});
    return root;
}

GameObject& ModelLibrary::CreateLandMine(GameObject* parent)
{
    const auto mesh = CachedMesh("Land Mine", [](MeshBuilder& b) {
        // The dome rests on the plate's upper face at 0.035 and, at half height, rises 0.055 to
        // 0.09, where the lamp sits.
        b.SetPlacement({0, 0.035f, 0}, Quaternion::Identity(), {1, 0.5f, 1});
        b.Dome(0.11f, 4, 18, false);
        b.BeginSubMesh();
        b.SetPlacement({0, 0.0175f, 0});
        b.Cylinder(0.15f, 0.035f, 20);
        // Six studs, 60 degrees apart. At 0.128 from the middle with a radius of 0.012 they fit
        // between the dome's rim at 0.11 and the plate's edge at 0.15.
        for (int k = 0; k < 6; ++k) {
            const float a = static_cast<float>(k) / 6.0f * 2 * std::numbers::pi_v<float>;
            b.SetPlacement({std::cos(a) * 0.128f, 0.04f, std::sin(a) * 0.128f});
            b.Cylinder(0.012f, 0.014f, 6);
        }
    });
    GameObject& root = Empty("Land Mine", parent);
    root.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial("Land Mine"), GetMaterial("Drone Metal")});
    const auto light = CachedMesh("Land Mine Light", [](MeshBuilder& b) { b.Sphere(0.022f, 6, 10); });
    // A part of its own with its own material, half sunk into the dome, so the lamp can be
    // switched or recoloured apart from the mine.
    auto& lamp = Part("Light", root, light, {GetMaterial("Land Mine Light")}, {0, 0.09f, 0});
    lamp.GetComponent<MeshRenderer>()->castShadows = false;
    return root;
}

GameObject& ModelLibrary::CreateBarricade(GameObject* parent)
{
    const auto mesh = CachedMesh("Barricade", [](MeshBuilder& b) {
        constexpr int segments = 6;
        constexpr float width = 0.72f;
        // Two planks, each made of six blocks whose colours alternate through the vertices, so the
        // red and white need just one material.
        for (const float y : {0.18f, 0.31f})
            for (int k = 0; k < segments; ++k) {
                b.SetColor(k % 2 == 0 ? Color32{232, 48, 48, 255} : Color32{255, 255, 255, 255});
                // Block centres run from 0.06 - 0.36 = -0.3 to 0.3 in steps of 0.12, the width of
                // a block, so they touch without gaps.
                const float x = (static_cast<float>(k) + 0.5f) / segments * width - width * 0.5f;
                b.SetPlacement({x, y, 0});
                b.Box({width / segments, 0.075f, 0.035f});
            }
        // The builder's colour stays set until changed, so it goes back to white before the posts.
        // Six blocks already end on white, but an odd number would tint the posts red.
        b.SetColor(Color32{255, 255, 255, 255});
        b.BeginSubMesh();
        for (const float side : {-1.0f, 1.0f}) {
            // The posts stand at 0.38 with a radius of 0.022, just overlapping the plank ends at
            // 0.36.
            Rod(b, {side * 0.38f, 0, 0}, {side * 0.38f, 0.37f, 0}, 0.022f, 8);
            b.SetPlacement({side * 0.38f, 0.015f, 0});
            b.RoundedBox({0.07f, 0.03f, 0.22f}, 0.01f, 1);
        }
    });
    GameObject& root = Empty("Barricade", parent);
    root.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial("Barricade"), GetMaterial("Drone Metal")});
    return root;
}

GameObject& ModelLibrary::CreateDie(float size, GameObject* parent)
{
    // The size is part of the name, so dice of different sizes get their own meshes. The text has
    // six decimals; sizes that differ by less share one.
    const auto mesh = CachedMesh("Die " + std::to_string(size), [size](MeshBuilder& b) {
        const float half = size * 0.5f;
        b.RoundedBox({size, size, size}, size * 0.16f, 3);
        struct Face {
            int value;
            Vector3 normal;
            Vector3 u;
            Vector3 v;
        };
        // Opposite faces add up to seven. Each face also names two directions, u and v, that span
        // it and along which its pips are laid out.
        const std::array<Face, 6> faces{{{1, Vector3::Up(), Vector3::Right(), Vector3::Forward()},
                                         {6, -Vector3::Up(), Vector3::Right(), Vector3::Forward()},
                                         {3, Vector3::Forward(), Vector3::Right(), Vector3::Up()},
                                         {4, -Vector3::Forward(), Vector3::Right(), Vector3::Up()},
                                         {2, Vector3::Right(), Vector3::Forward(), Vector3::Up()},
                                         {5, -Vector3::Right(), Vector3::Forward(), Vector3::Up()}}};
        // Set after the body is built, so only the pips turn dark; body and pips share one
        // material.
        b.SetColor(Color32{34, 34, 40, 255});
        const float spacing = size * 0.25f;
        for (const Face& f : faces) {
            const auto& layout = PipLayout(f.value);
            for (int k = 0; k < 9; ++k) {
                if (layout[static_cast<std::size_t>(k)] == 0)
                    continue;
                // Turns the cell number into a column and a row from -1 to 1: k = 5 gives column
                // 1, row 0. The outermost pips reach 0.335 of the size from the middle, just
                // inside the flat part, which ends at 0.34 where the rounding starts.
                const float pu = static_cast<float>(k % 3 - 1) * spacing;
                const float pv = static_cast<float>(k / 3 - 1) * spacing;
                // Lifts the pip slightly off the face to avoid flicker, and turns the disc, which
                // faces up, to face along the normal.
                b.SetPlacement(f.normal * (half + 0.0015f) + f.u * pu + f.v * pv, FromToRotation(Vector3::Up(), f.normal));
                b.Disc(size * 0.085f, 0, 14);
            }
        }
    });
    GameObject& root = Empty("Dice", parent);
    root.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial("Dice")});
    return root;
}

GameObject& ModelLibrary::CreateGem(GameObject* parent)
{
    const auto mesh = CachedMesh("Gem", [](MeshBuilder& b) {
        b.SetPlacement({0, 0.035f, 0});
        b.Frustum(0.09f, 0.05f, 0.07f, 8);
        // Turned upside down, the cone has its base at y = 0 and its point at -0.12. Radius and
        // side count match the frustum's lower rim, so the halves join there. The origin is at
        // this join, not at the foot.
        b.SetPlacement({0, -0.06f, 0}, Quaternion::Euler(180, 0, 0));
        b.Cone(0.09f, 0.12f, 8, false);
    }, true);
    GameObject& root = Empty("Gem", parent);
    root.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial("Gem")});
    return root;
}

GameObject& ModelLibrary::CreateHealthItem(GameObject* parent)
{
    const auto mesh = CachedMesh("Health Item", [](MeshBuilder& b) {
        // The two bars form the cross and take the first material. They are 0.06 thick against the
        // plate's 0.035, so the cross stands out 0.0125 on both faces and shows from either side.
        b.RoundedBox({0.2f, 0.065f, 0.06f}, 0.02f, 2);
        b.RoundedBox({0.065f, 0.2f, 0.06f}, 0.02f, 2);
        b.BeginSubMesh();
        b.RoundedBox({0.26f, 0.26f, 0.035f}, 0.06f, 3);
    });
    GameObject& root = Empty("Health", parent);
    root.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial("Health"), GetMaterial("Health White")});
    return root;
}

GameObject& ModelLibrary::CreateBullet(GameObject* parent)
{
    const auto mesh = CachedMesh("Bullet", [](MeshBuilder& b) {
        CylinderAlongZ(b, {}, 0.028f, 0.08f, 10);
        // The cylinder ends at z = 0.04, and a sphere of the same radius there rounds the nose, so
        // the bullet points along +z.
        b.SetPlacement({0, 0, 0.04f});
        b.Sphere(0.028f, 6, 10);
    });
    GameObject& root = Empty("Bullet", parent);
    auto& renderer = root.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial("Bullet")});
    renderer.castShadows = false;
    return root;
}

} // namespace Content::Models
