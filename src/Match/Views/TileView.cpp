/*
 * Keeps one track tile's views in step with play: it binds its art on waking, pops in after a
 * delay, lights up as a dice choice and receives the items, prizes and traps laid on it. Highlight
 * sets the flags that OnClick tests before it plays a die, and swaps in a flashing material that
 * UnHighlight takes back out. The loaders have the object registry create views and keep handles
 * to them in Claimables, Prizes and Traps, from which Destructibles later reads the prizes.
 * Delayed steps (pop-in, crack, bounce, merge) run as routines of the tile and look their views up
 * again through handles when they fire.
 */
#include "Match/Views/TileView.h"

#include "Content/Models/ModelLibrary.h"
#include "Content/SceneTemplates.h"
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Scene3D/SpriteRenderer.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Views/ClaimableView.h"
#include "Match/Views/Prizes/CrystalView.h"
#include "Match/Views/Prizes/PrizeView.h"
#include "Match/Views/TankView.h"
#include "Match/Views/Traps/LandMineView.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Views {

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Ref;
using Engine::Core::Vector3;
using Engine::Scene3D::Renderer;
using Engine::Scene3D::SpriteRenderer;
using Utilities::Extensions;

namespace {

// Gives null when the parent, the child or its sprite component is missing, so Bind can chain
// lookups on incomplete art and leave the field empty.
SpriteRenderer* SpriteAt(const GameObject* parent, const std::string& name)
{
    GameObject* child = parent != nullptr ? parent->FindChild(name) : nullptr;
    return child != nullptr ? child->GetComponent<SpriteRenderer>() : nullptr;
}

// Switches the whole game object that holds the renderer, not just its drawing; a null renderer is
// passed over.
void SetShown(Renderer* renderer, bool shown)
{
    if (renderer != nullptr)
        renderer->gameObject().SetActive(shown);
}

} // namespace

void TileView::Bind()
{
    GameObject& self = gameObject();
    GameObject* group = self.FindChild("Highlight");
    GameObject* outline = self.FindChild("Outline");
    if (!highlight)
        highlight = SpriteAt(group, "Dice Number");
    if (!highlightOutline)
        highlightOutline = group;
    // Sides and corners are numbered from 0 in the art, in the order the header lists them: "Side
    // 0" is Down and "Side 3" is Left.
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!highlightSides[i])
            highlightSides[i] = SpriteAt(outline, "Side " + std::to_string(k));
        if (!highlightCorners[i])
            highlightCorners[i] = SpriteAt(outline, "Corner " + std::to_string(k));
    }
    if (!tileCrackRenderer)
        if (GameObject* crack = self.FindChild("Crack"))
            tileCrackRenderer = crack->GetComponent<Renderer>();
    // Picks the meshes that flash during a highlight: those whose material name contains "Tile".
    // The crack renderer must be bound before this loop, or a crack with such a material name
    // would be taken as part of the tile's surface.
    if (renderers.empty())
        for (auto* renderer : self.GetComponentsInChildren<Engine::Scene3D::MeshRenderer>()) {
            const auto* material = renderer->GetSharedMaterial();
            if (material != nullptr && material->name.find("Tile") != std::string::npos && renderer != tileCrackRenderer.Get())
                renderers.emplace_back(renderer);
        }
    // The first entry stands for the whole array: once it is set, none of the seven textures is
    // loaded here.
    if (diceSprites[0] == Engine::Render::NoTexture) {
        auto& library = Content::Models::ModelLibrary::Shared();
        for (std::size_t k = 0; k < diceSprites.size(); ++k)
            diceSprites[k] = library.GetTexture(std::string(Content::SceneTemplates::DiceSprites[k]));
    }
}

std::vector<Interfaces::DestructibleView*> TileView::Destructibles() const
{
    // Built afresh on each call from raw pointers, so use the list at once and don't store it.
    // Destroyed prizes read as null and drop out. A tank counts by its Index matching this tile's,
    // not by its CurrentTile.
    std::vector<Interfaces::DestructibleView*> found;
    for (const auto& prize : Prizes)
        if (Prizes::PrizeView* view = prize.Get())
            found.push_back(view);
    for (Managers::PlayerViewManager* seat : Managers::ObjectManager::Players())
        if (seat != nullptr)
            if (TankView* tank = seat->Piece.Get(); tank != nullptr && tank->Index() == index)
                found.push_back(tank);
    return found;
}

void TileView::Initialize(int tileId, int tileIndex, float delay, GameCore::XY pos)
{
    id = tileId;
    index = tileIndex;
    Position = pos;
    // The full size has to be read before the scale is zeroed; read afterwards it would be zero,
    // and the tile would stay invisible after the delay.
    popInScale = transform().localScale;
    transform().localScale = Vector3::Zero();
    // The pop-in's tween (0.2 s to popInScale) goes where the scale is set back.
    Extensions::After(this, delay, [this] { transform().localScale = popInScale; });
}

Vector3 TileView::GetItemPosition() const { return transform().GetPosition() + itemPosition; }

