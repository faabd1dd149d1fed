#pragma once
// The registry of the game scene's board views, their factories and the one way to play a visual
// effect.
//
// Every board view that other code must find again is registered here, in order of registration:
// the board builder registers the tiles in track order, the factories what they make, the destroy
// operations unregister. The typed reads (Tiles, Pieces, ...) are snapshots built anew on every
// read; they hold plain pointers, valid until the next wait: never keep one across a wait (read
// again after it). The registry is never cleared as a whole; a new game scene brings a new one.
//
// Filling it: the scene's assembly adds the component and sets `itemsParent` and the template
// names (Managers::Prefabs.h), or calls UseSceneTemplates for the art's. The
// factories instantiate a template by name and take the view component on its root, adding the
// view when the template is art only.
//
// Main thread only.

#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "GameCore/Shared/DTO/BoardObjectData.h"
#include "GameCore/Shared/DTO/PieceData.h"
#include "GameCore/Shared/Enums.h"
#include "GameCore/Shared/ReadOnlyList.h"
#include "Match/Managers/Prefabs.h"
#include "Match/Views/ClaimableItemType.h"

#include <array>
#include <string>
#include <vector>

namespace Views {
class TileView;
class TankView;
class DroneView;
class ClaimableView;
namespace Interfaces {
class IThingView;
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
namespace Cards {
class ExplosiveTank;
class BarricadeView;
} // namespace Cards
} // namespace Views

namespace Managers {

class PlayerViewManager;

class ObjectManager final : public Engine::Core::Component {
public:
    // The live registry; set when the component wakes, absent once it is destroyed.
    static inline Engine::Core::LiveInstance<ObjectManager, Engine::Core::InstancePolicy::NewestWins> Instance;
    // The live registry; fails with std::logic_error when there is none.
    [[nodiscard]] static ObjectManager& Current();

    // Templates and parents, set when the scene is assembled.
    Engine::Core::Ref<Engine::Core::GameObject> itemsParent;
    std::array<std::string, 3> tankPrefabs;  // by PieceType
    std::array<std::string, 2> dronePrefabs; // by DroneViewType
    std::string prizeBoxPrefab;
    std::string crystalPrefab;
    std::string landMinePrefab;
    ClaimablePrefab healthPrefab, shieldPrefab, gemPrefab;
    std::string carrierAirplane;
    std::string explosiveTankPrefab;
    std::string barricadePrefab;
    std::string gemMagnetPrefab;
    std::string rangedShotScope;

    DualEffectPrefab boxExplosionEffect;
    DualEffectPrefab trapExplosionEffect;
    EffectPrefab healthClaimEffect;
    EffectPrefab gemClaimEffect;
    EffectPrefab gemShatterEffect;
    EffectPrefab levelUpEffect;
    EffectPrefab tankDamageEffect;
    EffectPrefab tankSmokeEffect;
    EffectPrefab tankExplosionEffect;
    EffectPrefab tankFireEffect;
    EffectPrefab diceCollideEffect;
    EffectPrefab tankLandingEffect;
    EffectPrefab tankLandingBigEffect;
    EffectPrefab tankLandingSmallEffect;
    EffectPrefab tankStunEffect;
    EffectPrefab confettiEffect;
    EffectPrefab confetti2Effect;
    EffectPrefab smokeEffect;
    DualEffectPrefab bulletHitEffect;
    EffectPrefab partFireEffect;
    EffectPrefab landmineRadarEffect;
    EffectPrefab explosiveTankExplosionEffect;

    // The 22 effect records above, in declaration order.
    [[nodiscard]] std::array<EffectPrefab*, 22> Effects();
    // Fills every template name and effect record with the art's (Content/SceneTemplates.h,
    // Content/SceneLayout.h); the parents stay as they are.
    void UseSceneTemplates();

