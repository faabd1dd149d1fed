#include "Content/Galleries/BoardGallery.h"

#include "Content/ArtRandom.h"
#include "Content/Effects/EffectPresets.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene3D/BillboardRenderer.h"
#include "Engine/Scene3D/EffectRenderers.h"
#include "Engine/Scene3D/FullScreenPass.h"
#include "Engine/Scene3D/Light.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Scene3D/RenderSettings.h"
#include "Engine/Scene3D/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Content::Galleries {

using namespace Content::Models;
using namespace Engine::Scene3D;

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Vector2Int;
using Engine::Core::Vector3;

namespace {

constexpr float TileHeight = 0.6f;
constexpr Vector3 TankAnchor{0, 0.1f, 0};
constexpr Vector3 ItemAnchor{0, 0.12f, 0};
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float DieSize = 0.4f;

Vector3 CellToWorld(Vector2Int cell, float height) { return {static_cast<float>(cell.x), height, static_cast<float>(cell.y)}; }

// The seat colour at full saturation, as the tile outline shows it.
Color Saturated(Color c)
{
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    if (hi <= 0 || hi == lo)
        return {c.r, c.g, c.b, 1};
    const float saturation = std::min((hi - lo) / hi * 10.0f, 1.0f);
    auto channel = [&](float v) { return hi - (hi - v) / (hi - lo) * hi * saturation; };
    return {channel(c.r), channel(c.g), channel(c.b), 1};
}

void SetLayerRecursively(GameObject& object, int layer)
{
    object.layer = layer;
    for (GameObject* child : object.Children())
        SetLayerRecursively(*child, layer);
}

// Keeps the gallery alive: rotors, spinning items, blinking lights, looping effects, the portrait
// holder's fixed heading.
class GalleryAnimator final : public Engine::Core::Component {
public:
    std::vector<Engine::Core::Transform*> rotors;
    std::vector<Engine::Core::Transform*> spinners;
    std::vector<Engine::Render::Material*> blinkers;
    std::vector<Engine::Core::Transform*> bobbers;
    Engine::Core::Transform* portraitHolder = nullptr;
    Engine::Render::Material* shield = nullptr;

    void Refresh(float time)
    {
        for (auto* rotor : rotors)
            rotor->localRotation = Quaternion::Euler(0, std::fmod(time * 1440.0f, 360.0f), 0);
        for (auto* spinner : spinners)
            spinner->localRotation = Quaternion::Euler(0, std::fmod(time * 90.0f, 360.0f), 0);
        const float blink = 0.5f + 0.5f * std::sin(time * 6.0f);
        for (auto* material : blinkers)
            material->SetColor("_EmissionColor", Color(0.9f * blink, 0.15f * blink, 0.08f * blink));
        for (auto* bobber : bobbers) {
            auto p = bobber->localPosition;
            p.y = 1.05f + 0.08f * std::sin(time * 3.0f);
            bobber->localPosition = p;
        }
        if (portraitHolder != nullptr)
            portraitHolder->SetRotation(Quaternion::Euler(0, 220, 0));
        if (shield != nullptr)
            shield->SetTextureOffset("_MainTex", {time * 0.5f, time * 0.5f});
    }

protected:
    void Update() override { Refresh(static_cast<float>(Engine::Core::Time::time)); }
};

// The track's cells in driving order. Indices wrap round the loop, so a builder can ask for the
// tile before the first or after the last.
class Track {
public:
    explicit Track(const std::vector<Vector2Int>& cells) : cells(cells), n(static_cast<int>(cells.size()))
    {
        minX = maxX = cells[0].x;
        minY = maxY = cells[0].y;
        for (const auto c : cells) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
    }

    [[nodiscard]] int Count() const { return n; }
    [[nodiscard]] Vector2Int Cell(int index) const { return cells[static_cast<std::size_t>(((index % n) + n) % n)]; }
    [[nodiscard]] Vector3 TileWorld(int index) const { return CellToWorld(Cell(index), TileHeight); }
    [[nodiscard]] bool Occupied(int x, int y) const
    {
        return std::any_of(cells.begin(), cells.end(), [x, y](Vector2Int c) { return c.x == x && c.y == y; });
    }
    // The middle of the track's bounds, on the ground.
    [[nodiscard]] Vector3 Middle() const { return {static_cast<float>(minX + maxX) * 0.5f, 0, static_cast<float>(minY + maxY) * 0.5f}; }

    // The bounds of the track's cells, for the scenery and the dice walls.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;

private:
    const std::vector<Vector2Int>& cells;
    int n;
};

// What the parts share while the gallery is built, and what earlier parts leave for later ones.
// The parts run in a fixed order: the art random's draws follow it, the dice land on what is
// already built, and later parts avoid the tiles earlier ones took.
struct GalleryBuild {
    GalleryBuild(ModelLibrary& library, const BoardGalleryOptions& options, BoardGallery& gallery)
        : library(library), options(options), track(options.tiles), gallery(gallery), root(*gallery.root),
          animator(root.AddComponent<GalleryAnimator>()), random(options.seed)
    {
    }

