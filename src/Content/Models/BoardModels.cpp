// The board's ground, tiles, pillars and scenery.

#include "Content/Models/ModelLibrary.h"
#include "Engine/Scene3D/MeshBuilder.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Scene3D/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Content::Models {

using namespace Engine::Scene3D;

using Engine::Core::Color32;
using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Vector2;
using Engine::Core::Vector3;

namespace {

// Height of the tile's upper face above its origin. The top slab, the decals and the highlight are
// placed from it, so they move together when it changes.
constexpr float TileTop = 0.095f;

// A lumpy, faceted stone: a sphere pushed in and out by a hash of each vertex's direction, so the
// two copies of a seam vertex move alike.
void Stone(MeshBuilder& b, float radius, Vector3 squash, std::uint32_t seed)
{
    // Works on a copy of the vertices, leaving the sphere that Primitives returned unchanged.
    const auto sphere = Primitives::Sphere(1.0f, 5, 7);
    std::vector<Engine::Render::MeshVertex> vertices = sphere->vertices;
    for (auto& v : vertices) {
        // Rounding to thousandths gives both copies of a seam vertex the same integers even if
        // their floats differ slightly. Hashing the raw floats could push them apart and open a
        // crack.
        const auto qx = static_cast<std::int32_t>(std::lround(v.position.x * 1000));
        const auto qy = static_cast<std::int32_t>(std::lround(v.position.y * 1000));
        const auto qz = static_cast<std::int32_t>(std::lround(v.position.z * 1000));
        // Unsigned arithmetic wraps on overflow, which the hash relies on.
        std::uint32_t h = seed * 2246822519u ^ static_cast<std::uint32_t>(qx) * 3266489917u ^
                          static_cast<std::uint32_t>(qy) * 668265263u ^ static_cast<std::uint32_t>(qz) * 374761393u;
        // The shifts fold high bits down, because only the low 16 bits are used for the push.
        h ^= h >> 15;
        h *= 2246822519u;
        h ^= h >> 13;
        // Pushes each vertex to between 0.78 and 1.13 times the radius.
        const float k = 0.78f + 0.35f * static_cast<float>(h & 0xFFFF) / 65535.0f;
        // The vertices are still relative to the stone's own centre here, so scaling and squashing
        // do not move it; the builder's placement, set by the caller beforehand, puts it in
        // position.
        v.position = Vector3::Scale(v.position * (radius * k), squash);
        // The normal points straight out from the centre rather than following the dents.
        v.normal = v.position.Normalized();
    }
    b.Triangles(vertices, sphere->indices);
}

// Smooth value noise in 0..1 over cells of `cell` units, for broad light and dark patches.
float Patches(float x, float z, float cell, std::uint32_t seed)
{
    // A grid corner's value depends only on its indices and the seed, so neighbouring cells read
    // the same value along their shared edge and the patches join up.
    auto corner = [seed](int i, int j) {
        std::uint32_t h = seed ^ (static_cast<std::uint32_t>(i) * 73856093u) ^ (static_cast<std::uint32_t>(j) * 19349663u);
        h ^= h >> 13;
        h *= 1274126177u;
        h ^= h >> 16;
        return static_cast<float>(h & 0xFFFF) / 65535.0f;
    };
    const float fx = x / cell, fz = z / cell;
    // Floor, not a plain cast, because the ground reaches below zero. At x = -1 with cells of 3.5,
    // fx is -0.286 and the cell is -1, leaving a fraction of 0.714; a cast would give cell 0 and a
    // negative fraction.
    const int i = static_cast<int>(std::floor(fx)), j = static_cast<int>(std::floor(fz));
    // Flat at 0 and 1, so the cell borders do not show as creases.
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    const float tx = smooth(fx - static_cast<float>(i)), tz = smooth(fz - static_cast<float>(j));
    // Blends along x on the two edges of the cell, then between those results along z.
    const float a = corner(i, j) + (corner(i + 1, j) - corner(i, j)) * tx;
    const float b = corner(i, j + 1) + (corner(i + 1, j + 1) - corner(i, j + 1)) * tx;
    return a + (b - a) * tz;
}

} // namespace

