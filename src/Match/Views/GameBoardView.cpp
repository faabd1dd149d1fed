/*
 * Builds the board for a level: it picks the environment, places scenery and decoratives, then
 * lays the tiles and dresses each by its place on the track. UseSceneTemplates can fill the list
 * of environments, which has to hold the level's environment before InitializeGameBoard runs.
 * Decoratives come first because their total delay sets when the post-processing pass starts.
 * Tiles are treated as a closed loop, so the first and last records are neighbours, and both
 * neighbours decide corners, edges and outline.
 */
#include "Match/Views/GameBoardView.h"

#include "Content/Models/ModelLibrary.h"
#include "Content/SceneTemplates.h"
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Utils.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Scene3D/SpriteRenderer.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/PostProcessing.h"
#include "Match/Views/TileView.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace Views {

using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Ref;
using Engine::Core::Templates;
using Engine::Core::Vector3;
using GameCore::XY;
using Utilities::Extensions;

namespace {

constexpr float TileHeight = 0.6f;

std::string EnvironmentName(GameCore::Shared::Models::GameEnvironments environment)
{
    switch (environment) {
    case GameCore::Shared::Models::GameEnvironments::Desert:
        return "Desert";
    case GameCore::Shared::Models::GameEnvironments::Ice:
        return "Ice";
    }
    // A value without a name here shows as its number, so the error message still tells which one
    // was asked for.
    return std::to_string(static_cast<int>(environment));
}

bool Contains(const std::vector<XY>& cells, XY cell) { return std::find(cells.begin(), cells.end(), cell) != cells.end(); }

// The side an edge vector (tile - neighbour) points away from, as the outline numbers its sides:
// 0 Down, 1 Right, 2 Up, 3 Left.
struct Side {
    const char* edge;
    int index;
};
// For a tile at (2, 0) with a neighbour at (3, 0) the vector is (-1, 0), which gives the right
// side. X is tested first, so Y counts only when X is 0.
Side SideTowards(XY d)
{
    if (d.X > 0)
        return {"Edge Left", 3};
    if (d.X < 0)
        return {"Edge Right", 1};
    if (d.Y > 0)
        return {"Edge Down", 0};
    return {"Edge Up", 2};
}

void Hide(Ref<Engine::Scene3D::SpriteRenderer>& piece)
{
    if (auto* sprite = piece.Get())
        sprite->gameObject().SetActive(false);
}

// The renderers of a tile that show its own surface: their material's name contains "Tile".
std::vector<Engine::Scene3D::Renderer*> OwnRenderers(GameObject& tile)
{
    std::vector<Engine::Scene3D::Renderer*> own;
    for (auto* renderer : tile.GetComponentsInChildren<Engine::Scene3D::MeshRenderer>()) {
        const auto* material = renderer->GetSharedMaterial();
        if (material != nullptr && material->name.find("Tile") != std::string::npos)
            own.push_back(renderer);
    }
    return own;
}

void TakeMaterial(const std::vector<Engine::Scene3D::Renderer*>& renderers, const Engine::Render::MaterialPtr& material)
{
    // An environment may leave a material empty; the tiles then keep the one they have.
    if (material)
        for (auto* renderer : renderers)
            renderer->SetSharedMaterial(material);
}

} // namespace

const GameEnvironment* GameBoardView::Environment() const
{
    // Null until a level's environment has been found. The pointer leads into gameEnvironments, so
    // do not keep it across a call that replaces that list.
    return environmentIndex ? &gameEnvironments[*environmentIndex] : nullptr;
}

// The origin is the cell with the lowest X and Y: D1X2 at (2, 3) covers (2, 3) and (2, 4). An
// unknown size covers nothing.
std::vector<XY> GameBoardView::GetOccupiedTiles(XY origin, DecorativeSize size)
{
    int width = 0, height = 0;
    switch (size) {
    case DecorativeSize::D1X1:
        width = 1, height = 1;
        break;
    case DecorativeSize::D1X2:
        width = 1, height = 2;
        break;
    case DecorativeSize::D2X1:
        width = 2, height = 1;
        break;
    case DecorativeSize::D2X2:
        width = 2, height = 2;
        break;
    default:
        return {};
    }
    std::vector<XY> cells;
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            cells.emplace_back(origin.X + i, origin.Y + j);
    return cells;
}