Vector3 TileView::GetTankPosition() const { return transform().GetPosition() + tankPosition; }

// Yields an offset from the tile, whereas GetItemPosition and GetTankPosition return world
// positions.
Vector3 TileView::GetRandomItemPosition()
{
    const float x = Engine::Core::CosmeticRandom::Range(-0.3f, 0.3f);
    const float z = Engine::Core::CosmeticRandom::Range(-0.3f, 0.3f);
    return {x, 0.12f, z};
}

// ---------------------------------------------------------------- highlight

void TileView::Highlight(std::optional<bool> isForFirstDice, const Managers::PlayerViewManager& player, int diceNumber)
{
    // Without a value the earlier die choice stays stored, which does no harm because clickable
    // turns false and OnClick returns before reading it.
    if (isForFirstDice.has_value())
        highlightedForFirstDice = *isForFirstDice;
    clickable = isForFirstDice.has_value();
    highlighted = true;

    if (highlightOutline)
        highlightOutline->SetActive(true);
    if (SpriteRenderer* number = highlight.Get()) {
        // Die numbers start at 1; a number below that shows the outline only.
        number->gameObject().SetActive(diceNumber >= 1);
        // Entry 0 holds face 1 and the last entry serves 7 and above: a 3 takes entry 2, while a 9
        // is capped to 7 and takes entry 6.
        if (diceNumber >= 1)
            number->sprite = diceSprites[static_cast<std::size_t>(std::min(diceNumber, 7) - 1)];
    }

    const Color outline = Extensions::Saturate(player.ColorRGB, 10);
    for (const auto& piece : highlightSides)
        if (SpriteRenderer* sprite = piece.Get())
            sprite->color = outline;
    for (const auto& piece : highlightCorners)
        if (SpriteRenderer* sprite = piece.Get())
            sprite->color = outline;
    // Edges are switched on one by one here and off again in UnHighlight; sides and corners are
    // merely coloured.
    for (const auto& piece : highlightEdges)
        if (SpriteRenderer* sprite = piece.Get()) {
            sprite->gameObject().SetActive(true);
            sprite->color = outline;
        }

    // Captured only while empty. A second Highlight without an UnHighlight between them finds the
    // flashing material on the renderers, and storing that would lose the tile's real one.
    if (!originalMaterial && !renderers.empty())
        if (Renderer* first = renderers.front().Get(); first != nullptr && !first->sharedMaterials.empty())
            originalMaterial = first->sharedMaterials.front();
    if (flashingMaterial) {
        const Color original = originalMaterial ? originalMaterial->GetColor() : Color::White();
        for (const auto& entry : renderers)
            if (Renderer* renderer = entry.Get()) {
                // The swap comes before GetMaterial so that the colours go onto the flashing
                // material. It keeps the tile's own base colour, white if no original was found,
                // and takes the player's colour as overlay.
                renderer->SetSharedMaterial(flashingMaterial);
                Engine::Render::Material* own = renderer->GetMaterial();
                own->SetColor(original);
                own->SetColor("_OverlayColor", player.ColorRGB);
            }
    }
    Logger::Log("TileView | Highlight | Tile[" + std::to_string(index) + "]");
}

void TileView::UnHighlight()
{
    if (highlight)
        highlight->gameObject().SetActive(false);
    if (highlightOutline)
        highlightOutline->SetActive(false);
    for (const auto& piece : highlightEdges)
        SetShown(piece.Get(), false);
    highlighted = false;
    clickable = false;
    // One material, taken from the first renderer, goes back onto every entry, so the renderers in
    // this list are expected to share it.
    if (originalMaterial)
        for (const auto& entry : renderers)
            if (Renderer* renderer = entry.Get())
                renderer->SetSharedMaterial(originalMaterial);
    // Emptied so that the next Highlight captures whatever material the tile carries by then.
    originalMaterial.reset();
}

void TileView::OnClick()
{
    Managers::GameViewManager* controller = Managers::GameViewManager::Instance.Get();
    // A tile can be highlighted yet not clickable, when it is shown for information, so both flags
    // are tested along with the controller's readiness.
    if (!highlighted || !clickable || controller == nullptr || !controller->IsDiceSelectable())
        return;
    controller->PlayDice(highlightedForFirstDice);
    Managers::SoundManager::PlaySound("HighlightedTileClick", 1);
    // Clearing the flags makes a second tap do nothing; the visuals stay until UnHighlight is
    // called.
    highlighted = false;
    clickable = false;
}

// ---------------------------------------------------------------- crack

void TileView::ShowTileCrack()
{
    Renderer* crack = tileCrackRenderer.Get();
    if (crack == nullptr)
        return;
    crack->gameObject().SetActive(true);
    if (Engine::Render::Material* material = crack->GetMaterial())
        material->SetFloat("_StartTime", static_cast<float>(Engine::Core::Time::time));
    // Stopping the earlier timer restarts the 60 seconds. With calls at 0 s and 40 s the decal
    // goes at 100 s; the first timer would otherwise hide it at 60 s.
    crackTimer.Stop();
    crackTimer = Extensions::After(this, 60, [this] {
        if (Renderer* decal = tileCrackRenderer.Get())
            decal->gameObject().SetActive(false);
    });
}