    // Registry. Every read of the typed snapshots walks the registry; Things skips views already
    // destroyed.
    [[nodiscard]] static std::vector<Views::Interfaces::IThingView*> Things();
    [[nodiscard]] static GameCore::Shared::ReadOnlyList<Views::TileView*> Tiles();
    [[nodiscard]] static GameCore::Shared::ReadOnlyList<Views::TankView*> Pieces();
    [[nodiscard]] static GameCore::Shared::ReadOnlyList<Views::Interfaces::DestructibleView*> Destructibles();
    [[nodiscard]] static GameCore::Shared::ReadOnlyList<Views::Traps::TrapView*> Traps();
    [[nodiscard]] static GameCore::Shared::ReadOnlyList<Views::Prizes::PrizeView*> Prizes();
    // The items lying on all tiles, tile by tile in track order.
    [[nodiscard]] static std::vector<Views::ClaimableView*> Claimables();
    // The seat list of the match (empty before SetPlayers or without a registry).
    [[nodiscard]] static std::vector<PlayerViewManager*> Players();
    void SetPlayers(const std::vector<PlayerViewManager*>& players);

    // Appends a view to the registry (the board builder's tiles; the factories' own views). Does
    // nothing without a live registry.
    template <class View>
    static void Register(View& view)
    {
        RegisterThing(view, view);
    }

    // Factories.
    Views::Prizes::PrizeView& CreatePrizeBox(int id, Views::TileView& tile);
    Views::Prizes::CrystalView& CreateCrystal(int id, Views::TileView& tile, float charge);
    Views::Traps::LandMineView& CreateLandMine(const GameCore::Shared::DTO::TrapData& data, Views::TileView& tile);
    // Fails with std::invalid_argument("Unknown tank type!") for a type outside PieceType.
    Views::TankView& CreateTank(const GameCore::Shared::DTO::PieceData& pieceData, PlayerViewManager& playerViewManager);
    // Fails with std::invalid_argument("Unknown drone type") for a type other than 0 and 1.
    Views::DroneView& CreateDrone(int id, PlayerViewManager& playerViewManager, GameCore::Shared::DroneViewType type);
    Views::ClaimableView& CreateGem(int id, Engine::Core::Vector3 position, Views::TileView& tile);
    Views::ClaimableView& CreateHealth(int id, Engine::Core::Vector3 position, Views::TileView& tile);
    Views::ClaimableView& CreateShield(int id, Engine::Core::Vector3 position, Views::TileView& tile);
    Views::Cards::ExplosiveTank& CreateExplosiveTank(int startIndex, int endIndex);
    Views::Cards::BarricadeView& CreateBarricade(const GameCore::Shared::DTO::BarricadeData& data);
    // Hang on the seat's tank for 4 s; null when the seat has no tank.
    Engine::Core::GameObject* CreateGemMagnet(int playerIndex);
    Engine::Core::GameObject* CreateRangedShotScope(int playerIndex);
    Engine::Core::GameObject* CreateCarrierAirplane();

    // Removal.
    static void DestroyPrize(Views::Prizes::PrizeView& view);
    static void DestroyLandMine(Views::Traps::LandMineView& view);
    static void DestroyObject(Views::Interfaces::IThingView& view);

    // Spawns the effect at `position` + its offset; null inside the record's cooldown, without a
    // live registry or without a template.
    static Engine::Core::GameObject* CreateEffect(EffectPrefab& effect, Engine::Core::Vector3 position);

    // Instantiates a template by name under `parent` at a world position, keeping the template's
    // own rotation. Fails with std::invalid_argument when no template has that name.
    static Engine::Core::GameObject& Instantiate(const std::string& templateName, Engine::Core::Vector3 position,
                                                 Engine::Core::GameObject* parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        Engine::Core::Ref<Engine::Core::Component> component;
        Views::Interfaces::IThingView* view = nullptr;
        [[nodiscard]] bool Alive() const { return component && !component->IsDestroying(); }
    };
    static void RegisterThing(Engine::Core::Component& component, Views::Interfaces::IThingView& view);
    static void Unregister(const Views::Interfaces::IThingView& view);
    template <class View>
    static GameCore::Shared::ReadOnlyList<View*> Snapshot();
    Views::ClaimableView& CreateClaimable(const ClaimablePrefab& prefab, int id, Engine::Core::Vector3 position,
                                          Views::TileView& tile, Views::ClaimableItemType type);
    Engine::Core::GameObject* CreateOnTank(const std::string& prefab, int playerIndex, Engine::Core::Vector3 offset);

    std::vector<Engine::Core::Ref<PlayerViewManager>> _players;
    std::vector<Entry> _things;
};

} // namespace Managers