// Both environments share one mesh; just the material differs. The patches use fixed seeds, so the
// ground looks the same each time.
GameObject& ModelLibrary::CreateGround(Environment environment, GameObject* parent)
{
    // A wide plane whose vertex colours carry soft patches, so the ground is not one flat tone.
    const auto mesh = CachedMesh("Ground", [](MeshBuilder& b) {
        // Sixty cells over sixty units make squares one unit wide, centred on the origin. The
        // smallest patches are 1.2 units, so a coarser grid would lose them.
        constexpr int cells = 60;
        constexpr float extent = 60;
        std::vector<Engine::Render::MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
        for (int j = 0; j <= cells; ++j)
            for (int i = 0; i <= cells; ++i) {
                const float x = (static_cast<float>(i) / cells - 0.5f) * extent;
                const float z = (static_cast<float>(j) / cells - 0.5f) * extent;
                // Broad patches plus a weaker, finer layer: 0.9 at the darkest and up to 1.04,
                // which the clamp below cuts to 1 before the cast to a byte.
                const float shade = 0.9f + 0.1f * Patches(x, z, 3.5f, 17) + 0.04f * Patches(x, z, 1.2f, 29);
                const auto c = static_cast<std::uint8_t>(std::clamp(shade, 0.0f, 1.0f) * 255.0f);
                vertices.push_back({{x, 0, z}, {0, 1, 0}, {static_cast<float>(i) / cells, static_cast<float>(j) / cells}, {c, c, c, 255}});
            }
        // A row has one vertex more than it has cells, 61, and the index steps below depend on it.
        constexpr auto row = static_cast<std::uint32_t>(cells + 1);
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j)
            for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
                // Each cell becomes two triangles sharing a diagonal and wound the same way. The
                // first cell gives 0, 1, 62 and 0, 62, 61.
                const std::uint32_t a = j * row + i;
                indices.insert(indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
            }
        b.Triangles(vertices, indices);
    });
    GameObject& ground = Empty("Ground", parent);
    auto& renderer = ground.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial(environment == Environment::Ice ? "Snow" : "Sand")});
    renderer.castShadows = false;
    return ground;
}