// ---------------------------------------------------------------- loaders

void TileView::LoadClaimables(const std::vector<GameCore::Shared::DTO::ClaimableData>& items)
{
    using GameCore::Shared::ClaimableType;
    Logger::Log("TileView | LoadClaimables");
    Managers::ObjectManager& registry = Managers::ObjectManager::Current();
    std::vector<GameCore::Shared::DTO::ClaimableData> sorted = items;
    // Health moves to the front while the order within each group holds: gem A, health B, gem C
    // becomes B, A, C. This order also sets the bounce delays below.
    std::stable_partition(sorted.begin(), sorted.end(), [](const auto& item) { return item.Type == ClaimableType::Health; });

    std::vector<Ref<ClaimableView>> dropped;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        const auto& item = sorted[k];
        const float x = Engine::Core::CosmeticRandom::Range(-0.3f, 0.3f);
        const float z = Engine::Core::CosmeticRandom::Range(-0.3f, 0.3f);
        // Items start 0.42 above the tile's origin, 0.12 of resting height plus 0.3 of drop,
        // scattered sideways so that a pile doesn't coincide.
        const Vector3 position = transform().GetPosition() + Vector3{x, 0.12f, z} + Vector3{0, 0.3f, 0};
        ClaimableView* view = nullptr;
        if (item.Type == ClaimableType::Gem)
            view = &registry.CreateGem(item.Id, position, *this);
        else if (item.Type == ClaimableType::Health)
            view = &registry.CreateHealth(item.Id, position, *this);
        else
            throw std::invalid_argument("Item is not one of acceptable types");
        dropped.emplace_back(view);
        Claimables.emplace_back(view);
        // Bounces are staggered by 0.1 s: three items start at 0.1, 0.2 and 0.3 s. The active
        // check skips gems that a merge has hidden by then, and the handle covers a view destroyed
        // meanwhile.
        Extensions::After(this, 0.1f * static_cast<float>(k + 1), [item = Ref<ClaimableView>(view)] {
            if (ClaimableView* v = item.Get(); v != nullptr && v->gameObject().ActiveInHierarchy())
                v->AnimateItemBounce();
        });
    }
    // Runs a frame later on this drop's views alone, so gems already lying on the tile don't join
    // the pile. An unknown item type throws before this point, and then no merge is scheduled.
    Extensions::AfterFrames(this, 1, [this, dropped] { MergeGems(dropped); });
}

void TileView::MergeGems(const std::vector<Ref<ClaimableView>>& dropped)
{
    // A gem claimed in the frame since the drop is already on its way to the tank: merging it
    // would leave the gems it carries behind, hidden, for good.
    std::vector<ClaimableView*> gems;
    for (const auto& item : dropped)
        if (ClaimableView* view = item.Get();
            view != nullptr && view->Type == ClaimableItemType::Gem && !view->IsClaimed && !view->IsDestroying())
            gems.push_back(view);
    // The empty test protects front() below should the configured minimum be zero or less.
    if (gems.empty() || static_cast<int>(gems.size()) < GameCore::Shared::GameSettings::Instance().GemsMinimumToMerge)
        return;
    ClaimableView& first = *gems.front();
    // The first gem carries the rest as hidden children, which also stay in Claimables. With four
    // gems it gets three children and the scale for four, itself included.
    for (std::size_t k = 1; k < gems.size(); ++k) {
        first.ChildClaimables.emplace_back(gems[k]);
        gems[k]->gameObject().SetActive(false);
    }
    const float scale = ClaimableView::MergedScale(static_cast<int>(gems.size()));
    first.transform().localScale = Vector3::One() * scale;
    first.UpdateTrailSize();
}

Prizes::PrizeView& TileView::LoadPrizeBox(int prizeBoxId)
{
    // The registry creates the view and the tile keeps a handle; adding it to Prizes is what makes
    // Destructibles report it.
    auto& view = Managers::ObjectManager::Current().CreatePrizeBox(prizeBoxId, *this);
    Prizes.emplace_back(&view);
    return view;
}

Prizes::CrystalView& TileView::LoadCrystal(int crystalId, float charge)
{
    // A crystal goes into Prizes as well, so Destructibles lists it alongside prize boxes.
    auto& view = Managers::ObjectManager::Current().CreateCrystal(crystalId, *this, charge);
    Prizes.emplace_back(&view);
    return view;
}

Traps::LandMineView& TileView::LoadLandMine(const GameCore::Shared::DTO::TrapData& data)
{
    // Mines are kept in Traps, which Destructibles doesn't read, so a mine is not among the tile's
    // destructible views.
    auto& view = Managers::ObjectManager::Current().CreateLandMine(data, *this);
    Traps.emplace_back(&view);
    return view;
}

} // namespace Views
