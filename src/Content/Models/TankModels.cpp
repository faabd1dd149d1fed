// Tanks, the explosive tank and the seat drones.

#include "Content/Models/ModelLibrary.h"
#include "Content/Models/ModelParts.h"
#include "Engine/Scene3D/MeshRenderer.h"

#include <cmath>
#include <numbers>

namespace Content::Models {

using namespace Engine::Scene3D;

using Engine::Core::Color32;
using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Vector3;
using namespace ModelParts;

namespace {

// The measurements from which CreateTank derives a tank's parts. Rows are filled by position, so a
// field moved or inserted here shifts the meaning of the numbers in the table below.
struct TankShape {
    // Also the root's name and the prefix of the mesh names, so two rows must not share it.
    const char* name;
    float halfTrack;   // x of each track's middle
    float trackLength; // along z
    float trackWidth;
    float wheelRadius;
    int wheels;
    Vector3 hullSize;
    // Height of the hull's middle above the root; its top is hullY + hullSize.y / 2.
    float hullY;
    Vector3 turretSize;
    Vector3 turretAt; // in the hull's frame
    float barrelRadius;
    float barrelLength;
    // The spacing in CreateTank is centred for one or two barrels.
    int barrels;
};

// Rows are picked by TankModel's numeric value, so they must keep the enum's order. Heights depend
// on each other: the first hull's top is 0.17 + 0.06 = 0.23 and its turret's underside 0.275 -
// 0.05 = 0.225, a small overlap that closes the seam.
constexpr TankShape Shapes[] = {
    {"Regular Tank", 0.2f, 0.56f, 0.12f, 0.05f, 4, {0.34f, 0.12f, 0.5f}, 0.17f, {0.26f, 0.1f, 0.28f}, {0, 0.275f, -0.03f}, 0.026f, 0.3f, 1},
    {"Big Tank", 0.235f, 0.66f, 0.14f, 0.056f, 5, {0.42f, 0.15f, 0.6f}, 0.19f, {0.34f, 0.12f, 0.34f}, {0, 0.32f, -0.04f}, 0.026f, 0.33f, 2},
    {"Fast Tank", 0.16f, 0.5f, 0.1f, 0.045f, 4, {0.28f, 0.085f, 0.5f}, 0.14f, {0.2f, 0.075f, 0.22f}, {0, 0.22f, -0.06f}, 0.018f, 0.38f, 1},
};

} // namespace

// Serves the tanks and the explosive tank. Both tracks form one mesh, while each wheel is a part
// of its own that can turn. The key starts the mesh names, so callers with different measurements
// need different keys.
void ModelLibrary::AddTracksAndWheels(GameObject& hull, const std::string& key, float halfTrack, float length, float trackWidth,
                                      float wheelRadius, int wheels)
{
    // A wheel radius of 0.05 gives a track 0.13 high. With its middle at half that height the
    // track stands on y 0, and the wheel clears its top and bottom by 0.015. CreateTank repeats
    // the factor 2.6 to seat the fenders, so change both together.
    const float height = wheelRadius * 2.6f;
    // Built lengthwise along x and turned, so the treads' u runs along the track on its sides.
    const auto tracks = CachedMesh(key + " Tracks", [=](MeshBuilder& b) {
        for (const float side : {-1.0f, 1.0f}) {
            b.SetPlacement({side * halfTrack, height * 0.5f, 0}, Quaternion::Euler(0, 90, 0));
            b.RoundedBox({length, height, trackWidth}, height * 0.48f, 4);
        }
    });
    Part("Tracks", hull, tracks, {GetMaterial("Tank Tracks XRay")});
    const auto wheel = CachedMesh(key + " Wheel", [=](MeshBuilder& b) {
        CylinderAlongX(b, {}, wheelRadius, 0.022f, 14);
        // Set after the tyre so that it tints just the hub, which is thicker (0.03 against 0.022)
        // and so shows on both faces.
        b.SetColor(Color32{150, 150, 150, 255});
        CylinderAlongX(b, {0, 0, 0}, wheelRadius * 0.45f, 0.03f, 10);
    });
    // For the first tank 0.2 + 0.06 + 0.008 = 0.268. The wheel, 0.022 thick, then starts 0.003
    // inside the track's outer face and stands out for the rest.
    const float outside = halfTrack + trackWidth * 0.5f + 0.008f;
    // Runs on over both sides: with four wheels, 0 to 3 are at -x and 4 to 7 at +x, counted from
    // back to front.
    int index = 0;
    for (const float side : {-1.0f, 1.0f})
        for (int k = 0; k < wheels; ++k) {
            // Goes from 0 at the back wheel to 1 at the front one. A single wheel would divide by
            // zero, so it takes the middle instead.
            const float t = wheels > 1 ? static_cast<float>(k) / static_cast<float>(wheels - 1) : 0.5f;
            // The row is shorter than the track so the end wheels stay within its rounded ends:
            // 0.56 - 0.117 = 0.443 puts the first tank's wheels at about -0.22, -0.07, 0.07 and
            // 0.22.
            const float z = (t - 0.5f) * (length - height * 0.9f);
            Part("Wheel " + std::to_string(index++), hull, wheel, {GetMaterial("Tank Metal XRay")},
                 {side * outside, height * 0.5f, z});
        }
}

// Hangs the parachute, shield, shield head and camera holder on the root, all switched off until
// something activates them. The mesh names carry no tank key because the tanks share them; size is
// applied through the transform and leaves the camera holder as it is.
void ModelLibrary::AddTankExtras(GameObject& root, float size)
{
    // Parachute: a striped canopy over strings; the stripes take "_SecondColor".
    const auto canopy = CachedMesh("Parachute Canopy", [](MeshBuilder& b) {
        constexpr int sectors = 8;
        constexpr int rings = 4;
        constexpr float pi = std::numbers::pi_v<float>;
        // Each sector has its own vertices, even along shared edges, so the mask can jump from 1
        // to 0 there and the stripes stay sharp.
        for (int s = 0; s < sectors; ++s) {
            std::vector<Engine::Render::MeshVertex> vertices;
            std::vector<std::uint32_t> indices;
            for (int j = 0; j <= rings; ++j)
                for (int i = 0; i <= 3; ++i) {
                    // The angle above the rim: 0 at j = 0, a quarter turn at the top for j = 4.
                    const float polar = 0.5f * pi * static_cast<float>(j) / rings;
                    // A sector's last column falls on the next one's first: s = 1, i = 3 and s =
                    // 2, i = 0 both give a quarter turn, so no gap opens.
                    const float a = 2 * pi * (static_cast<float>(s) + static_cast<float>(i) / 3.0f) / sectors;
                    // A point on the unit sphere. It is the normal as it stands and, scaled to 0.5
                    // wide and 0.28 high, the position.
                    const Vector3 n{std::cos(polar) * std::cos(a), std::sin(polar), std::cos(polar) * std::sin(a)};
                    vertices.push_back({Vector3{n.x * 0.5f, n.y * 0.28f, n.z * 0.5f}, n, {0, 0}});
                }
            for (std::uint32_t j = 0; j < rings; ++j)
                for (std::uint32_t i = 0; i < 3; ++i) {
                    // Rows hold four vertices, hence j * 4 and the + 4 and + 5 for the row above;
                    // these must follow the column count. For j = 1, i = 2 the triangles are 6, 7,
                    // 11 and 6, 11, 10. In the top row the second triangle shrinks to nothing, as
                    // its upper corners meet at the peak.
                    const std::uint32_t a = j * 4 + i;
                    indices.insert(indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
                }
            b.SetMask(s % 2 == 0 ? 1.0f : 0.0f);
            b.SetPlacement({0, 0.95f, 0});
            b.Triangles(vertices, indices);
        }
        // The mask stays set from the last sector, so it is cleared before the strings to keep
        // them out of the stripe colour.
        b.SetMask(0);
        b.SetColor(Color32{120, 120, 120, 255});
        for (int k = 0; k < 4; ++k) {
            // The half step puts the four strings at 45, 135, 225 and 315 degrees. They run from
            // just inside the rim down to y 0.3, near the tank.
            const float a = (static_cast<float>(k) + 0.5f) * 0.5f * pi;
            Rod(b, {std::cos(a) * 0.48f, 0.95f, std::sin(a) * 0.48f}, {std::cos(a) * 0.12f, 0.3f, std::sin(a) * 0.12f}, 0.006f, 4);
        }
    });
    auto& parachute = Part("Parachute", root, canopy, {GetMaterial("Parachute")});
    parachute.transform().localScale = {size, size, size};
    parachute.SetActive(false);

    const auto bubble = CachedMesh("Shield Bubble", [](MeshBuilder& b) {
        b.SetPlacement({0, 0.2f, 0});
        b.Sphere(0.44f, 12, 24);
    });
    auto& shield = Part("Shield", root, bubble, {GetMaterial("Shield")});
    shield.transform().localScale = {size, size, size};
    // Keeps the bubble from laying its own round shadow over the tank and the ground.
    shield.GetComponent<MeshRenderer>()->castShadows = false;
    shield.SetActive(false);
    // The bubble's top is at 0.2 + 0.44 = 0.64. The crown's rim at 0.6 is hidden inside it, and
    // its flattened peak at 0.66 just breaks through.
    const auto crown = CachedMesh("Shield Crown", [](MeshBuilder& b) {
        b.SetPlacement({0, 0.6f, 0}, Quaternion::Identity(), {1, 0.5f, 1});
        b.Dome(0.12f, 4, 16, true);
    });
    auto& head = Part("ShieldHead", root, crown, {GetMaterial("Shield")});
    head.transform().localScale = {size, size, size};
    head.GetComponent<MeshRenderer>()->castShadows = false;
    head.SetActive(false);

    // The display camera's holder: the view turns it to a fixed heading each frame, and the camera
    // sits on the mount, looking back at the tank.
    GameObject& offset = Empty("CameraOffset", &root, {0, 0.2f, 0});
    // A child of the offset, so turning the offset swings the camera round the tank. It stands
    // 0.45 up and 1.6 back; tilted down by 10 degrees its line of sight drops about 0.28, and
    // meets the tank's middle at about 0.17.
    GameObject& mount = Empty("Portrait Camera Mount", &offset, {0, 0.25f, -1.6f});
    mount.transform().localRotation = Quaternion::Euler(10, 0, 0);
    offset.SetActive(false);
}

// The turret hangs on "Hull", and the barrel and fire position on the turret, so each follows what
// carries it. The extras hang on the root and so are not moved by turning the hull.
GameObject& ModelLibrary::CreateTank(TankModel model, GameObject* parent)
{
    // A value outside the table, negative ones included since they turn into huge unsigned
    // numbers, falls back to the first row. The tests for Fast and Big below then fail too, so the
    // result is a complete plain tank.
    const auto index = static_cast<std::size_t>(model) < std::size(Shapes) ? static_cast<std::size_t>(model) : 0;
    const TankShape& s = Shapes[index];
    const std::string key = s.name;
    GameObject& root = Empty(key, parent);
    GameObject& hull = Empty("Hull", &root);
    AddTracksAndWheels(hull, key, s.halfTrack, s.trackLength, s.trackWidth, s.wheelRadius, s.wheels);

    const auto body = CachedMesh(key + " Hull", [&s, model](MeshBuilder& b) {
        // Slot 0: the painted body; slot 1: metal fittings.
        b.SetPlacement({0, s.hullY, 0});
        b.RoundedBox(s.hullSize, 0.035f, 3);
        // Covers both tracks and a further 0.015 on each side: (0.2 + 0.06 + 0.015) * 2 = 0.55 for
        // the first tank.
        const float fenderWidth = (s.halfTrack + s.trackWidth * 0.5f + 0.015f) * 2;
        // Track height plus half the slab's 0.024 thickness, so the fenders rest on the tracks'
        // tops.
        b.SetPlacement({0, s.wheelRadius * 2.6f + 0.012f, 0});
        b.RoundedBox({fenderWidth, 0.024f, s.trackLength + 0.04f}, 0.01f, 2);
        if (model == TankModel::Fast) {
            // A wedge nose and a rear wing.
            b.SetPlacement({0, s.hullY + 0.01f, s.hullSize.z * 0.5f}, Quaternion::Euler(-24, 0, 0));
            b.RoundedBox({s.hullSize.x * 0.95f, 0.04f, 0.16f}, 0.015f, 2);
            b.SetPlacement({0, s.hullY + 0.12f, -s.hullSize.z * 0.5f + 0.02f});
            b.RoundedBox({s.hullSize.x * 1.1f, 0.02f, 0.08f}, 0.008f, 2);
        }
        // Shapes from here on take the second material passed to Part, so painted pieces must come
        // before this call.
        b.BeginSubMesh();
        b.SetPlacement({0, s.hullY + s.hullSize.y * 0.5f, s.hullSize.z * 0.5f - 0.05f});
        b.RoundedBox({s.hullSize.x * 0.7f, 0.012f, 0.05f}, 0.005f, 1);
        // The rear wing's struts, from the hull's top up to the wing's middle. They are metal, so
        // they can't be built next to the wing in the painted slot.
        if (model == TankModel::Fast)
            for (const float side : {-1.0f, 1.0f})
                Rod(b, {side * 0.07f, s.hullY + s.hullSize.y * 0.5f, -s.hullSize.z * 0.5f + 0.03f},
                    {side * 0.07f, s.hullY + 0.12f, -s.hullSize.z * 0.5f + 0.03f}, 0.008f, 6);
        // Headlights.
        b.SetColor(Color32{255, 246, 210, 255});
        for (const float side : {-1.0f, 1.0f}) {
            b.SetPlacement({side * s.hullSize.x * 0.36f, s.hullY + s.hullSize.y * 0.2f, s.hullSize.z * 0.5f + 0.004f},
                           Quaternion::Euler(90, 0, 0));
            b.Cylinder(0.018f, 0.012f, 10);
        }
    });
    Part("Body", hull, body, {GetMaterial("Tank Body XRay"), GetMaterial("Tank Metal XRay")});
    // Centred 0.02 behind the hull and 0.06 long, so 0.01 of it is buried in the rear wall and no
    // gap shows.
    const auto exhaust = CachedMesh(key + " Exhaust", [](MeshBuilder& b) { CylinderAlongZ(b, {}, 0.022f, 0.06f, 10); });
    Part("Exhaust", hull, exhaust, {GetMaterial("Tank Dark XRay")},
         {s.hullSize.x * 0.3f, s.hullY + s.hullSize.y * 0.25f, -s.hullSize.z * 0.5f - 0.02f});

    // The turret's pivot. Its mesh is built round this origin, so turning this one object aims the
    // body, the barrel and the fire position together.
    GameObject& turret = Empty("Turret", &hull, s.turretAt);
    const auto turretMesh = CachedMesh(key + " Turret", [&s, model](MeshBuilder& b) {
        if (model == TankModel::Fast) {
            b.Frustum(s.turretSize.x * 0.6f, s.turretSize.x * 0.45f, s.turretSize.y, 16);
        } else {
            b.RoundedBox(s.turretSize, 0.04f, 3);
        }
        b.BeginSubMesh();
        b.SetPlacement({-s.turretSize.x * 0.18f, s.turretSize.y * 0.5f, -s.turretSize.z * 0.15f});
        b.Dome(0.045f, 3, 12, true);
        if (model == TankModel::Big) {
            b.SetPlacement({s.turretSize.x * 0.22f, s.turretSize.y * 0.5f + 0.01f, -s.turretSize.z * 0.2f});
            b.RoundedBox({0.07f, 0.03f, 0.09f}, 0.01f, 1);
        }
        // The antenna: 0.16 tall and leaning backwards, on the side away from the hatch.
        Rod(b, {s.turretSize.x * 0.3f, s.turretSize.y * 0.5f, -s.turretSize.z * 0.35f},
            {s.turretSize.x * 0.3f, s.turretSize.y * 0.5f + 0.16f, -s.turretSize.z * 0.42f}, 0.004f, 4);
    });
    Part("Turret Body", turret, turretMesh, {GetMaterial("Tank Body XRay"), GetMaterial("Tank Metal XRay")});
    // Short of the turret's front, which is at half its depth: for the first tank 0.112 against
    // 0.14, so the barrel's root is hidden inside.
    const float barrelStart = s.turretSize.z * 0.4f;
    GameObject& barrel = Empty("Barrel", &turret, {0, 0, barrelStart});
    const auto barrelMesh = CachedMesh(key + " Barrel", [&s](MeshBuilder& b) {
        for (int k = 0; k < s.barrels; ++k) {
            // Two barrels lie at -0.045 and 0.045; a lone one stays in the middle.
            const float x = s.barrels > 1 ? (static_cast<float>(k) - 0.5f) * 0.09f : 0.0f;
            CylinderAlongZ(b, {x, 0, s.barrelLength * 0.5f}, s.barrelRadius, s.barrelLength, 12);
            // The muzzle ring ends at barrelLength + 0.0025, just past the barrel, so the two end
            // faces don't share a plane.
            CylinderAlongZ(b, {x, 0, s.barrelLength - 0.025f}, s.barrelRadius * 1.45f, 0.055f, 12);
        }
        // The collar at the root. With two barrels it must reach past 0.045 + 0.026 = 0.071, and
        // 3.2 * 0.026 = 0.083 does.
        CylinderAlongZ(b, {0, 0, 0.01f}, s.barrelRadius * (s.barrels > 1 ? 3.2f : 2.0f), 0.04f, 12);
    });
    barrel.AddComponent<MeshRenderer>(barrelMesh, std::vector{GetMaterial("Tank Metal XRay")});
    // 0.03 beyond the barrel's length, so what starts here is clear of the muzzle. It hangs on the
    // turret, not the barrel, so moving the barrel alone leaves it in place; with two barrels it
    // lies between them.
    Empty("FirePosition", &turret, {0, 0, barrelStart + s.barrelLength + 0.03f});

    // The size is relative to a hull 0.5 long: the big tank's 0.6 gives 1.2, the other two give 1.
    AddTankExtras(root, s.hullSize.z / 0.5f);
    return root;
}

// A small hull on tracks with a bomb on top and a wind-up key behind. It has no turret and doesn't
// get the tank extras.
GameObject& ModelLibrary::CreateExplosiveTank(GameObject* parent)
{
    GameObject& root = Empty("Explosive Tank", parent);
    GameObject& hull = Empty("Hull", &root);
    AddTracksAndWheels(hull, "Explosive Tank", 0.11f, 0.3f, 0.07f, 0.03f, 3);
    const auto body = CachedMesh("Explosive Tank Body", [](MeshBuilder& b) {
        b.SetPlacement({0, 0.11f, 0});
        b.RoundedBox({0.2f, 0.07f, 0.28f}, 0.025f, 2);
        b.BeginSubMesh();
        // The bomb's lowest point is 0.2 - 0.075 = 0.125 and the body's top 0.145, so it sits sunk
        // into the body. The fuse likewise starts inside the bomb, whose top is at 0.275.
        b.SetPlacement({0, 0.2f, 0.02f});
        b.Sphere(0.075f, 8, 14);
        b.SetPlacement({0, 0.28f, 0.02f});
        b.Cylinder(0.012f, 0.03f, 6);
    });
    Part("Body", hull, body, {GetMaterial("Explosive Tank"), GetMaterial("Bomb")});
    // The pivot lies on the key's stem, which runs backwards along z from here, so a spin about z
    // turns the wings round the stem.
    GameObject& key = Empty("Key", &hull, {0, 0.13f, -0.16f});
    const auto keyMesh = CachedMesh("Wind-up Key", [](MeshBuilder& b) {
        CylinderAlongZ(b, {0, 0, -0.03f}, 0.008f, 0.06f, 6);
        for (const float side : {-1.0f, 1.0f}) {
            b.SetPlacement({side * 0.03f, 0, -0.065f});
            b.Cylinder(0.028f, 0.01f, 12);
        }
    });
    key.AddComponent<MeshRenderer>(keyMesh, std::vector{GetMaterial("Key")});
    Empty("Trail", &root, {0, 0.04f, -0.16f});
    return root;
}

// Puts a rotor at each corner, reach away along both x and z. Numbers go through z first: 0 and 1
// at -x, 2 and 3 at +x. The blur disc is the rotor's child and follows it.
void ModelLibrary::AddRotors(GameObject& body, float reach, float height)
{
    const auto rotor = CachedMesh("Rotor", [](MeshBuilder& b) {
        b.Cylinder(0.014f, 0.03f, 8);
        b.SetPlacement({0, 0.012f, 0});
        b.Box({0.2f, 0.005f, 0.022f});
        b.SetPlacement({0, 0.012f, 0}, Quaternion::Euler(0, 90, 0));
        b.Box({0.2f, 0.005f, 0.022f});
    });
    // An inner radius of 0 gives a full disc; its 0.11 reaches just past the blades' tips at 0.1.
    const auto blur = CachedMesh("Rotor Blur", [](MeshBuilder& b) { b.Disc(0.11f, 0, 20); });
    int index = 0;
    for (const float x : {-1.0f, 1.0f})
        for (const float z : {-1.0f, 1.0f}) {
            auto& r = Part("Rotor " + std::to_string(index++), body, rotor, {GetMaterial("Drone Metal")}, {x * reach, height, z * reach});
            auto& disc = Part("Blur", r, blur, {GetMaterial("Rotor Blur")}, {0, 0.014f, 0});
            disc.GetComponent<MeshRenderer>()->castShadows = false;
        }
}

// Variant 1 gets the long body and any other number the standard one. Both meshes fill two slots
// in the same order, so one material list fits either.
GameObject& ModelLibrary::CreateDrone(GameObject* parent, int variant)
{
    GameObject& root = Empty("Drone", parent);
    const bool longer = variant == 1;
    const auto bodyMesh = longer ? CachedMesh("Drone Body Long", [](MeshBuilder& b) {
        b.SetPlacement({0, 0, 0}, Quaternion::Identity(), {0.75f, 1, 1.25f});
        b.Sphere(0.12f, 6, 14);
        b.BeginSubMesh();
        // The arms end at 0.17, or 0.15 on the standard body. AddRotors below is given the same
        // distances, so a changed arm needs its reach changed as well.
        for (const float x : {-1.0f, 1.0f})
            for (const float z : {-1.0f, 1.0f})
                Rod(b, {x * 0.05f, 0.0f, z * 0.09f}, {x * 0.17f, 0.03f, z * 0.17f}, 0.011f, 6);
        b.SetPlacement({0, 0.05f, 0.08f}, Quaternion::Identity(), {1, 0.6f, 1});
        b.Sphere(0.05f, 5, 10);
        for (const float x : {-1.0f, 1.0f})
            Rod(b, {x * 0.06f, -0.06f, 0}, {x * 0.07f, -0.11f, 0}, 0.006f, 4);
    }) : CachedMesh("Drone Body", [](MeshBuilder& b) {
        b.RoundedBox({0.22f, 0.07f, 0.22f}, 0.03f, 3);
        b.SetPlacement({0, 0.035f, 0});
        b.Dome(0.07f, 4, 14, false);
        b.BeginSubMesh();
        for (const float x : {-1.0f, 1.0f})
            for (const float z : {-1.0f, 1.0f})
                Rod(b, {x * 0.05f, 0.01f, z * 0.05f}, {x * 0.15f, 0.03f, z * 0.15f}, 0.012f, 6);
        // The landing skids: a leg on each side down to y -0.08, then a runner laid along z by the
        // quarter turn about x.
        for (const float x : {-1.0f, 1.0f}) {
            Rod(b, {x * 0.07f, -0.03f, 0}, {x * 0.09f, -0.08f, 0}, 0.006f, 4);
            b.SetPlacement({x * 0.09f, -0.085f, 0}, Quaternion::Euler(90, 0, 0));
            b.Cylinder(0.008f, 0.2f, 6);
        }
    });
    GameObject& body = Part("Body", root, bodyMesh, {GetMaterial("Drone Body"), GetMaterial("Drone Metal")});
    AddRotors(body, longer ? 0.17f : 0.15f, 0.045f);
    // Hung on the root and not on the body, with its own frame, so it can be moved or hidden by
    // itself. The rod in its mesh starts at 0.02, just under the body, and ends at the magnet's
    // upper face.
    GameObject& magnet = Empty("Magnet", &root, {0, -0.06f, 0});
    const auto magnetMesh = CachedMesh("Magnet", [](MeshBuilder& b) {
        b.SetPlacement({0, -0.06f, 0});
        b.Cylinder(0.05f, 0.05f, 16);
        b.BeginSubMesh();
        Rod(b, {0, 0.02f, 0}, {0, -0.035f, 0}, 0.006f, 5);
        b.SetPlacement({0, -0.09f, 0});
        b.Cylinder(0.052f, 0.012f, 16);
    });
    magnet.AddComponent<MeshRenderer>(magnetMesh, std::vector{GetMaterial("Magnet"), GetMaterial("Drone Metal")});
    Empty("Trail", &root, {0, 0, -0.12f});
    return root;
}

} // namespace Content::Models