// Builds the body and top visible, and the four edges, overlay, start line, crack and highlight
// hidden, so a tile changes its look by switching children on and off. Mesh names are fixed
// because the shapes do not depend on the environment.
GameObject& ModelLibrary::CreateTile(Environment environment, GameObject* parent)
{
    const bool ice = environment == Environment::Ice;
    const auto stone = GetMaterial(ice ? "Ice Stone" : "Stone");
    GameObject& tile = Empty("Tile", parent);

    const auto body = CachedMesh("Tile Body", [](MeshBuilder& b) {
        // The body spans y from -0.135 to 0.065.
        b.SetPlacement({0, -0.035f, 0});
        b.RoundedBox({0.9f, 0.2f, 0.9f}, 0.06f, 3);
    });
    const auto top = CachedMesh("Tile Top", [](MeshBuilder& b) {
        // Half the slab's height below TileTop, so its upper face lands exactly there. Its lower
        // half sinks into the body, leaving no gap between them.
        b.SetPlacement({0, TileTop - 0.03f, 0});
        b.RoundedBox({0.8f, 0.06f, 0.8f}, 0.025f, 2);
    });
    Part("Body", tile, body, {stone});
    Part("Top", tile, top, {GetTileMaterials(environment).tile});

    // Connectors to the neighbours: each covers half the gap, so two of them meet midway.
    struct EdgePiece {
        const char* name;
        Vector3 position;
        Vector3 size;
    };
    // Each piece reaches from 0.44 to 0.5 on its side: it starts 0.01 inside the body, whose side
    // is at 0.45, and ends half a unit from the centre. Its upper face, at 0.06, stays just below
    // the body's 0.065.
    const std::array<EdgePiece, 4> edges{{{"Edge Left", {-0.47f, -0.01f, 0}, {0.06f, 0.14f, 0.56f}},
                                         {"Edge Right", {0.47f, -0.01f, 0}, {0.06f, 0.14f, 0.56f}},
                                         {"Edge Down", {0, -0.01f, -0.47f}, {0.56f, 0.14f, 0.06f}},
                                         {"Edge Up", {0, -0.01f, 0.47f}, {0.56f, 0.14f, 0.06f}}}};
    for (const EdgePiece& e : edges) {
        // The name is part of the key because the left and right boxes differ in shape from the
        // other two. The builder holds e by reference, so it has to run while this loop step
        // lasts.
        const auto mesh = CachedMesh(std::string("Tile ") + e.name, [&e](MeshBuilder& b) { b.Box(e.size); });
        Part(e.name, tile, mesh, {stone}, e.position).SetActive(false);
    }

    // One unit plane serves the overlay, start line and crack; each sets its own size through
    // localScale.
    const auto decal = CachedMesh("Tile Decal", [](MeshBuilder& b) { b.Plane({1, 1}); });
    // The decals float 0.002 to 0.003 above the top, since surfaces at the same height would
    // flicker against each other. The highlight, at 0.006, clears them all.
    auto& overlay = Part("Overlay", tile, decal, {GetMaterial("Tile Overlay")}, {0, TileTop + 0.003f, 0});
    overlay.transform().localScale = {0.62f, 1, 0.62f};
    overlay.GetComponent<MeshRenderer>()->castShadows = false;
    overlay.SetActive(false);
    auto& start = Part("StartingTile", tile, decal, {GetMaterial("Tile Start Line")}, {0, TileTop + 0.002f, 0});
    start.transform().localScale = {0.8f, 1, 0.2f};
    start.GetComponent<MeshRenderer>()->castShadows = false;
    start.SetActive(false);
    auto& crack = Part("Crack", tile, decal, {GetMaterial("Tile Crack")}, {0, TileTop + 0.002f, 0});
    crack.transform().localScale = {0.75f, 1, 0.75f};
    crack.GetComponent<MeshRenderer>()->castShadows = false;
    crack.SetActive(false);

    // The dice-choice highlight: flat sprites just above the top.
    GameObject& highlight = Empty("Highlight", &tile, {0, TileTop + 0.006f, 0});
    // Sprites are laid flat by a quarter turn about x, after which a size's first number runs
    // along x and its second along z.
    const Quaternion flat = Quaternion::Euler(90, 0, 0);
    auto sprite = [&](const std::string& name, GameObject& parentObject, Vector3 position, Vector2 size, Engine::Render::TextureId picture) {
        GameObject& object = Empty(name, &parentObject, position);
        object.transform().localRotation = flat;
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = picture;
        renderer.size = size;
        renderer.SetSharedMaterial(GetMaterial("Tile Highlight"));
        return &renderer;
    };
    sprite("Dice Number", highlight, {}, {0.44f, 0.44f}, GetTexture("Die 1"));
    GameObject& outline = Empty("Outline", &highlight);
    constexpr float edge = 0.43f;
    constexpr float width = 0.06f;
    // Each strip is 0.8 long and so ends at 0.4, while the corner squares cover 0.4 to 0.46: the
    // frame closes without overlaps. Sides and corners are listed in the same order round the
    // tile, with corner k following side k.
    const std::array<std::pair<Vector3, Vector2>, 4> sides{{{{0, 0, -edge}, {0.8f, width}},
                                                            {{edge, 0, 0}, {width, 0.8f}},
                                                            {{0, 0, edge}, {0.8f, width}},
                                                            {{-edge, 0, 0}, {width, 0.8f}}}};
    const std::array<Vector3, 4> corners{{{edge, 0, -edge}, {edge, 0, edge}, {-edge, 0, edge}, {-edge, 0, -edge}}};
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        sprite("Side " + std::to_string(k), outline, sides[i].first, sides[i].second, Engine::Render::NoTexture);
        sprite("Corner " + std::to_string(k), outline, corners[i], {width, width}, Engine::Render::NoTexture);
    }
    // Hiding the parent hides the number and outline with it, so a single switch shows the whole
    // highlight.
    highlight.SetActive(false);
    return tile;
}

