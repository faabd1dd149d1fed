#pragma once
// One track tile: the anchors where a tank and items stand, the item, prize and trap views lying
// on it, the dice-choice highlight the player taps to play a die, the crack decal where a tank
// was destroyed, and the loaders that create the views of items, prize boxes, the crystal and
// land mines on it through the object registry.
//
// The tile's art (Content's tile: "Highlight" with "Dice Number" and "Outline", "Crack", "Top")
// is bound by name when the view wakes; fields already set are kept.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/TextureStore.h"
#include "GameCore/Shared/DTO/BoardObjectData.h"
#include "GameCore/XY.h"
#include "Match/IClickable.h"
#include "Match/Views/Interfaces/IThingView.h"

#include <array>
#include <optional>
#include <vector>

namespace Engine::Scene3D {
class Renderer;
class SpriteRenderer;
} // namespace Engine::Scene3D

namespace Managers {
class PlayerViewManager;
} // namespace Managers

namespace Views {

class ClaimableView;
namespace Interfaces {
class DestructibleView;
} // namespace Interfaces
namespace Prizes {
class PrizeView;
class CrystalView;
} // namespace Prizes
namespace Traps {
class TrapView;
class LandMineView;
} // namespace Traps

class TileView final : public Engine::Core::Component, public Interfaces::IThingView, public IClickable {
public:
    [[nodiscard]] int Index() const override { return index; }
    void SetIndex(int value) override { index = value; }
    [[nodiscard]] int Id() const override { return id; }
    void SetId(int value) override { id = value; }
    GameCore::XY Position;

    // Offsets from the tile's world position where items and tanks stand.
    Engine::Core::Vector3 itemPosition{0, 0.12f, 0};
    Engine::Core::Vector3 tankPosition{0, 0.1f, 0};
    Engine::Core::Ref<Engine::Scene3D::SpriteRenderer> highlight;
    std::array<Engine::Render::TextureId, 7> diceSprites{}; // faces 1 to 6, then 7 and more
    Engine::Render::MaterialPtr flashingMaterial;
    std::vector<Engine::Core::Ref<Engine::Scene3D::Renderer>> renderers;
    Engine::Core::Ref<Engine::Scene3D::Renderer> tileCrackRenderer;
    std::array<Engine::Core::Ref<Engine::Scene3D::SpriteRenderer>, 4> highlightSides;   // Down, Right, Up, Left
    std::array<Engine::Core::Ref<Engine::Scene3D::SpriteRenderer>, 4> highlightCorners; // Down-Right, Right-Up, Up-Left, Left-Down
    std::vector<Engine::Core::Ref<Engine::Scene3D::SpriteRenderer>> highlightEdges;
    Engine::Core::Ref<Engine::Core::GameObject> highlightOutline;
    Engine::Render::MaterialPtr originalMaterial;

    // What lies on the tile, as handles: a view destroyed elsewhere reads as absent.
    std::vector<Engine::Core::Ref<ClaimableView>> Claimables;
    std::vector<Engine::Core::Ref<Prizes::PrizeView>> Prizes;
    std::vector<Engine::Core::Ref<Traps::TrapView>> Traps;

    // The tile's prizes, then the tanks standing on it.
    [[nodiscard]] std::vector<Interfaces::DestructibleView*> Destructibles() const;

    // Stores the ids and the cell, and pops the tile in `delay` seconds from now.
    void Initialize(int id, int index, float delay, GameCore::XY pos);

    [[nodiscard]] Engine::Core::Vector3 GetItemPosition() const;
    [[nodiscard]] Engine::Core::Vector3 GetTankPosition() const;
    // (x, 0.12, z), x and z uniform in [-0.3, 0.3].
    [[nodiscard]] static Engine::Core::Vector3 GetRandomItemPosition();

    // The dice-choice highlight. Without a value for `isForFirstDice` the tile shows but a tap
    // does nothing. A die number below 1 shows no number.
    void Highlight(std::optional<bool> isForFirstDice, const Managers::PlayerViewManager& player, int diceNumber);
    void UnHighlight();
    // A tap: plays the highlighted die through the match controller, once.
    void OnClick() override;
    [[nodiscard]] bool IsHighlighted() const { return highlighted; }
    [[nodiscard]] bool IsClickable() const { return clickable; }
    [[nodiscard]] bool HighlightedForFirstDice() const { return highlightedForFirstDice; }

    // Shows the crack decal for 60 s from the last call.
    void ShowTileCrack();
    // Items dropped on the tile: health first, then gems; a pile of gems merges into one. Fails
    // with std::invalid_argument("Item is not one of acceptable types") for any other type; the
    // items created before it stay.
    void LoadClaimables(const std::vector<GameCore::Shared::DTO::ClaimableData>& items);
    Prizes::PrizeView& LoadPrizeBox(int prizeBoxId);
    Prizes::CrystalView& LoadCrystal(int crystalId, float charge);
    Traps::LandMineView& LoadLandMine(const GameCore::Shared::DTO::TrapData& data);

    // Binds the tile's art by name (fields already set are kept); called when the view wakes.
    void Bind();

protected:
    void Awake() override { Bind(); }

private:
    void MergeGems(const std::vector<Engine::Core::Ref<ClaimableView>>& dropped);

    int index = 0;
    int id = 0;
    bool highlighted = false;
    bool highlightedForFirstDice = false;
    bool clickable = false;
    Engine::Core::Vector3 popInScale = Engine::Core::Vector3::One();
    Engine::Core::RoutineHandle crackTimer;
};

} // namespace Views