    ModelLibrary& library;
    const BoardGalleryOptions& options;
    const Track track;
    BoardGallery& gallery;
    GameObject& root;
    GalleryAnimator& animator;
    ArtRandom random;
    TileMaterials tileMaterials;                         // AddTiles
    std::array<int, 4> tankTiles{};                      // AddTanks
    Engine::Scene3D::RibbonRenderer* diceTrail = nullptr; // AddDice
    std::vector<int> highlighted;                        // HighlightReachableTiles
    std::vector<int> boxes;                              // AddPrizeBoxes: the level's, or a default pair
    std::vector<int> mines;                              // AddMines: the level's, or a default one
    GameObject* shotTarget = nullptr;                    // the first prize box, else the barricade
    std::vector<std::pair<GameObject*, int>> radarMines; // the seats' mines and their owners

    [[nodiscard]] GameObject& Tank(int seat) const { return *gallery.tanks[static_cast<std::size_t>(seat)]; }
    [[nodiscard]] bool Ice() const { return options.environment == Environment::Ice; }
};

// The ambient light of a cool sky and sand bouncing back, and a warm sun from behind the viewer's
// left shoulder; colder on ice.
void AddSunAndSky(GalleryBuild& b)
{
    const bool ice = b.Ice();
    RenderSettings::ambientSkyColor = ice ? Color(0.6f, 0.68f, 0.82f) : Color(0.62f, 0.64f, 0.74f);
    RenderSettings::ambientGroundColor = ice ? Color(0.5f, 0.54f, 0.6f) : Color(0.56f, 0.46f, 0.36f);
    GameObject& sun = GameObject::Create("Sun", &b.root);
    sun.transform().SetRotation(Quaternion::Euler(52, -28, 0));
    auto& sunLight = sun.AddComponent<Light>();
    sunLight.color = ice ? Color(0.95f, 0.97f, 1.0f) : Color(1.0f, 0.95f, 0.86f);
    sunLight.intensity = 1.05f;
    sunLight.shadowStrength = 0.5f;
}

// The ground, with a collider for the dice to land on.
void AddGround(GalleryBuild& b)
{
    GameObject& ground = b.library.CreateGround(b.options.environment, &b.root);
    auto& groundCollider = ground.AddComponent<Engine::Physics::BoxCollider>();
    groundCollider.size = {60, 1, 60};
    groundCollider.center = {0, -0.5f, 0};
    groundCollider.bounciness = 0.3f;
}

// How a tile sits in the loop: the steps from its neighbours to it, and whether the track turns.
struct TileTurn {
    Vector2Int toPrev;
    Vector2Int toNext;
    bool corner = false;
};

TileTurn TurnAt(const Track& track, int i)
{
    const Vector2Int here = track.Cell(i), prev = track.Cell(i - 1), next = track.Cell(i + 1);
    const Vector2Int toPrev{here.x - prev.x, here.y - prev.y};
    const Vector2Int toNext{here.x - next.x, here.y - next.y};
    return {toPrev, toNext, !(toPrev.x == -toNext.x && toPrev.y == -toNext.y)};
}

// Shows the tile's connectors towards both neighbours and hides the outline pieces they cover.
void ConnectTile(GameObject& tile, const TileTurn& turn)
{
    GameObject* outline = tile.FindChild("Outline");
    for (const Vector2Int d : {turn.toPrev, turn.toNext}) {
        const char* name = d.x > 0 ? "Edge Left" : d.x < 0 ? "Edge Right" : d.y > 0 ? "Edge Down" : "Edge Up";
        const int side = d.x > 0 ? 3 : d.x < 0 ? 1 : d.y > 0 ? 0 : 2;
        if (GameObject* edge = tile.FindChild(name))
            edge->SetActive(true);
        for (const int piece : {side, (side + 3) % 4})
            if (GameObject* p = outline->FindChild("Corner " + std::to_string(piece)))
                p->SetActive(false);
        if (GameObject* p = outline->FindChild("Side " + std::to_string(side)))
            p->SetActive(false);
    }
}

// A corner's marking on the tile's top: the corner material, and the quarter ring and the
// highlight moved towards the inside of the turn.
void MarkCorner(GalleryBuild& b, GameObject& tile, const TileTurn& turn)
{
    tile.FindChild("Top")->GetComponent<MeshRenderer>()->SetSharedMaterial(b.tileMaterials.corner);
    Vector3 u{static_cast<float>(turn.toPrev.x + turn.toNext.x), 0, static_cast<float>(turn.toPrev.y + turn.toNext.y)};
    u = u.Length() > 1e-5f ? u.Normalized() : Vector3{};
    GameObject* overlay = tile.FindChild("Overlay");
    overlay->SetActive(true);
    overlay->transform().localPosition = {u.x * -0.067f, 0.098f, u.z * -0.067f};
    // The marking's quarter ring opens towards the inside of the turn.
    overlay->transform().localRotation = Quaternion::Euler(0, std::atan2(-u.x, -u.z) * Engine::Core::Rad2Deg + 135.0f, 0);
    tile.FindChild("Highlight")->transform().localPosition = {u.x * -0.067f, 0.101f, u.z * -0.067f};
}

// The starting tile's line across the driving direction, on the start material.
void MarkStart(GalleryBuild& b, GameObject& tile, int i)
{
    GameObject* line = tile.FindChild("StartingTile");
    line->SetActive(true);
    const Vector2Int here = b.track.Cell(i), next = b.track.Cell(i + 1);
    const Vector2Int along{next.x - here.x, next.y - here.y};
    line->transform().localRotation = Quaternion::Euler(0, along.x != 0 ? 90.0f : 0.0f, 0);
    tile.FindChild("Top")->GetComponent<MeshRenderer>()->SetSharedMaterial(b.tileMaterials.start);
}

// The track's tiles in driving order, with colliders for the dice: edges towards both neighbours,
// a pillar under each corner, and the tops' materials as the board applies them (corner markings
// never on two tiles in a row, every other tile darker, the start line).
void AddTiles(GalleryBuild& b)
{
    GameObject& tilesParent = GameObject::Create("Tiles", &b.root);
    b.tileMaterials = b.library.GetTileMaterials(b.options.environment);
    int lastCorner = -1;
    for (int i = 0; i < b.track.Count(); ++i) {
        GameObject& tile = b.library.CreateTile(b.options.environment, &tilesParent);
        tile.SetName("Tile (" + std::to_string(i) + ")");
        tile.transform().localPosition = b.track.TileWorld(i);
        b.gallery.tiles.push_back(&tile);
        auto& collider = tile.AddComponent<Engine::Physics::BoxCollider>();
        collider.size = {0.9f, 0.2f, 0.9f};
        collider.center = {0, -0.035f, 0};

        const TileTurn turn = TurnAt(b.track, i);
        if (turn.corner) {
            GameObject& pillar = b.library.CreatePillar(b.options.environment, &tile);
            pillar.transform().localPosition = {0, -TileHeight, 0};
        }
        ConnectTile(tile, turn);
        if (turn.corner && b.tileMaterials.corner && i - lastCorner >= 2) {
            MarkCorner(b, tile, turn);
            lastCorner = i;
        } else if (i % 2 == 1) {
            tile.FindChild("Top")->GetComponent<MeshRenderer>()->SetSharedMaterial(b.tileMaterials.even);
        }
        if (i == b.options.startingTile)
            MarkStart(b, tile, i);
    }
}

// Rocks, cacti and bushes scattered on the free cells round the track, and dunes further out.
void AddScenery(GalleryBuild& b)
{
    GameObject& decoratives = GameObject::Create("Decoratives", &b.root);
    constexpr std::array<DecorativeModel, 6> kinds{DecorativeModel::Rock, DecorativeModel::Cactus, DecorativeModel::Bush,
                                                   DecorativeModel::RockPile, DecorativeModel::Cactus, DecorativeModel::Bush};
    auto& random = b.random;
    const Track& track = b.track;
    for (int x = track.minX - 2; x <= track.maxX + 2; ++x)
        for (int y = track.minY - 2; y <= track.maxY + 2; ++y) {
            if (track.Occupied(x, y) || random.Next() > 0.3f)
                continue;
            const auto kind = kinds[static_cast<std::size_t>(random.Next() * static_cast<float>(kinds.size())) % kinds.size()];
            GameObject& d = b.library.CreateDecorative(b.options.environment, kind, static_cast<std::uint32_t>(random.Next() * 1000), &decoratives);
            d.transform().localPosition = {static_cast<float>(x) + random.Range(-0.2f, 0.2f), 0, static_cast<float>(y) + random.Range(-0.2f, 0.2f)};
            d.transform().localRotation = Quaternion::Euler(0, random.Range(0, 360), 0);
            const float s = random.Range(0.75f, 1.05f);
            d.transform().localScale = {s, s, s};
        }
    const Vector3 middle = track.Middle();
    const float reach = static_cast<float>(std::max(track.maxX - track.minX, track.maxY - track.minY)) * 0.5f + 4.0f;
    for (int k = 0; k < 7; ++k) {
        const float a = static_cast<float>(k) / 7.0f * 2 * Pi + random.Range(-0.3f, 0.3f);
        GameObject& dune = b.library.CreateDecorative(b.options.environment, DecorativeModel::Dune, 0, &decoratives);
        dune.transform().localPosition = middle + Vector3{std::cos(a) * reach, 0, std::sin(a) * reach};
        dune.transform().localRotation = Quaternion::Euler(0, -a * Engine::Core::Rad2Deg + 90, 0);
        const float s = random.Range(0.6f, 1.1f);
        dune.transform().localScale = {s, s * 0.8f, s};
    }
}

// The four seats' tanks, one of each type and a second regular one, in the seats' colours, spread
// round the track from the starting tile and facing along it, with colliders for the dice.
void AddTanks(GalleryBuild& b)
{
    constexpr std::array<TankModel, 4> models{TankModel::Regular, TankModel::Big, TankModel::Fast, TankModel::Regular};
    const int n = b.track.Count();
    for (int seat = 0; seat < 4; ++seat) {
        const int index = (b.options.startingTile + seat * n / 4 + (seat == 0 ? 0 : 1)) % n;
        b.tankTiles[static_cast<std::size_t>(seat)] = index;
        GameObject& tank = b.library.CreateTank(models[static_cast<std::size_t>(seat)], &b.root);
        tank.SetName("Tank " + std::to_string(seat));
        TintForSeat(tank, SeatColors[static_cast<std::size_t>(seat)]);
        tank.transform().localPosition = b.track.TileWorld(index) + TankAnchor;
        tank.transform().LookAt(b.track.TileWorld(index + 1) + TankAnchor);
        auto& body = tank.AddComponent<Engine::Physics::BoxCollider>();
        body.size = {0.5f, 0.35f, 0.6f};
        body.center = {0, 0.17f, 0};
        b.gallery.tanks[static_cast<std::size_t>(seat)] = &tank;
    }
}

// Walls just outside the track's bounds that keep the thrown dice on the board.
void AddDiceWalls(GalleryBuild& b)
{
    GameObject& walls = GameObject::Create("Dice Walls", &b.root);
    const Track& track = b.track;
    const float left = static_cast<float>(track.minX) - 1.2f, right = static_cast<float>(track.maxX) + 1.2f;
    const float down = static_cast<float>(track.minY) - 1.2f, up = static_cast<float>(track.maxY) + 1.2f;
    const std::array<std::pair<Vector3, Vector3>, 4> wallBoxes{{{{left, 1.5f, (down + up) / 2}, {0.2f, 3, up - down + 0.4f}},
                                                                {{right, 1.5f, (down + up) / 2}, {0.2f, 3, up - down + 0.4f}},
                                                                {{(left + right) / 2, 1.5f, down}, {right - left + 0.4f, 3, 0.2f}},
                                                                {{(left + right) / 2, 1.5f, up}, {right - left + 0.4f, 3, 0.2f}}}};
    for (const auto& [centre, size] : wallBoxes) {
        GameObject& wall = GameObject::Create("Wall", &walls);
        wall.transform().localPosition = centre;
        wall.AddComponent<Engine::Physics::BoxCollider>().size = size;
    }
}

// Two dice held above the near side of the board at random angles, the local seat's die outlined
// in its colour, and an empty ribbon for the throw to trace.
void AddDice(GalleryBuild& b)
{
    const Vector3 middle = b.track.Middle();
    for (int k = 0; k < 2; ++k) {
        GameObject& die = b.library.CreateDie(DieSize, &b.root);
        die.SetName("SimulationDice " + std::to_string(k + 1));
        die.transform().localPosition = middle + Vector3{-1.3f, 1.4f + static_cast<float>(k) * 0.6f, -1.3f};
        die.transform().localRotation = Quaternion::Euler(b.random.Range(0, 360), b.random.Range(0, 360), b.random.Range(0, 360));
        b.gallery.dice[static_cast<std::size_t>(k)] = &die;
        auto* material = die.GetComponent<MeshRenderer>()->GetMaterial();
        material->SetColor("_OutlineColor", k == 1 ? SeatColors[0] : Color(1, 1, 1, 0));
    }
    GameObject& dieTrail = GameObject::Create("Dice Trail", &b.root);
    b.diceTrail = &dieTrail.AddComponent<RibbonRenderer>();
    b.diceTrail->texture = b.library.GetTexture("Soft Circle");
}

// Gives die `k` a body and sends it across the board, the two dice fanned a little apart.
Engine::Physics::Rigidbody& LaunchDie(GameObject& die, int k)
{
    auto& collider = die.AddComponent<Engine::Physics::BoxCollider>();
    collider.size = {DieSize, DieSize, DieSize};
    collider.bounciness = 0.45f;
    collider.friction = 0.6f;
    auto& body = die.AddComponent<Engine::Physics::Rigidbody>();
    body.SetCollisionDetection(Engine::Physics::CollisionDetection::Continuous);
    const float heading = 45.0f - 7.5f - 15.0f * static_cast<float>(k);
    const Vector3 along{std::sin(heading * Engine::Core::Deg2Rad), 0, std::cos(heading * Engine::Core::Deg2Rad)};
    body.SetVelocity(along * 2.6f + Vector3{0, 1.0f, 0});
    body.SetAngularVelocity(along * 12.0f + Vector3{0, 3, 0});
    return body;
}

// The last stretch of a flight on the ribbon, in the local seat's colour, fading towards its start.
void TraceFlight(RibbonRenderer& ribbon, const std::vector<Vector3>& path)
{
    const std::size_t keep = std::min<std::size_t>(path.size(), 40);
    for (std::size_t k = path.size() - keep; k < path.size(); ++k) {
        const float t = static_cast<float>(k - (path.size() - keep)) / static_cast<float>(std::max<std::size_t>(keep - 1, 1));
        Color c = SeatColors[0];
        c.a = 0.7f * t;
        ribbon.points.push_back({path[k], 0.05f + 0.12f * t, c});
    }
}

// Throws the dice with physics, stepped here until both rest (at most 1000 steps), then holds them
// still and reads the faces up; the second die's flight is traced on the dice trail.
void ThrowDice(GalleryBuild& b)
{
    const bool wasAuto = Engine::Physics::Physics::autoSimulation;
    Engine::Physics::Physics::autoSimulation = false;
    std::array<Engine::Physics::Rigidbody*, 2> bodies{};
    for (int k = 0; k < 2; ++k)
        bodies[static_cast<std::size_t>(k)] = &LaunchDie(*b.gallery.dice[static_cast<std::size_t>(k)], k);
    std::vector<Vector3> path;
    const float step = Engine::Physics::Physics::fixedDeltaTime;
    int& steps = b.gallery.physicsSteps;
    while (steps < 1000 && !(bodies[0]->IsSleeping() && bodies[1]->IsSleeping())) {
        Engine::Physics::Physics::Simulate(step);
        ++steps;
        if (steps % 3 == 0)
            path.push_back(b.gallery.dice[1]->transform().GetPosition());
    }
    Engine::Physics::Physics::autoSimulation = wasAuto;
    for (int k = 0; k < 2; ++k) {
        bodies[static_cast<std::size_t>(k)]->SetKinematic(true);
        b.gallery.diceValues[static_cast<std::size_t>(k)] = DieFaceUp(b.gallery.dice[static_cast<std::size_t>(k)]->transform().GetRotation());
    }
    TraceFlight(*b.diceTrail, path);
}

// The tiles the local seat reaches with each die (2 and 5 without a throw), highlighted for a tap:
// the die's number, an outline and a flashing overlay in the seat's colour.
void HighlightReachableTiles(GalleryBuild& b)
{
    const auto& values = b.gallery.diceValues;
    const std::array<int, 2> reach{values[0] > 0 ? values[0] : 2, values[1] > 0 ? values[1] : 5};
    for (const int steps : reach) {
        b.highlighted.push_back((b.tankTiles[0] + steps) % b.track.Count());
        GameObject& tile = *b.gallery.tiles[static_cast<std::size_t>(b.highlighted.back())];
        GameObject* highlight = tile.FindChild("Highlight");
        highlight->SetActive(true);
        highlight->FindChild("Dice Number")->GetComponent<SpriteRenderer>()->sprite = b.library.GetTexture("Die " + std::to_string(std::min(steps, 7)));
        const Color outline = Saturated(SeatColors[0]);
        for (auto* piece : highlight->FindChild("Outline")->GetComponentsInChildren<SpriteRenderer>())
            piece->color = outline;
        auto* top = tile.FindChild("Top")->GetComponent<MeshRenderer>();
        const Color original = top->GetSharedMaterial()->GetColor();
        top->SetSharedMaterial(b.tileMaterials.flashing);
        auto* flashing = top->GetMaterial();
        flashing->SetColor(original);
        Color overlay = SeatColors[0];
        overlay.a = 0.45f;
        flashing->SetColor("_OverlayColor", overlay);
    }
}

// The local seat's tank on a layer of its own, which a second camera on the tank's holder draws
// into the portrait picture of the heads-up display.
void AddPortraitCamera(GalleryBuild& b)
{
    const int portraitLayer = Engine::Core::Layers::Define("Tank Portrait");
    b.gallery.portraitLayer = portraitLayer;
    GameObject& red = b.Tank(0);
    SetLayerRecursively(red, portraitLayer);
    GameObject* holder = red.FindChild("CameraOffset");
    holder->SetActive(true);
    b.gallery.portrait = RenderTexture::Create(b.library.Textures(), b.options.portraitSize);
    auto& portraitCamera = holder->FindChild("Portrait Camera Mount")->AddComponent<Camera>();
    portraitCamera.orthographic = false;
    portraitCamera.fieldOfView = 24;
    portraitCamera.nearClipPlane = 0.1f;
    portraitCamera.farClipPlane = 20;
    portraitCamera.cullingMask = Engine::Core::Layers::Mask(portraitLayer);
    portraitCamera.backgroundColor = {0, 0, 0, 0};
    portraitCamera.targetTexture = b.gallery.portrait;
    b.gallery.portraitCamera = &portraitCamera;
    b.animator.portraitHolder = &holder->transform();
}

// Blue's shield over body and turret, its pattern scrolled by the animator.
void ShieldBlueTank(GalleryBuild& b)
{
    GameObject& blue = b.Tank(1);
    for (const char* part : {"Shield", "ShieldHead"})
        blue.FindChild(part)->SetActive(true);
    auto* shield = blue.FindChild("Shield")->GetComponent<MeshRenderer>()->GetMaterial();
    shield->SetColor({0.24f, 0.68f, 1.0f, 0.45f});
    blue.FindChild("ShieldHead")->GetComponent<MeshRenderer>()->SetSharedMaterial(blue.FindChild("Shield")->GetComponent<MeshRenderer>()->sharedMaterials.front());
    b.animator.shield = shield;
}

// Yellow dropping in by parachute, above its tile (after the throw, so the dice never met it).
void DropYellowTank(GalleryBuild& b)
{
    GameObject& yellow = b.Tank(3);
    yellow.transform().localPosition = yellow.transform().localPosition + Vector3{0, 1.1f, 0};
    GameObject* parachute = yellow.FindChild("Parachute");
    parachute->SetActive(true);
    parachute->GetComponent<MeshRenderer>()->GetMaterial()->SetColor("_SecondColor", SeatColors[3]);
}

// A tile no tank stands on and no die highlights.
bool FreeTile(const GalleryBuild& b, int index)
{
    const int n = b.track.Count();
    return std::none_of(b.tankTiles.begin(), b.tankTiles.end(), [index, n](int t) { return t % n == index % n; }) &&
           std::find(b.highlighted.begin(), b.highlighted.end(), index % n) == b.highlighted.end();
}

// Up to four prize boxes on the level's free tiles (two of its own choosing when the level has
// none), the second carried in by a drone whose rotors spin; the crystal on the last tile.
void AddPrizeBoxes(GalleryBuild& b)
{
    const int n = b.track.Count();
    b.boxes = b.options.prizeBoxes;
    if (b.boxes.empty())
        b.boxes = {n / 3, (2 * n) / 3};
    int placed = 0;
    for (const int index : b.boxes) {
        if (placed >= 4 || index < 0 || index >= n || !FreeTile(b, index) || index == n - 1)
            continue;
        GameObject& box = placed == 1 ? b.library.CreateCarrierPrizeBox(&b.root) : b.library.CreatePrizeBox(&b.root);
        box.transform().localPosition = b.track.TileWorld(index) + ItemAnchor;
        box.transform().localRotation = Quaternion::Euler(0, b.random.Range(-20, 20), 0);
        if (placed == 1)
            for (int k = 0; k < 4; ++k)
                b.animator.rotors.push_back(&box.FindChild("Rotor " + std::to_string(k))->transform());
        if (placed == 0)
            b.shotTarget = &box;
        ++placed;
    }
    GameObject& crystal = b.library.CreateCrystal(&b.root);
    crystal.transform().localPosition = b.track.TileWorld(n - 1) + ItemAnchor;
}

// Up to three mines on the level's free tiles (one past the middle when the level has none): the
// first green's and the second red's, in their colours with a radar ring later, the rest the
// level's own and plain; every mine's light blinks.
void AddMines(GalleryBuild& b)
{
    const int n = b.track.Count();
    b.mines = b.options.landMines.empty() ? std::vector<int>{n / 2 + 1} : b.options.landMines;
    int mineCount = 0;
    for (const int index : b.mines) {
        if (index < 0 || index >= n || !FreeTile(b, index) || mineCount >= 3)
            continue;
        GameObject& mine = b.library.CreateLandMine(&b.root);
        mine.transform().localPosition = b.track.TileWorld(index) + ItemAnchor + Vector3{0.18f, 0, -0.15f};
        const int owner = mineCount == 0 ? 2 : mineCount == 1 ? 0 : -1;
        if (owner >= 0) {
            mine.GetComponent<MeshRenderer>()->GetMaterial()->SetColor(SeatColors[static_cast<std::size_t>(owner)]);
            b.radarMines.emplace_back(&mine, owner);
        }
        b.animator.blinkers.push_back(mine.FindChild("Light")->GetComponent<MeshRenderer>()->GetMaterial());
        ++mineCount;
    }
}

// The first tile from `from` on that is free and holds no prize box, mine or crystal; `from`
// itself when the track has none.
int FirstFreeTile(const GalleryBuild& b, int from)
{
    const int n = b.track.Count();
    const auto listed = [](const std::vector<int>& tiles, int tile) { return std::find(tiles.begin(), tiles.end(), tile) != tiles.end(); };
    for (int k = 0; k < n; ++k)
        if (FreeTile(b, from + k) && !listed(b.boxes, (from + k) % n) && !listed(b.mines, (from + k) % n) && (from + k) % n != n - 1)
            return (from + k) % n;
    return from % n;
}

// Items on the first free tiles past the tanks: a barricade facing back along the track (the shot's
// target when no prize box stands), three spinning gems, a spinning health item, and the explosive
// tank on its run.
void AddItems(GalleryBuild& b)
{
    const Track& track = b.track;
    const int barricadeTile = FirstFreeTile(b, b.tankTiles[2] + 2);
    GameObject& barricade = b.library.CreateBarricade(&b.root);
    barricade.transform().localPosition = track.TileWorld(barricadeTile) + ItemAnchor;
    barricade.transform().LookAt(track.TileWorld(barricadeTile - 1) + ItemAnchor);
    if (b.shotTarget == nullptr)
        b.shotTarget = &barricade;
    const int gemTile = FirstFreeTile(b, b.tankTiles[0] + 3);
    for (int k = 0; k < 3; ++k) {
        GameObject& gem = b.library.CreateGem(&b.root);
        gem.transform().localPosition = track.TileWorld(gemTile) + ItemAnchor + Vector3{b.random.Range(-0.25f, 0.25f), 0.14f, b.random.Range(-0.25f, 0.25f)};
        b.animator.spinners.push_back(&gem.transform());
    }
    GameObject& health = b.library.CreateHealthItem(&b.root);
    health.transform().localPosition = track.TileWorld(FirstFreeTile(b, b.tankTiles[1] + 3)) + ItemAnchor + Vector3{0, 0.2f, 0};
    b.animator.spinners.push_back(&health.transform());
    const int runTile = FirstFreeTile(b, b.tankTiles[3] + 3);
    GameObject& wind = b.library.CreateExplosiveTank(&b.root);
    wind.transform().localPosition = track.TileWorld(runTile) + TankAnchor;
    wind.transform().LookAt(track.TileWorld(runTile + 1) + TankAnchor);
}

// Drones in their seats' colours, bobbing with spinning rotors: red's hovering by its tank,
// yellow's over the board.
void AddDrones(GalleryBuild& b)
{
    for (const int seat : {0, 3}) {
        GameObject& drone = b.library.CreateDrone(&b.root);
        TintForSeat(drone, SeatColors[static_cast<std::size_t>(seat)]);
        const Vector3 near = b.track.TileWorld(b.tankTiles[static_cast<std::size_t>(seat)] + (seat == 0 ? -2 : 2));
        GameObject& pivot = GameObject::Create("Drone Pivot", &b.root);
        pivot.transform().localPosition = {near.x + 0.3f, 0, near.z - 0.3f};
        drone.SetParent(&pivot, false);
        drone.transform().localPosition = {0, 1.05f, 0};
        drone.transform().localRotation = Quaternion::Euler(8, static_cast<float>(seat) * 50.0f, 0);
        b.animator.bobbers.push_back(&drone.transform());
        for (int k = 0; k < 4; ++k)
            b.animator.rotors.push_back(&drone.FindChild("Rotor " + std::to_string(k))->transform());
    }
}

// The turn pointer standing over the local tank, in its seat's colour.
void AddTurnPointer(GalleryBuild& b)
{
    GameObject& pointer = GameObject::Create("Pointer", &b.Tank(0));
    pointer.transform().localPosition = {0, 1.0f, 0};
    auto& pointerSprite = pointer.AddComponent<SpriteRenderer>();
    pointerSprite.sprite = b.library.GetTexture("Pointer");
    pointerSprite.size = {0.5f, 0.5f};
    pointerSprite.alignment = SpriteAlignment::UprightBillboard;
    pointerSprite.color = SeatColors[0];
}

// Green's shot at the target: the turret turned towards it, the shell past halfway with a trail
// back to the muzzle. Gives the muzzle's position.
Vector3 AddShot(GalleryBuild& b)
{
    GameObject& green = b.Tank(2);
    GameObject& turret = *green.FindChild("Turret");
    const Vector3 target = b.shotTarget->transform().GetPosition() + Vector3{0, 0.3f, 0};
    turret.transform().LookAt({target.x, turret.transform().GetPosition().y, target.z});
    const Vector3 muzzle = green.FindChild("FirePosition")->transform().GetPosition();
    GameObject& bullet = b.library.CreateBullet(&b.root);
    const Vector3 shellAt = Vector3::Lerp(muzzle, target, 0.55f);
    bullet.transform().localPosition = shellAt;
    bullet.transform().LookAt(target);
    GameObject& trail = GameObject::Create("Shell Trail", &b.root);
    auto& ribbon = trail.AddComponent<RibbonRenderer>();
    ribbon.SetSharedMaterial(BillboardRenderer::AdditiveMaterial());
    ribbon.texture = b.library.GetTexture("Soft Circle");
    for (int k = 0; k <= 8; ++k) {
        const float t = static_cast<float>(k) / 8.0f;
        ribbon.points.push_back({Vector3::Lerp(muzzle, shellAt, t), 0.03f + 0.05f * t, Color(1, 0.75f, 0.35f, 0.15f + 0.7f * t)});
    }
    return muzzle;
}

// An effect simulated by its particle systems and drawn by the effect renderers, under `parent`
// (the gallery's root when null): started, run `ahead` seconds so the first frame shows it, and
// looping so it lasts.
void StartEffect(GalleryBuild& b, Content::Effects::EffectLook look, const char* name, Vector3 at, Color tint, GameObject* parent, float ahead)
{
    GameObject& object = Content::Effects::BuildEffect(look, name, tint, parent != nullptr ? parent : &b.root);
    object.transform().SetPosition(at);
    AttachEffectRenderers(object, b.library);
    const auto systems = object.GetComponentsInChildren<Engine::Scene::ParticleSystem>(true);
    for (auto* system : systems) {
        system->looping = true;
        system->Play(false);
    }
    for (float t = 0; t < ahead; t += 1.0f / 60.0f)
        for (auto* system : systems)
            system->Simulate(1.0f / 60.0f);
}

// The effects of the moment shown: the blast at the shot's target with its light, the muzzle
// flash, three tanks' exhaust smoke, the seats' mines' radar pulses, stars over the stunned blue
// tank, and dust under yellow's landing.
void AddEffects(GalleryBuild& b, Vector3 muzzle)
{
    using Content::Effects::EffectLook;
    const Vector3 blast = b.shotTarget->transform().GetPosition() + Vector3{0, 0.28f, 0};
    StartEffect(b, EffectLook::Explosion, "Blast", blast, Color::White(), nullptr, 0.1f);
    StartEffect(b, EffectLook::Flash, "Muzzle Flash", muzzle, {1, 0.85f, 0.5f}, b.Tank(2).FindChild("FirePosition"), 0.04f);
    for (int seat = 0; seat < 3; ++seat) {
        GameObject* exhaust = b.Tank(seat).FindChild("Exhaust");
        StartEffect(b, EffectLook::Exhaust, "Exhaust Smoke", exhaust->transform().GetPosition(), Color::White(), exhaust, 2.0f);
    }
    for (const auto& [mine, owner] : b.radarMines)
        StartEffect(b, EffectLook::Pulse, "Radar", mine->transform().GetPosition() + Vector3{0, 0.02f, 0}, SeatColors[static_cast<std::size_t>(owner)],
                    mine, 1.2f);
    GameObject& blue = b.Tank(1);
    StartEffect(b, EffectLook::Stars, "Stunned", blue.transform().GetPosition() + Vector3{0, 0.75f, 0}, Color::White(), &blue, 0.6f);
    StartEffect(b, EffectLook::Dust, "Landing Dust", b.track.TileWorld(b.tankTiles[3]) + TankAnchor, {0.95f, 0.85f, 0.65f}, nullptr, 0.35f);
    GameObject& flash = GameObject::Create("Blast Light", &b.root);
    flash.transform().localPosition = blast + Vector3{0, 0.3f, 0};
    auto& flashLight = flash.AddComponent<Light>();
    flashLight.type = LightType::Point;
    flashLight.color = {1, 0.6f, 0.25f};
    flashLight.intensity = 2.2f;
    flashLight.range = 2.4f;
}

// The board's orthographic camera on its rig, fitted to the track the way the match fits it: the
// width between the leftmost and the rightmost tile as the camera sees them sets the size, taller
// screens get more; the level's offset and zoom on top, and the black-and-white pass ready.
void AddBoardCamera(GalleryBuild& b)
{
    const auto& options = b.options;
    const Track& track = b.track;
    GameObject& rig = GameObject::Create("Camera Rig", &b.root);
    rig.transform().localRotation = Quaternion::Euler(52, 45, 0);
    const Vector3 rightAxis = rig.transform().Right();
    int first = 0, last = 0;
    for (int i = 0; i < track.Count(); ++i) {
        const float x = Vector3::Dot(track.TileWorld(i), rightAxis);
        if (x < Vector3::Dot(track.TileWorld(first), rightAxis))
            first = i;
        if (x > Vector3::Dot(track.TileWorld(last), rightAxis))
            last = i;
    }
    const float width = std::abs(Vector3::Dot(track.TileWorld(last) - track.TileWorld(first), rightAxis));
    const float ratio = static_cast<float>(options.screen.height) / static_cast<float>(std::max(options.screen.width, 1));
    const float size = ((ratio - 1.84f) * 0.6f + 1.0f) * width + 0.4f + 0.4f + options.cameraZoomOffset;
    rig.transform().localPosition = (track.TileWorld(first) + track.TileWorld(last)) * 0.5f;
    GameObject& cameraObject = GameObject::Create("Main Camera", &rig);
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0, 0, -30};
    cameraObject.transform().Translate(options.cameraOffset);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = size;
    camera.nearClipPlane = 1;
    camera.farClipPlane = 80;
    camera.backgroundColor = b.Ice() ? Color(0.78f, 0.86f, 0.95f) : Color(0.93f, 0.8f, 0.6f);
    cameraObject.AddComponent<FullScreenPass>(FullScreenPass::BlackAndWhiteMaterial(-100, 1));
    b.gallery.camera = &camera;
}

} // namespace