GameObject& ModelLibrary::CreatePillar(Environment environment, GameObject* parent)
{
    // One mesh of three stacked boxes: a foot from 0 to 0.08, a shaft from 0.06 to 0.52 that
    // starts inside the foot, and a band near the top that stands out 0.04 on each side.
    const auto mesh = CachedMesh("Pillar", [](MeshBuilder& b) {
        b.SetPlacement({0, 0.04f, 0});
        b.RoundedBox({0.6f, 0.08f, 0.6f}, 0.03f, 2);
        b.SetPlacement({0, 0.29f, 0});
        b.RoundedBox({0.44f, 0.46f, 0.44f}, 0.04f, 2);
        b.SetPlacement({0, 0.45f, 0});
        b.RoundedBox({0.52f, 0.05f, 0.52f}, 0.02f, 2);
    });
    GameObject& pillar = Empty("Pillar", parent);
    pillar.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial(environment == Environment::Ice ? "Ice Stone Dark" : "Stone Dark")});
    return pillar;
}

// The environment picks the materials and, on ice, turns a cactus into a pine. The seed matters
// only to the rocks and rock piles; the other shapes are fixed.
GameObject& ModelLibrary::CreateDecorative(Environment environment, DecorativeModel model, std::uint32_t seed, GameObject* parent)
{
    const bool ice = environment == Environment::Ice;
    const auto rock = GetMaterial(ice ? "Ice Rock" : "Rock");
    // Limits each rock kind to four meshes however many seeds come in; seed 10 gives variant 2.
    // The variant is part of the mesh name, so the four stay apart.
    const std::uint32_t variant = seed % 4;
    switch (model) {
    case DecorativeModel::Rock: {
        const auto mesh = CachedMesh("Rock " + std::to_string(variant), [variant](MeshBuilder& b) {
            // The centre sits lower than the stone's half height, so its underside is buried and
            // the rock does not seem to hover.
            b.SetPlacement({0, 0.08f, 0});
            Stone(b, 0.26f, {1, 0.6f, 0.85f}, variant + 1);
        }, true);
        GameObject& object = Empty("Rock", parent);
        object.AddComponent<MeshRenderer>(mesh, std::vector{rock});
        return object;
    }
    case DecorativeModel::RockPile: {
        const auto mesh = CachedMesh("Rock Pile " + std::to_string(variant), [variant](MeshBuilder& b) {
            b.SetPlacement({-0.25f, 0.14f, -0.1f});
            // The offsets 11, 23 and 37 keep the seeds of the three stones apart for all four
            // variants, and apart from the single rock's 1 to 4, so no two share their dents.
            Stone(b, 0.42f, {1, 0.75f, 0.9f}, variant + 11);
            b.SetPlacement({0.32f, 0.08f, 0.18f});
            Stone(b, 0.26f, {1, 0.7f, 1}, variant + 23);
            b.SetPlacement({0.1f, 0.05f, -0.42f});
            Stone(b, 0.16f, {1, 0.8f, 1}, variant + 37);
        }, true);
        GameObject& object = Empty("Rock Pile", parent);
        object.AddComponent<MeshRenderer>(mesh, std::vector{rock});
        return object;
    }
    case DecorativeModel::Cactus:
        if (!ice) {
            const auto mesh = CachedMesh("Cactus", [](MeshBuilder& b) {
                b.SetPlacement({0, 0.32f, 0});
                // The trunk runs from the ground to 0.64, where the dome of the same radius closes
                // it.
                b.Cylinder(0.075f, 0.64f, 10);
                b.SetPlacement({0, 0.64f, 0});
                b.Dome(0.075f, 3, 10, false);
                // Two arms: out, then up.
                for (const float side : {-1.0f, 1.0f}) {
                    // The arms leave the trunk at different heights, so the cactus is not a mirror
                    // image.
                    const float h = side < 0 ? 0.28f : 0.38f;
                    // A cylinder stands along y, so it is turned on its side here. It spans 0.04
                    // to 0.2 from the middle, starting inside the trunk, whose radius is 0.075.
                    b.SetPlacement({side * 0.12f, h, 0}, Quaternion::Euler(0, 0, 90));
                    b.Cylinder(0.045f, 0.16f, 8);
                    b.SetPlacement({side * 0.19f, h + 0.1f, 0});
                    b.Cylinder(0.045f, 0.22f, 8);
                    b.SetPlacement({side * 0.19f, h + 0.21f, 0});
                    b.Dome(0.045f, 2, 8, false);
                }
            });
            GameObject& object = Empty("Cactus", parent);
            object.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial("Cactus")});
            return object;
        }
        // Only ice gets here, so a cactus there becomes a snow-country pine.
        [[fallthrough]];
    case DecorativeModel::Pine: {
        const auto mesh = CachedMesh("Pine", [](MeshBuilder& b) {
            b.SetPlacement({0, 0.09f, 0});
            b.Cylinder(0.05f, 0.18f, 8);
            // What follows takes the second material in the list: wood for the trunk, green for
            // the cones.
            b.BeginSubMesh();
            // Three cones at 0.3, 0.5 and 0.7 with radii 0.3, 0.23 and 0.16. Each is 0.36 high but
            // only 0.2 above the last, so they overlap into one crown.
            for (int k = 0; k < 3; ++k) {
                const float y = 0.3f + 0.2f * static_cast<float>(k);
                const float r = 0.3f - 0.07f * static_cast<float>(k);
                b.SetPlacement({0, y, 0});
                b.Cone(r, 0.36f, 10);
            }
        });
        GameObject& object = Empty("Pine", parent);
        object.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial("Wood"), GetMaterial(ice ? "Pine" : "Cactus")});
        return object;
    }
    case DecorativeModel::Bush: {
        const auto mesh = CachedMesh("Bush", [](MeshBuilder& b) {
            const std::array<Vector3, 4> lumps{{{0, 0.1f, 0}, {0.14f, 0.07f, 0.06f}, {-0.12f, 0.06f, 0.08f}, {0.02f, 0.06f, -0.14f}}};
            for (std::size_t k = 0; k < lumps.size(); ++k) {
                // The first lump keeps its full size and the others shrink to 0.7. All are
                // flattened to 0.8 and dip a little below the ground.
                b.SetPlacement(lumps[k], Quaternion::Identity(), Vector3{1, 0.8f, 1} * (k == 0 ? 1.0f : 0.7f));
                b.Sphere(0.15f, 5, 8);
            }
        }, true);
        GameObject& object = Empty("Bush", parent);
        object.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial(ice ? "Snow" : "Bush")});
        return object;
    }
    case DecorativeModel::Dune: {
        const auto mesh = CachedMesh("Dune", [](MeshBuilder& b) {
            // Flattened to about 0.31 high and sunk by 0.05, so the rim lies under the ground and
            // the crest rises to about 0.26.
            b.SetPlacement({0, -0.05f, 0}, Quaternion::Identity(), {1, 0.22f, 0.65f});
            b.Dome(1.4f, 6, 20, false);
        });
        GameObject& object = Empty("Dune", parent);
        auto& renderer = object.AddComponent<MeshRenderer>(mesh, std::vector{GetMaterial(ice ? "Snow Drift" : "Dune")});
        renderer.castShadows = false;
        return object;
    }
    }
    // Reached only by a value that matches no case; an empty object still gives the caller a valid
    // reference.
    return Empty("Decorative", parent);
}

} // namespace Content::Models