std::vector<GameEnvironment> GameBoardView::DefaultEnvironments()
{
    auto& library = Content::Models::ModelLibrary::Shared();
    auto material = [&library](std::string_view name) {
        // An empty name stands for no material and is not looked up in the library.
        return name.empty() ? Engine::Render::MaterialPtr{} : library.GetMaterial(std::string(name));
    };
    std::vector<GameEnvironment> environments;
    for (const auto& record : Content::SceneTemplates::Environments()) {
        GameEnvironment environment;
        environment.environment = static_cast<GameCore::Shared::Models::GameEnvironments>(record.environment);
        environment.scenery = record.scenery;
        environment.tile = record.tile;
        environment.pillar = record.pillar;
        environment.tileEvenMaterial = material(record.tileEvenMaterial);
        environment.tileStartMaterial = material(record.tileStartMaterial);
        environment.tileCornerMaterial = material(record.tileCornerMaterial);
        environment.tileFlashingMaterial = material(record.flashingMaterial);
        environment.decorativeSpawnChance = record.decorativeSpawnChance;
        for (const auto& decorative : record.decoratives)
            environment.decoratives.push_back(
                {std::string(decorative.templateName), static_cast<DecorativeSize>(decorative.size), decorative.rotation});
        environments.push_back(std::move(environment));
    }
    return environments;
}

void GameBoardView::UseSceneTemplates()
{
    gameEnvironments = DefaultEnvironments();
    crystalLeftover = Content::SceneTemplates::CrystalLeftover;
}

