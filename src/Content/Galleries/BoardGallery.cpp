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

} // namespace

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

BoardGallery BuildBoardGallery(ModelLibrary& library, const BoardGalleryOptions& options)
{
    const auto& cells = options.tiles;
    if (cells.size() < 2)
        throw std::invalid_argument("the gallery needs a track of at least two tiles");
    const int n = static_cast<int>(cells.size());
    auto cell = [&cells, n](int index) { return cells[static_cast<std::size_t>(((index % n) + n) % n)]; };
    auto tileWorld = [&](int index) { return CellToWorld(cell(index), TileHeight); };
    ArtRandom random(options.seed);
    // The particle systems draw from the engine's cosmetic range: seeded, the gallery repeats.
    Engine::Core::CosmeticRandom::Seed(options.seed);
    BoardGallery gallery;
    GameObject& root = GameObject::Create("Board Gallery");
    gallery.root = &root;
    auto& animator = root.AddComponent<GalleryAnimator>();

    // Light: a warm sun from behind the viewer's left shoulder, a cool sky, sand bouncing back.
    const bool ice = options.environment == Environment::Ice;
    RenderSettings::ambientSkyColor = ice ? Color(0.6f, 0.68f, 0.82f) : Color(0.62f, 0.64f, 0.74f);
    RenderSettings::ambientGroundColor = ice ? Color(0.5f, 0.54f, 0.6f) : Color(0.56f, 0.46f, 0.36f);
    GameObject& sun = GameObject::Create("Sun", &root);
    sun.transform().SetRotation(Quaternion::Euler(52, -28, 0));
    auto& sunLight = sun.AddComponent<Light>();
    sunLight.color = ice ? Color(0.95f, 0.97f, 1.0f) : Color(1.0f, 0.95f, 0.86f);
    sunLight.intensity = 1.05f;
    sunLight.shadowStrength = 0.5f;

    // Ground, with a collider for the dice.
    GameObject& ground = library.CreateGround(options.environment, &root);
    auto& groundCollider = ground.AddComponent<Engine::Physics::BoxCollider>();
    groundCollider.size = {60, 1, 60};
    groundCollider.center = {0, -0.5f, 0};
    groundCollider.bounciness = 0.3f;

    // Track bounds, for the scenery and the dice walls.
    int minX = cells[0].x, maxX = cells[0].x, minY = cells[0].y, maxY = cells[0].y;
    for (const auto c : cells) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }

    // Tiles: edges towards both neighbours, pillars under corners, materials as the board applies
    // them.
    GameObject& tilesParent = GameObject::Create("Tiles", &root);
    const TileMaterials tileMaterials = library.GetTileMaterials(options.environment);
    int lastCorner = -1;
    for (int i = 0; i < n; ++i) {
        GameObject& tile = library.CreateTile(options.environment, &tilesParent);
        tile.SetName("Tile (" + std::to_string(i) + ")");
        tile.transform().localPosition = tileWorld(i);
        gallery.tiles.push_back(&tile);
        auto& collider = tile.AddComponent<Engine::Physics::BoxCollider>();
        collider.size = {0.9f, 0.2f, 0.9f};
        collider.center = {0, -0.035f, 0};

        const Vector2Int here = cell(i), prev = cell(i - 1), next = cell(i + 1);
        const Vector2Int toPrev{here.x - prev.x, here.y - prev.y};
        const Vector2Int toNext{here.x - next.x, here.y - next.y};
        const bool corner = !(toPrev.x == -toNext.x && toPrev.y == -toNext.y);
        if (corner) {
            GameObject& pillar = library.CreatePillar(options.environment, &tile);
            pillar.transform().localPosition = {0, -TileHeight, 0};
        }
        GameObject* outline = tile.FindChild("Outline");
        for (const Vector2Int d : {toPrev, toNext}) {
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
        auto* top = tile.FindChild("Top")->GetComponent<MeshRenderer>();
        if (corner && tileMaterials.corner && i - lastCorner >= 2) {
            top->SetSharedMaterial(tileMaterials.corner);
            Vector3 u{static_cast<float>(toPrev.x + toNext.x), 0, static_cast<float>(toPrev.y + toNext.y)};
            u = u.Length() > 1e-5f ? u.Normalized() : Vector3{};
            GameObject* overlay = tile.FindChild("Overlay");
            overlay->SetActive(true);
            overlay->transform().localPosition = {u.x * -0.067f, 0.098f, u.z * -0.067f};
            // The marking's quarter ring opens towards the inside of the turn.
            overlay->transform().localRotation = Quaternion::Euler(0, std::atan2(-u.x, -u.z) * Engine::Core::Rad2Deg + 135.0f, 0);
            tile.FindChild("Highlight")->transform().localPosition = {u.x * -0.067f, 0.101f, u.z * -0.067f};
            lastCorner = i;
        } else if (i % 2 == 1) {
            top->SetSharedMaterial(tileMaterials.even);
        }
        if (i == options.startingTile) {
            GameObject* line = tile.FindChild("StartingTile");
            line->SetActive(true);
            const Vector2Int along{next.x - here.x, next.y - here.y};
            line->transform().localRotation = Quaternion::Euler(0, along.x != 0 ? 90.0f : 0.0f, 0);
            top->SetSharedMaterial(tileMaterials.start);
        }
    }

    // Scenery on the free cells around the track, and dunes further out.
    GameObject& decoratives = GameObject::Create("Decoratives", &root);
    auto occupied = [&cells](int x, int y) {
        return std::any_of(cells.begin(), cells.end(), [x, y](Vector2Int c) { return c.x == x && c.y == y; });
    };
    constexpr std::array<DecorativeModel, 6> kinds{DecorativeModel::Rock, DecorativeModel::Cactus, DecorativeModel::Bush,
                                                   DecorativeModel::RockPile, DecorativeModel::Cactus, DecorativeModel::Bush};
    for (int x = minX - 2; x <= maxX + 2; ++x)
        for (int y = minY - 2; y <= maxY + 2; ++y) {
            if (occupied(x, y) || random.Next() > 0.3f)
                continue;
            const auto kind = kinds[static_cast<std::size_t>(random.Next() * static_cast<float>(kinds.size())) % kinds.size()];
            GameObject& d = library.CreateDecorative(options.environment, kind, static_cast<std::uint32_t>(random.Next() * 1000), &decoratives);
            d.transform().localPosition = {static_cast<float>(x) + random.Range(-0.2f, 0.2f), 0, static_cast<float>(y) + random.Range(-0.2f, 0.2f)};
            d.transform().localRotation = Quaternion::Euler(0, random.Range(0, 360), 0);
            const float s = random.Range(0.75f, 1.05f);
            d.transform().localScale = {s, s, s};
        }
    const Vector3 middle{static_cast<float>(minX + maxX) * 0.5f, 0, static_cast<float>(minY + maxY) * 0.5f};
    const float reach = static_cast<float>(std::max(maxX - minX, maxY - minY)) * 0.5f + 4.0f;
    for (int k = 0; k < 7; ++k) {
        const float a = static_cast<float>(k) / 7.0f * 2 * Pi + random.Range(-0.3f, 0.3f);
        GameObject& dune = library.CreateDecorative(options.environment, DecorativeModel::Dune, 0, &decoratives);
        dune.transform().localPosition = middle + Vector3{std::cos(a) * reach, 0, std::sin(a) * reach};
        dune.transform().localRotation = Quaternion::Euler(0, -a * Engine::Core::Rad2Deg + 90, 0);
        const float s = random.Range(0.6f, 1.1f);
        dune.transform().localScale = {s, s * 0.8f, s};
    }

    // Tanks, one of each type and a second regular one, spread round the track.
    const int portraitLayer = Engine::Core::Layers::Define("Tank Portrait");
    gallery.portraitLayer = portraitLayer;
    constexpr std::array<TankModel, 4> models{TankModel::Regular, TankModel::Big, TankModel::Fast, TankModel::Regular};
    std::array<int, 4> tankTiles{};
    for (int seat = 0; seat < 4; ++seat) {
        const int index = (options.startingTile + seat * n / 4 + (seat == 0 ? 0 : 1)) % n;
        tankTiles[static_cast<std::size_t>(seat)] = index;
        GameObject& tank = library.CreateTank(models[static_cast<std::size_t>(seat)], &root);
        tank.SetName("Tank " + std::to_string(seat));
        TintForSeat(tank, SeatColors[static_cast<std::size_t>(seat)]);
        tank.transform().localPosition = tileWorld(index) + TankAnchor;
        tank.transform().LookAt(tileWorld(index + 1) + TankAnchor);
        auto& body = tank.AddComponent<Engine::Physics::BoxCollider>();
        body.size = {0.5f, 0.35f, 0.6f};
        body.center = {0, 0.17f, 0};
        gallery.tanks[static_cast<std::size_t>(seat)] = &tank;
    }
    GameObject& red = *gallery.tanks[0];
    GameObject& blue = *gallery.tanks[1];
    GameObject& green = *gallery.tanks[2];
    GameObject& yellow = *gallery.tanks[3];

    // Dice walls round the track, the dice thrown from the near side, stepped until they rest.
    GameObject& walls = GameObject::Create("Dice Walls", &root);
    const float left = static_cast<float>(minX) - 1.2f, right = static_cast<float>(maxX) + 1.2f;
    const float down = static_cast<float>(minY) - 1.2f, up = static_cast<float>(maxY) + 1.2f;
    const std::array<std::pair<Vector3, Vector3>, 4> wallBoxes{{{{left, 1.5f, (down + up) / 2}, {0.2f, 3, up - down + 0.4f}},
                                                                {{right, 1.5f, (down + up) / 2}, {0.2f, 3, up - down + 0.4f}},
                                                                {{(left + right) / 2, 1.5f, down}, {right - left + 0.4f, 3, 0.2f}},
                                                                {{(left + right) / 2, 1.5f, up}, {right - left + 0.4f, 3, 0.2f}}}};
    for (const auto& [centre, size] : wallBoxes) {
        GameObject& wall = GameObject::Create("Wall", &walls);
        wall.transform().localPosition = centre;
        wall.AddComponent<Engine::Physics::BoxCollider>().size = size;
    }
    for (int k = 0; k < 2; ++k) {
        GameObject& die = library.CreateDie(DieSize, &root);
        die.SetName("SimulationDice " + std::to_string(k + 1));
        die.transform().localPosition = middle + Vector3{-1.3f, 1.4f + static_cast<float>(k) * 0.6f, -1.3f};
        die.transform().localRotation = Quaternion::Euler(random.Range(0, 360), random.Range(0, 360), random.Range(0, 360));
        gallery.dice[static_cast<std::size_t>(k)] = &die;
        auto* material = die.GetComponent<MeshRenderer>()->GetMaterial();
        material->SetColor("_OutlineColor", k == 1 ? SeatColors[0] : Color(1, 1, 1, 0));
    }
    GameObject& dieTrail = GameObject::Create("Dice Trail", &root);
    auto& dieRibbon = dieTrail.AddComponent<RibbonRenderer>();
    dieRibbon.texture = library.GetTexture("Soft Circle");
    if (options.throwDice) {
        const bool wasAuto = Engine::Physics::Physics::autoSimulation;
        Engine::Physics::Physics::autoSimulation = false;
        std::array<Engine::Physics::Rigidbody*, 2> bodies{};
        for (int k = 0; k < 2; ++k) {
            GameObject& die = *gallery.dice[static_cast<std::size_t>(k)];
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
            bodies[static_cast<std::size_t>(k)] = &body;
        }
        std::vector<Vector3> path;
        const float step = Engine::Physics::Physics::fixedDeltaTime;
        while (gallery.physicsSteps < 1000 && !(bodies[0]->IsSleeping() && bodies[1]->IsSleeping())) {
            Engine::Physics::Physics::Simulate(step);
            ++gallery.physicsSteps;
            if (gallery.physicsSteps % 3 == 0)
                path.push_back(gallery.dice[1]->transform().GetPosition());
        }
        Engine::Physics::Physics::autoSimulation = wasAuto;
        for (int k = 0; k < 2; ++k) {
            bodies[static_cast<std::size_t>(k)]->SetKinematic(true);
            gallery.diceValues[static_cast<std::size_t>(k)] = DieFaceUp(gallery.dice[static_cast<std::size_t>(k)]->transform().GetRotation());
        }
        // The last stretch of the second die's flight, fading towards its start.
        const std::size_t keep = std::min<std::size_t>(path.size(), 40);
        for (std::size_t k = path.size() - keep; k < path.size(); ++k) {
            const float t = static_cast<float>(k - (path.size() - keep)) / static_cast<float>(std::max<std::size_t>(keep - 1, 1));
            Color c = SeatColors[0];
            c.a = 0.7f * t;
            dieRibbon.points.push_back({path[k], 0.05f + 0.12f * t, c});
        }
    }

    // The tiles the local seat can reach with each die, highlighted for a tap.
    const std::array<int, 2> reach2{gallery.diceValues[0] > 0 ? gallery.diceValues[0] : 2, gallery.diceValues[1] > 0 ? gallery.diceValues[1] : 5};
    std::vector<int> highlighted;
    for (const int steps : reach2) {
        highlighted.push_back((tankTiles[0] + steps) % n);
        GameObject& tile = *gallery.tiles[static_cast<std::size_t>(highlighted.back())];
        GameObject* highlight = tile.FindChild("Highlight");
        highlight->SetActive(true);
        highlight->FindChild("Dice Number")->GetComponent<SpriteRenderer>()->sprite = library.GetTexture("Die " + std::to_string(std::min(steps, 7)));
        const Color outline = Saturated(SeatColors[0]);
        for (auto* piece : highlight->FindChild("Outline")->GetComponentsInChildren<SpriteRenderer>())
            piece->color = outline;
        auto* top = tile.FindChild("Top")->GetComponent<MeshRenderer>();
        const Color original = top->GetSharedMaterial()->GetColor();
        top->SetSharedMaterial(tileMaterials.flashing);
        auto* flashing = top->GetMaterial();
        flashing->SetColor(original);
        Color overlay = SeatColors[0];
        overlay.a = 0.45f;
        flashing->SetColor("_OverlayColor", overlay);
    }


    // The local seat's tank: its layer feeds the portrait camera on its holder.
    SetLayerRecursively(red, portraitLayer);
    GameObject* holder = red.FindChild("CameraOffset");
    holder->SetActive(true);
    gallery.portrait = RenderTexture::Create(library.Textures(), options.portraitSize);
    auto& portraitCamera = holder->FindChild("Portrait Camera Mount")->AddComponent<Camera>();
    portraitCamera.orthographic = false;
    portraitCamera.fieldOfView = 24;
    portraitCamera.nearClipPlane = 0.1f;
    portraitCamera.farClipPlane = 20;
    portraitCamera.cullingMask = Engine::Core::Layers::Mask(portraitLayer);
    portraitCamera.backgroundColor = {0, 0, 0, 0};
    portraitCamera.targetTexture = gallery.portrait;
    gallery.portraitCamera = &portraitCamera;
    animator.portraitHolder = &holder->transform();

    // Blue is shielded.
    for (const char* part : {"Shield", "ShieldHead"})
        blue.FindChild(part)->SetActive(true);
    auto* shield = blue.FindChild("Shield")->GetComponent<MeshRenderer>()->GetMaterial();
    shield->SetColor({0.24f, 0.68f, 1.0f, 0.45f});
    blue.FindChild("ShieldHead")->GetComponent<MeshRenderer>()->SetSharedMaterial(blue.FindChild("Shield")->GetComponent<MeshRenderer>()->sharedMaterials.front());
    animator.shield = shield;

    // Yellow drops in by parachute.
    yellow.transform().localPosition = yellow.transform().localPosition + Vector3{0, 1.1f, 0};
    GameObject* parachute = yellow.FindChild("Parachute");
    parachute->SetActive(true);
    parachute->GetComponent<MeshRenderer>()->GetMaterial()->SetColor("_SecondColor", SeatColors[3]);

    // Prize boxes, one carried in by a drone, and the crystal on the last tile.
    std::vector<int> boxes = options.prizeBoxes;
    if (boxes.empty())
        boxes = {n / 3, (2 * n) / 3};
    auto freeTile = [&](int index) {
        return std::none_of(tankTiles.begin(), tankTiles.end(), [index, n](int t) { return t % n == index % n; }) &&
               std::find(highlighted.begin(), highlighted.end(), index % n) == highlighted.end();
    };
    GameObject* shotTarget = nullptr;
    int placed = 0;
    for (const int index : boxes) {
        if (placed >= 4 || index < 0 || index >= n || !freeTile(index) || index == n - 1)
            continue;
        GameObject& box = placed == 1 ? library.CreateCarrierPrizeBox(&root) : library.CreatePrizeBox(&root);
        box.transform().localPosition = tileWorld(index) + ItemAnchor;
        box.transform().localRotation = Quaternion::Euler(0, random.Range(-20, 20), 0);
        if (placed == 1)
            for (int k = 0; k < 4; ++k)
                animator.rotors.push_back(&box.FindChild("Rotor " + std::to_string(k))->transform());
        if (placed == 0)
            shotTarget = &box;
        ++placed;
    }
    GameObject& crystal = library.CreateCrystal(&root);
    crystal.transform().localPosition = tileWorld(n - 1) + ItemAnchor;

    // Mines: the seats' in their colours with a radar ring, the level's own plain.
    const std::vector<int> mines = options.landMines.empty() ? std::vector<int>{n / 2 + 1} : options.landMines;
    int mineCount = 0;
    std::vector<std::pair<GameObject*, int>> radarMines;
    for (const int index : mines) {
        if (index < 0 || index >= n || !freeTile(index) || mineCount >= 3)
            continue;
        GameObject& mine = library.CreateLandMine(&root);
        mine.transform().localPosition = tileWorld(index) + ItemAnchor + Vector3{0.18f, 0, -0.15f};
        const int owner = mineCount == 0 ? 2 : mineCount == 1 ? 0 : -1;
        if (owner >= 0) {
            mine.GetComponent<MeshRenderer>()->GetMaterial()->SetColor(SeatColors[static_cast<std::size_t>(owner)]);
            radarMines.emplace_back(&mine, owner);
        }
        animator.blinkers.push_back(mine.FindChild("Light")->GetComponent<MeshRenderer>()->GetMaterial());
        ++mineCount;
    }

    // A barricade, gems and a health item, the explosive tank on its run.
    auto firstFree = [&](int from) {
        for (int k = 0; k < n; ++k)
            if (freeTile(from + k) && std::find(boxes.begin(), boxes.end(), (from + k) % n) == boxes.end() &&
                std::find(mines.begin(), mines.end(), (from + k) % n) == mines.end() && (from + k) % n != n - 1)
                return (from + k) % n;
        return from % n;
    };
    const int barricadeTile = firstFree(tankTiles[2] + 2);
    GameObject& barricade = library.CreateBarricade(&root);
    barricade.transform().localPosition = tileWorld(barricadeTile) + ItemAnchor;
    barricade.transform().LookAt(tileWorld(barricadeTile - 1) + ItemAnchor);
    if (shotTarget == nullptr)
        shotTarget = &barricade;
    const int gemTile = firstFree(tankTiles[0] + 3);
    for (int k = 0; k < 3; ++k) {
        GameObject& gem = library.CreateGem(&root);
        gem.transform().localPosition = tileWorld(gemTile) + ItemAnchor + Vector3{random.Range(-0.25f, 0.25f), 0.14f, random.Range(-0.25f, 0.25f)};
        animator.spinners.push_back(&gem.transform());
    }
    GameObject& health = library.CreateHealthItem(&root);
    health.transform().localPosition = tileWorld(firstFree(tankTiles[1] + 3)) + ItemAnchor + Vector3{0, 0.2f, 0};
    animator.spinners.push_back(&health.transform());
    const int runTile = firstFree(tankTiles[3] + 3);
    GameObject& wind = library.CreateExplosiveTank(&root);
    wind.transform().localPosition = tileWorld(runTile) + TankAnchor;
    wind.transform().LookAt(tileWorld(runTile + 1) + TankAnchor);

    // Drones: red's hovering by its tank, yellow's over the board.
    for (const int seat : {0, 3}) {
        GameObject& drone = library.CreateDrone(&root);
        TintForSeat(drone, SeatColors[static_cast<std::size_t>(seat)]);
        const Vector3 near = tileWorld(tankTiles[static_cast<std::size_t>(seat)] + (seat == 0 ? -2 : 2));
        GameObject& pivot = GameObject::Create("Drone Pivot", &root);
        pivot.transform().localPosition = {near.x + 0.3f, 0, near.z - 0.3f};
        drone.SetParent(&pivot, false);
        drone.transform().localPosition = {0, 1.05f, 0};
        drone.transform().localRotation = Quaternion::Euler(8, static_cast<float>(seat) * 50.0f, 0);
        animator.bobbers.push_back(&drone.transform());
        for (int k = 0; k < 4; ++k)
            animator.rotors.push_back(&drone.FindChild("Rotor " + std::to_string(k))->transform());
    }

    // The turn pointer over the local tank.
    GameObject& pointer = GameObject::Create("Pointer", &red);
    pointer.transform().localPosition = {0, 1.0f, 0};
    auto& pointerSprite = pointer.AddComponent<SpriteRenderer>();
    pointerSprite.sprite = library.GetTexture("Pointer");
    pointerSprite.size = {0.5f, 0.5f};
    pointerSprite.alignment = SpriteAlignment::UprightBillboard;
    pointerSprite.color = SeatColors[0];

    // Green fires at the first prize box: muzzle flash, the shell with its trail, the blast.
    GameObject& turret = *green.FindChild("Turret");
    const Vector3 target = shotTarget->transform().GetPosition() + Vector3{0, 0.3f, 0};
    turret.transform().LookAt({target.x, turret.transform().GetPosition().y, target.z});
    const Vector3 muzzle = green.FindChild("FirePosition")->transform().GetPosition();
    GameObject& bullet = library.CreateBullet(&root);
    const Vector3 shellAt = Vector3::Lerp(muzzle, target, 0.55f);
    bullet.transform().localPosition = shellAt;
    bullet.transform().LookAt(target);
    GameObject& trail = GameObject::Create("Shell Trail", &root);
    auto& ribbon = trail.AddComponent<RibbonRenderer>();
    ribbon.SetSharedMaterial(BillboardRenderer::AdditiveMaterial());
    ribbon.texture = library.GetTexture("Soft Circle");
    for (int k = 0; k <= 8; ++k) {
        const float t = static_cast<float>(k) / 8.0f;
        ribbon.points.push_back({Vector3::Lerp(muzzle, shellAt, t), 0.03f + 0.05f * t, Color(1, 0.75f, 0.35f, 0.15f + 0.7f * t)});
    }
    // Effects simulated by the particle systems, drawn by the effect renderers: started and run a
    // little ahead so the first frame shows them, and looping so they last.
    using Content::Effects::EffectLook;
    auto effect = [&](EffectLook look, const char* name, Vector3 at, Color tint, GameObject* parent, float ahead) {
        GameObject& object = Content::Effects::BuildEffect(look, name, tint, parent != nullptr ? parent : &root);
        object.transform().SetPosition(at);
        AttachEffectRenderers(object, library);
        const auto systems = object.GetComponentsInChildren<Engine::Scene::ParticleSystem>(true);
        for (auto* system : systems) {
            system->looping = true;
            system->Play(false);
        }
        for (float t = 0; t < ahead; t += 1.0f / 60.0f)
            for (auto* system : systems)
                system->Simulate(1.0f / 60.0f);
    };
    const Vector3 blast = shotTarget->transform().GetPosition() + Vector3{0, 0.28f, 0};
    effect(EffectLook::Explosion, "Blast", blast, Color::White(), nullptr, 0.1f);
    effect(EffectLook::Flash, "Muzzle Flash", muzzle, {1, 0.85f, 0.5f}, green.FindChild("FirePosition"), 0.04f);
    for (int seat = 0; seat < 3; ++seat) {
        GameObject* exhaust = gallery.tanks[static_cast<std::size_t>(seat)]->FindChild("Exhaust");
        effect(EffectLook::Exhaust, "Exhaust Smoke", exhaust->transform().GetPosition(), Color::White(), exhaust, 2.0f);
    }
    for (const auto& [mine, owner] : radarMines)
        effect(EffectLook::Pulse, "Radar", mine->transform().GetPosition() + Vector3{0, 0.02f, 0}, SeatColors[static_cast<std::size_t>(owner)],
               mine, 1.2f);
    effect(EffectLook::Stars, "Stunned", blue.transform().GetPosition() + Vector3{0, 0.75f, 0}, Color::White(), &blue, 0.6f);
    effect(EffectLook::Dust, "Landing Dust", tileWorld(tankTiles[3]) + TankAnchor, {0.95f, 0.85f, 0.65f}, nullptr, 0.35f);
    GameObject& flash = GameObject::Create("Blast Light", &root);
    flash.transform().localPosition = blast + Vector3{0, 0.3f, 0};
    auto& flashLight = flash.AddComponent<Light>();
    flashLight.type = LightType::Point;
    flashLight.color = {1, 0.6f, 0.25f};
    flashLight.intensity = 2.2f;
    flashLight.range = 2.4f;

    // The board camera on its rig, fitted to the track: the width between the leftmost and the
    // rightmost tile as the camera sees them sets the size, taller screens get more.
    GameObject& rig = GameObject::Create("Camera Rig", &root);
    rig.transform().localRotation = Quaternion::Euler(52, 45, 0);
    const Vector3 rightAxis = rig.transform().Right();
    int first = 0, last = 0;
    for (int i = 0; i < n; ++i) {
        const float x = Vector3::Dot(tileWorld(i), rightAxis);
        if (x < Vector3::Dot(tileWorld(first), rightAxis))
            first = i;
        if (x > Vector3::Dot(tileWorld(last), rightAxis))
            last = i;
    }
    const float width = std::abs(Vector3::Dot(tileWorld(last) - tileWorld(first), rightAxis));
    const float ratio = static_cast<float>(options.screen.height) / static_cast<float>(std::max(options.screen.width, 1));
    const float size = ((ratio - 1.84f) * 0.6f + 1.0f) * width + 0.4f + 0.4f + options.cameraZoomOffset;
    rig.transform().localPosition = (tileWorld(first) + tileWorld(last)) * 0.5f;
    GameObject& cameraObject = GameObject::Create("Main Camera", &rig);
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0, 0, -30};
    cameraObject.transform().Translate(options.cameraOffset);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = size;
    camera.nearClipPlane = 1;
    camera.farClipPlane = 80;
    camera.backgroundColor = ice ? Color(0.78f, 0.86f, 0.95f) : Color(0.93f, 0.8f, 0.6f);
    cameraObject.AddComponent<FullScreenPass>(FullScreenPass::BlackAndWhiteMaterial(-100, 1));
    gallery.camera = &camera;

    animator.Refresh(static_cast<float>(Engine::Core::Time::time));
    return gallery;
}

} // namespace Content::Galleries