BoardGallery BuildBoardGallery(ModelLibrary& library, const BoardGalleryOptions& options)
{
    if (options.tiles.size() < 2)
        throw std::invalid_argument("the gallery needs a track of at least two tiles");
    // The particle systems draw from the engine's cosmetic range: seeded, the gallery repeats.
    Engine::Core::CosmeticRandom::Seed(options.seed);
    BoardGallery gallery;
    gallery.root = &GameObject::Create("Board Gallery");
    GalleryBuild build(library, options, gallery);

    AddSunAndSky(build);
    AddGround(build);
    AddTiles(build);
    AddScenery(build);
    AddTanks(build);
    AddDiceWalls(build);
    AddDice(build);
    if (options.throwDice)
        ThrowDice(build);
    HighlightReachableTiles(build);
    AddPortraitCamera(build);
    ShieldBlueTank(build);
    DropYellowTank(build);
    AddPrizeBoxes(build);
    AddMines(build);
    AddItems(build);
    AddDrones(build);
    AddTurnPointer(build);
    const Vector3 muzzle = AddShot(build);
    AddEffects(build, muzzle);
    AddBoardCamera(build);

    build.animator.Refresh(static_cast<float>(Engine::Core::Time::time));
    return gallery;
}

void TintForSeat(GameObject& object, Color seat)
{
    for (auto* renderer : object.GetComponentsInChildren<Renderer>(true))
        for (auto* material : renderer->GetMaterials()) {
            if (material->name.find("XRay") != std::string::npos)
                material->SetColor("_XRayColor", {seat.r * 2, seat.g * 2, seat.b * 2, seat.a * 2});
            if (material->name.find("Body") != std::string::npos)
                material->SetColor(seat);
        }
}

int DieFaceUp(Quaternion rotation)
{
    struct Face {
        Vector3 local;
        int value;
    };
    constexpr std::array<Face, 6> faces{{{{0, 1, 0}, 1}, {{0, -1, 0}, 6}, {{0, 0, 1}, 3}, {{0, 0, -1}, 4}, {{1, 0, 0}, 2}, {{-1, 0, 0}, 5}}};
    int best = 1;
    float bestUp = -2;
    for (const Face& f : faces) {
        const float up = (rotation * f.local).y;
        if (up > bestUp) {
            bestUp = up;
            best = f.value;
        }
    }
    return best;
}

} // namespace Content::Galleries