float GameBoardView::InitializeGameBoard(const GameCore::Shared::DTO::LevelData& levelData)
{
    LevelData = levelData;
    // Only holds until the real start time is set below, once the decoratives' delay is known.
    if (PostProcessing* pass = blackAndWhitePostProcessing.Get())
        pass->SetStartTime(100);

    environmentIndex.reset();
    // The first match wins if an environment is listed twice.
    for (std::size_t k = 0; k < gameEnvironments.size(); ++k)
        if (gameEnvironments[k].environment == levelData.Environment) {
            environmentIndex = k;
            break;
        }
    // Thrown before anything is instantiated, though LevelData already holds the new level.
    if (!environmentIndex)
        throw std::runtime_error("Environment '" + EnvironmentName(levelData.Environment) + "' not found!");
    const GameEnvironment& environment = gameEnvironments[*environmentIndex];

    if (!environment.scenery.empty())
        Templates::Instantiate(environment.scenery, &gameObject());

    float decorativeDelay = 0;
    PlaceDecoratives(environment, levelData, decorativeDelay);

    if (GameObject* panel = levelNamePanel.Get()) {
        panel->SetActive(true);
        // Holds the handle and not the raw pointer, since the panel may be destroyed before the 3
        // seconds are up.
        Extensions::After(this, 3, [target = levelNamePanel] {
            if (GameObject* p = target.Get())
                p->SetActive(false);
        });
    }
    // The delay counts from now, while the pass gets a time since the level loaded, hence the sum.
    // Twenty decoratives put the start 1.2 s ahead.
    if (PostProcessing* pass = blackAndWhitePostProcessing.Get())
        pass->SetStartTime(decorativeDelay + static_cast<float>(Engine::Core::Time::timeSinceLevelLoad));

    const auto& records = levelData.Tiles;
    const int n = static_cast<int>(records.size());
    float delay = 0;
    // With -1 the distance test below fails for tile 0 and first passes for tile 1.
    int lastCorner = -1;
    for (int i = 0; i < n; ++i) {
        const auto& t = records[static_cast<std::size_t>(i)];
        // The grid's Y becomes the world's Z; all tiles lie at the same height.
        GameObject& object = Templates::Instantiate(
            environment.tile, Vector3{static_cast<float>(t.Position.X), TileHeight, static_cast<float>(t.Position.Y)},
            tilesParent.Get());
        TileView* tile = object.GetComponent<TileView>();
        if (tile == nullptr)
            tile = &object.AddComponent<TileView>();
        tile->Initialize(t.Id, t.Index, delay, t.Position);
        object.SetName("Tile (" + std::to_string(i) + ")");
        Managers::ObjectManager::Register(*tile);
        // A flashing material that the tile's template brings along takes precedence over the
        // environment's.
        if (!tile->flashingMaterial)
            tile->flashingMaterial = environment.tileFlashingMaterial;
        // The tiles' delays are spread over one second whatever their number: 40 tiles start 0.025
        // s apart, the last at 0.975.
        delay += 1.0f / static_cast<float>(n);

        const auto& prev = records[static_cast<std::size_t>(i == 0 ? n - 1 : i - 1)];
        const auto& next = records[static_cast<std::size_t>(i == n - 1 ? 0 : i + 1)];
        const XY toPrev = t.Position - prev.Position; // the edge vectors, tile minus neighbour
        const XY toNext = t.Position - next.Position;
        // On a straight run both steps are equal: (1, 0), (2, 0), (3, 0) gives (-1, 0) twice. With
        // (2, 1) as the next tile the second is (0, -1), so the tile is a corner.
        const bool corner = !(prev.Position - t.Position == t.Position - next.Position);
        if (corner && !environment.pillar.empty()) {
            GameObject& pillar = Templates::Instantiate(environment.pillar, &object);
            // Lowers the pillar by the height the tile was raised, back to ground level.
            pillar.transform().localPosition = {0, -TileHeight, 0};
        }

        // Opens the outline towards both neighbours: each side goes together with the corner
        // pieces at its two ends. With neighbours on the left and above, sides 3 and 2 and corners
        // 1, 2 and 3 are hidden, which leaves corner 0 on the outside of the bend.
        for (const XY d : {toPrev, toNext}) {
            const Side side = SideTowards(d);
            if (GameObject* edge = object.FindChild(side.edge))
                edge->SetActive(true);
            Hide(tile->highlightSides[static_cast<std::size_t>(side.index)]);
            Hide(tile->highlightCorners[static_cast<std::size_t>((side.index + 3) % 4)]);
            Hide(tile->highlightCorners[static_cast<std::size_t>(side.index)]);
        }

        // Collected before any material is swapped, because the choice goes by material name; the
        // start material below then reaches the same renderers.
        const auto own = OwnRenderers(object);
        // A corner right after one that took the corner material does not get it as well: with
        // corners at 4 and 5, tile 5 falls through to the branch for odd positions.
        if (corner && environment.tileCornerMaterial && i - lastCorner >= 2) {
            TakeMaterial(own, environment.tileCornerMaterial);
            // Points to the outside of the bend. With neighbours on the left and above it is (1,
            // -1), normalized to about (0.71, -0.71), and the factor -0.067 moves the overlay
            // about 0.047 inwards on each axis.
            Vector3 u{static_cast<float>(toPrev.X + toNext.X), 0, static_cast<float>(toPrev.Y + toNext.Y)};
            u = u.Length() > 1e-5f ? u.Normalized() : Vector3::Zero();
            if (GameObject* overlay = object.FindChild("Overlay")) {
                overlay->SetActive(true);
                overlay->transform().localPosition = {u.x * -0.067f, 0.098f, u.z * -0.067f};
            }
            // Takes the same shift as the overlay but lies 0.003 higher, so it stays on top.
            if (GameObject* highlight = object.FindChild("Highlight"))
                highlight->transform().localPosition = {u.x * -0.067f, 0.101f, u.z * -0.067f};
            lastCorner = i;
        } else if (i % 2 == 1) {
            TakeMaterial(own, environment.tileEvenMaterial);
        }
        // Compares the tile's own Index, not its position in the list. Coming after the corner and
        // odd branches, the start material wins over theirs.
        if (t.Index == levelData.StartingTile) {
            if (GameObject* line = object.FindChild("StartingTile")) {
                line->SetActive(true);
                // The start line runs across the track.
                const XY along = next.Position - t.Position;
                line->transform().localRotation = Quaternion::Euler(0, along.X != 0 ? 90.0f : 0.0f, 0);
            }
            TakeMaterial(own, environment.tileStartMaterial);
        }
        if (i == n - 1 && !crystalLeftover.empty()) {
            GameObject& leftover = Templates::Instantiate(crystalLeftover, &object);
            leftover.transform().localPosition = {0, 0.09f, 0};
        }
        // Read after all the swaps, so it records the material the tile ends up with, or none if
        // no renderer shows its surface.
        tile->originalMaterial = own.empty() || own.front()->sharedMaterials.empty() ? Engine::Render::MaterialPtr{}
                                                                                      : own.front()->sharedMaterials.front();
    }
    // About 1 for a level with tiles, 0 for one without.
    return delay;
}

void GameBoardView::PlaceDecoratives(const GameEnvironment& environment, const GameCore::Shared::DTO::LevelData& levelData,
                                     float& delay)
{
    std::array<std::vector<const Decorative*>, 4> bySize;
    // The size's value is the index into the array, so a new size beyond the fourth needs a larger
    // array. The pointers lead into environment.decoratives, which must not change during this
    // call.
    for (const Decorative& decorative : environment.decoratives)
        if (!decorative.prefab.empty())
            bySize[static_cast<std::size_t>(decorative.size)].push_back(&decorative);

    std::vector<XY> candidates;
    // The level's own list is used as it stands; an empty one means no decoratives.
    if (levelData.Decoratives.has_value()) {
        candidates = *levelData.Decoratives;
    } else {
        // A level without its own list: the 11 by 11 cells about the origin that no tile covers.
        for (int x = -5; x <= 5; ++x)
            for (int y = -5; y <= 5; ++y) {
                const XY cell{x, y};
                const bool covered = std::any_of(levelData.Tiles.begin(), levelData.Tiles.end(),
                                                 [cell](const auto& tile) { return tile.Position == cell; });
                if (!covered)
                    candidates.push_back(cell);
            }
    }

    // Large sizes come first, while there is still room for them; cells they take are gone for the
    // sizes after them.
    for (const DecorativeSize size : {DecorativeSize::D2X2, DecorativeSize::D1X2, DecorativeSize::D2X1, DecorativeSize::D1X1}) {
        const auto& available = bySize[static_cast<std::size_t>(size)];
        if (available.empty())
            continue;
        std::vector<XY> taken;
        for (const XY cell : candidates) {
            // The spawn draws from the rules' source, as the board's decoratives always have
            // (the yaw below is cosmetic and does not).
            const float r = Utilities::Utils::Random(0.0f, 1.0f);
            // With a spawn chance of 0.1 only draws of 0.9 or more go on. The draw comes before
            // the room test, so each candidate uses one per available size; reordering the two
            // would shift the numbers that later draws get.
            if (r < 1 - environment.decorativeSpawnChance)
                continue;
            const auto footprint = GetOccupiedTiles(cell, size);
            // The whole footprint must lie on free cells, so a 2 by 2 piece at the edge of the
            // candidates is passed over.
            if (!std::all_of(footprint.begin(), footprint.end(), [&candidates](XY c) { return Contains(candidates, c); }))
                continue;
            const Decorative& decorative = *available[static_cast<std::size_t>(
                Utilities::Utils::Random(0, static_cast<int>(available.size())))];
            float meanX = 0, meanY = 0;
            for (const XY c : footprint) {
                meanX += static_cast<float>(c.X);
                meanY += static_cast<float>(c.Y);
            }
            // The piece stands at the middle of its cells: a 2 by 2 one at (2, 3) goes to (2.5,
            // 3.5).
            meanX /= static_cast<float>(footprint.size());
            meanY /= static_cast<float>(footprint.size());
            GameObject& object = Templates::Instantiate(decorative.prefab, Vector3{meanX, 0, meanY}, decorativesParent.Get());
            const float yaw = Engine::Core::CosmeticRandom::Range(0.0f, 360.0f);
            // Only the turn about Y is random; the tilt on X and Z comes from the decorative.
            object.transform().SetRotation(Quaternion::Euler(decorative.rotation.x, yaw, decorative.rotation.z));
            object.SetName(decorative.prefab);
            // Has to be read before the scale is set to zero. Pieces end at 80 percent of their
            // template's size.
            const Vector3 target = object.transform().localScale * 0.8f;
            object.transform().localScale = Vector3::Zero();
            // The pieces appear one after another, the tenth 0.6 s after the start. The caller
            // reads the total through the reference.
            delay += 0.06f;
            // The grow's tween (0.4 s to the target scale) goes where the scale is set.
            Extensions::After(this, delay, [item = Ref<GameObject>(object), target] {
                if (GameObject* o = item.Get())
                    o->transform().localScale = target;
            });
            taken.insert(taken.end(), footprint.begin(), footprint.end());
        }
        // Erased only after the loop, which is still walking through candidates; erasing inside it
        // would invalidate its iterators.
        std::erase_if(candidates, [&taken](XY c) { return Contains(taken, c); });
    }
}

} // namespace Views
