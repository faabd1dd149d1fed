/*
 * Keeps the list of live things on the board for the game scene and builds board objects, tanks,
 * drones and effects from named scene templates. A factory makes the template, finds or adds its
 * view component, places and initializes it, and in many cases registers it; the snapshot
 * functions then filter that one shared list by view type. Removal takes a view out of the list
 * before its object is destroyed. The static functions reach the registry through Instance, so
 * lookups come back empty and effects are not made until Awake has claimed it. Template names must
 * be filled in before a factory runs, because an empty one is refused on the usual path.
 */
#include "Match/Managers/ObjectManager.h"

#include "Content/SceneLayout.h"
#include "Content/SceneTemplates.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Views/Cards/BarricadeView.h"
#include "Match/Views/Cards/ExplosiveTank.h"
#include "Match/Views/ClaimableView.h"
#include "Match/Views/DroneView.h"
#include "Match/Views/Prizes/CrystalView.h"
#include "Match/Views/Prizes/NewPrizeBoxView.h"
#include "Match/Views/Prizes/PrizeBoxView.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"
#include "Match/Views/Traps/LandMineView.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Managers {

using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Ref;
using Engine::Core::Vector3;
using Utilities::Extensions;

namespace {

// The view on a template's root, added when the template is art only.
template <class View>
View& ViewOn(GameObject& object)
{
    if (auto* view = object.GetComponent<View>())
        return *view;
    return object.AddComponent<View>();
}

// Also true for an empty string, since all_of over no characters holds; CreateEffect relies on
// that to treat an unset sound as no sound. The unsigned char parameter matters because isspace is
// undefined for negative values.
bool IsNullOrWhiteSpace(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The factories' own pose: the template made at `position` with the identity rotation.
GameObject& Make(const std::string& prefab, Vector3 position, GameObject* parent)
{
    // Instantiate refuses an empty name by throwing, so a factory that comes through here fails
    // before any object exists.
    GameObject& object = ObjectManager::Instantiate(prefab, position, parent);
    object.transform().SetRotation(Quaternion::Identity());
    return object;
}

// The delayed step holds a Ref instead of a raw pointer, so an object that went earlier, for
// example together with the tank it hangs on, is skipped when the time is up.
void DestroyAfter(ObjectManager& owner, GameObject& object, float seconds)
{
    Extensions::After(&owner, seconds, [target = Ref<GameObject>(object)] {
        if (GameObject* o = target.Get())
            GameObject::Destroy(*o);
    });
}

} // namespace

// For callers that cannot go on without a registry: it throws, while the static lookups below
// answer with an empty result in the same situation.
ObjectManager& ObjectManager::Current()
{
    ObjectManager* registry = Instance.Get();
    if (registry == nullptr)
        throw std::logic_error("ObjectManager | the game scene has no object registry");
    return *registry;
}

void ObjectManager::Awake()
{
    Instance.Claim(*this);
}

void ObjectManager::OnDestroy()
{
    Instance.Release(*this);
}

// The order is a contract: UseSceneTemplates pairs the entry at position k with scene record k.
// Moving an entry here without moving its record gives an effect the art, sound and timing of
// another. The pointers lead to members, so they are good only while this registry lives.
std::array<EffectPrefab*, 22> ObjectManager::Effects()
{
    return {&boxExplosionEffect,  &trapExplosionEffect,  &healthClaimEffect,    &gemClaimEffect,
            &gemShatterEffect,    &levelUpEffect,        &tankDamageEffect,     &tankSmokeEffect,
            &tankExplosionEffect, &tankFireEffect,       &diceCollideEffect,    &tankLandingEffect,
            &tankLandingBigEffect, &tankLandingSmallEffect, &tankStunEffect,     &confettiEffect,
            &confetti2Effect,     &smokeEffect,          &bulletHitEffect,      &partFireEffect,
            &landmineRadarEffect, &explosiveTankExplosionEffect};
}

void ObjectManager::UseSceneTemplates()
{
    namespace Art = Content::SceneTemplates;
    // The loop runs over the registry's own array, so the scene's name table needs at least as
    // many entries; the index is the tank type CreateTank looks up later.
    for (std::size_t k = 0; k < tankPrefabs.size(); ++k)
        tankPrefabs[k] = Art::Tanks[k];
    for (std::size_t k = 0; k < dronePrefabs.size(); ++k)
        dronePrefabs[k] = Art::Drones[k];
    prizeBoxPrefab = Art::PrizeBox;
    crystalPrefab = Art::Crystal;
    landMinePrefab = Art::LandMine;
    healthPrefab = {std::string(Art::Health), Art::HealthYOffset};
    shieldPrefab = {std::string(Art::Shield), Art::ShieldYOffset};
    gemPrefab = {std::string(Art::Gem), Art::GemYOffset};
    carrierAirplane = Art::CarrierAirplane;
    explosiveTankPrefab = Art::ExplosiveTank;
    barricadePrefab = Art::Barricade;
    gemMagnetPrefab = Art::GemMagnet;
    rangedShotScope = Art::RangedShotScope;
    const auto records = Content::SceneLayout::EffectRecords();
    const auto effects = Effects();
    // Stops at the shorter of the two lists. With 20 records, for instance, the last two effects
    // keep whatever settings they had.
    for (std::size_t k = 0; k < effects.size() && k < records.size(); ++k) {
        const auto& record = records[k];
        EffectPrefab& effect = *effects[k];
        effect.prefab = record.templateName;
        effect.offset = record.offset;
        effect.soundEffect = record.soundEffect;
        effect.cooldown = record.cooldown;
        effect.lifetime = record.lifetime;
        // The second template exists only on the dual kind, so the cast decides whether it is
        // copied.
        if (auto* dual = dynamic_cast<DualEffectPrefab*>(&effect))
            dual->secondPrefab = record.secondTemplate;
    }
}

// ---------------------------------------------------------------- registry

void ObjectManager::RegisterThing(Engine::Core::Component& component, Views::Interfaces::IThingView& view)
{
    // Each entry holds the component, which tells whether the thing is still alive, and the
    // interface pointer, which identifies it. Nothing checks for duplicates: a view registered
    // twice appears twice in the snapshots. Without a registry the call does nothing.
    if (ObjectManager* registry = Instance.Get())
        registry->_things.push_back({Ref<Engine::Core::Component>(component), &view});
}

void ObjectManager::Unregister(const Views::Interfaces::IThingView& view)
{
    ObjectManager* registry = Instance.Get();
    if (registry == nullptr)
        return;
    // Matches by address and, in the same pass, clears entries whose component is already gone.
    // The remaining entries keep their order.
    std::erase_if(registry->_things, [&view](const Entry& entry) { return entry.view == &view || !entry.component; });
}

// Returns raw pointers checked for life at this moment only. The copy stays unchanged when things
// register or unregister during a loop over it, but it must not be kept across a wait.
std::vector<Views::Interfaces::IThingView*> ObjectManager::Things()
{
    std::vector<Views::Interfaces::IThingView*> live;
    if (const ObjectManager* registry = Instance.Get())
        for (const Entry& entry : registry->_things)
            if (entry.Alive())
                live.push_back(entry.view);
    return live;
}

// Filters the live entries by a dynamic cast, so one view can appear in several lists, such as a
// prize that is also destructible. The result follows registration order.
template <class View>
GameCore::Shared::ReadOnlyList<View*> ObjectManager::Snapshot()
{
    std::vector<View*> found;
    if (const ObjectManager* registry = Instance.Get())
        for (const Entry& entry : registry->_things)
            if (entry.Alive())
                if (auto* typed = dynamic_cast<View*>(entry.view))
                    found.push_back(typed);
    return GameCore::Shared::ReadOnlyList<View*>(found);
}

// The position in this list is the order of registration. CreateBarricade uses it as the track
// index, so tiles have to register in track order.
GameCore::Shared::ReadOnlyList<Views::TileView*> ObjectManager::Tiles() { return Snapshot<Views::TileView>(); }
GameCore::Shared::ReadOnlyList<Views::TankView*> ObjectManager::Pieces() { return Snapshot<Views::TankView>(); }
GameCore::Shared::ReadOnlyList<Views::Interfaces::DestructibleView*> ObjectManager::Destructibles()
{
    return Snapshot<Views::Interfaces::DestructibleView>();
}
GameCore::Shared::ReadOnlyList<Views::Traps::TrapView*> ObjectManager::Traps() { return Snapshot<Views::Traps::TrapView>(); }
GameCore::Shared::ReadOnlyList<Views::Prizes::PrizeView*> ObjectManager::Prizes() { return Snapshot<Views::Prizes::PrizeView>(); }

// Claimables are not taken from the registry but gathered from the tiles' own lists. One that
// CreateClaimable has made shows up here only once it is in its tile's list; one already being
// destroyed is left out.
std::vector<Views::ClaimableView*> ObjectManager::Claimables()
{
    std::vector<Views::ClaimableView*> items;
    for (const Views::TileView* tile : Tiles())
        for (const auto& item : tile->Claimables)
            if (Views::ClaimableView* view = item.Get(); view != nullptr && !view->IsDestroying())
                items.push_back(view);
    return items;
}

// Seats that are gone stay in the result as null, so that the position still equals the seat
// index. Callers have to check each pointer, as CreateOnTank does.
std::vector<PlayerViewManager*> ObjectManager::Players()
{
    std::vector<PlayerViewManager*> seats;
    if (const ObjectManager* registry = Instance.Get())
        for (const auto& seat : registry->_players)
            seats.push_back(seat.Get());
    return seats;
}

// Replaces the earlier seats; the order given here becomes the seat index.
void ObjectManager::SetPlayers(const std::vector<PlayerViewManager*>& players)
{
    _players.assign(players.begin(), players.end());
}

// ---------------------------------------------------------------- factories

GameObject& ObjectManager::Instantiate(const std::string& templateName, Vector3 position, GameObject* parent)
{
    if (templateName.empty())
        throw std::invalid_argument("ObjectManager | a template of the scene is not set");
    return Engine::Core::Templates::Instantiate(templateName, position, parent);
}

Views::Prizes::PrizeView& ObjectManager::CreatePrizeBox(int id, Views::TileView& tile)
{
    GameObject& object = Make(prizeBoxPrefab, tile.GetItemPosition(), itemsParent.Get());
    // Asks for the base type, so a template that already carries either kind of box view is used
    // as it is.
    Views::Prizes::PrizeView* view = object.GetComponent<Views::Prizes::PrizeView>();
    if (view == nullptr) {
        // An art-only box: the carrier's art (its hovering drone) takes the carried box's view.
        if (object.FindChild("Drone") != nullptr)
            view = &object.AddComponent<Views::Prizes::NewPrizeBoxView>();
        else
            view = &object.AddComponent<Views::Prizes::PrizeBoxView>();
    }
    // The height offset belongs to the view, which is known only after the template is made, hence
    // the second placement. An item position at height 1 and an offset of 0.5 put the box at 1.5.
    object.transform().SetPosition(tile.GetItemPosition() + Vector3::Up() * view->tileOffsetY);
    view->Initialize(id, tile.Index());
    view->Health = 1;
    Logger::Log("ObjectManager | CreatePrizeBox | Id: " + std::to_string(id) + ", TileIndex: " + std::to_string(tile.Index()));
    Register(*view);
    return *view;
}

Views::Prizes::CrystalView& ObjectManager::CreateCrystal(int id, Views::TileView& tile, float charge)
{
    GameObject& object = Make(crystalPrefab, tile.GetItemPosition(), itemsParent.Get());
    auto& view = ViewOn<Views::Prizes::CrystalView>(object);
    view.Initialize(id, tile.Index());
    // The charge goes in after Initialize, and both come before registration, so a snapshot does
    // not hand out a half-prepared crystal.
    view.SetCharge(charge);
    view.Health = 1;
    Logger::Log("ObjectManager | CreateCrystal | Id: " + std::to_string(id) + ", TileIndex: " + std::to_string(tile.Index()));
    Register(view);
    return view;
}

Views::Traps::LandMineView& ObjectManager::CreateLandMine(const GameCore::Shared::DTO::TrapData& data, Views::TileView& tile)
{
    GameObject& object = Make(landMinePrefab, tile.GetItemPosition(), itemsParent.Get());
    auto& view = ViewOn<Views::Traps::LandMineView>(object);
    object.transform().SetPosition(tile.GetItemPosition() + Vector3{0, view.tileOffsetY, 0});
    view.Initialize(data.Id, data.OwnerIndex, tile.Index());
    Register(view);
    return view;
}

Views::TankView& ObjectManager::CreateTank(const GameCore::Shared::DTO::PieceData& pieceData, PlayerViewManager& playerViewManager)
{
    // The type is used as an index into the tank templates, so it is checked while still signed; a
    // negative value would turn into a huge index after the cast. An unknown type throws before
    // anything is made.
    const int type = static_cast<int>(pieceData.Type);
    if (type < 0 || type >= static_cast<int>(tankPrefabs.size()))
        throw std::invalid_argument("Unknown tank type!");
    // Made at the first tile whatever tile it spawns on; its spawn moves it.
    const auto tiles = Tiles();
    // Without any registered tile the tank starts at the world origin instead of failing.
    const Vector3 start = tiles.Empty() ? Vector3::Zero() : tiles[0]->GetTankPosition();
    GameObject& object = Make(tankPrefabs[static_cast<std::size_t>(type)], start, itemsParent.Get());
    auto& view = ViewOn<Views::TankView>(object);
    object.transform().SetPosition(start + Vector3::Up() * view.tileOffsetY);
    view.Initialize(pieceData, playerViewManager);
    Register(view);
    return view;
}

// The drone is not registered here, so the caller keeps track of it through the returned
// reference. It starts 20 units along x from its ground offset: an offset of (0, 3, 0) gives (20,
// 3, 0).
Views::DroneView& ObjectManager::CreateDrone(int id, PlayerViewManager& playerViewManager, GameCore::Shared::DroneViewType type)
{
    const int kind = static_cast<int>(type);
    if (kind != 0 && kind != 1)
        throw std::invalid_argument("Unknown drone type");
    GameObject& object = Make(dronePrefabs[static_cast<std::size_t>(kind)], Vector3::Zero(), itemsParent.Get());
    auto& view = ViewOn<Views::DroneView>(object);
    object.transform().SetPosition(view.groundOffset + Vector3{20, 0, 0});
    view.Initialize(id, playerViewManager);
    return view;
}

// The caller chooses the position; the tile only supplies the index. A position of (1, 2, 3) with
// a yOffset of 0.5 gives (1, 2, 3.5). The item is neither registered nor added to the tile's list
// here.
Views::ClaimableView& ObjectManager::CreateClaimable(const ClaimablePrefab& prefab, int id, Vector3 position, Views::TileView& tile,
                                                     Views::ClaimableItemType type)
{
    // The offset goes along the world z axis, as the scene data was authored for.
    GameObject& object = Make(prefab.prefab, position + Vector3{0, 0, 1} * prefab.yOffset, itemsParent.Get());
    auto& view = ViewOn<Views::ClaimableView>(object);
    view.SetIndex(tile.Index());
    view.SetId(id);
    view.Type = type;
    return view;
}

Views::ClaimableView& ObjectManager::CreateGem(int id, Vector3 position, Views::TileView& tile)
{
    return CreateClaimable(gemPrefab, id, position, tile, Views::ClaimableItemType::Gem);
}

Views::ClaimableView& ObjectManager::CreateHealth(int id, Vector3 position, Views::TileView& tile)
{
    return CreateClaimable(healthPrefab, id, position, tile, Views::ClaimableItemType::Health);
}

Views::ClaimableView& ObjectManager::CreateShield(int id, Vector3 position, Views::TileView& tile)
{
    return CreateClaimable(shieldPrefab, id, position, tile, Views::ClaimableItemType::Shield);
}

Views::Cards::ExplosiveTank& ObjectManager::CreateExplosiveTank(int startIndex, int endIndex)
{
    // Bypasses Make, so no position or identity rotation is set here; the view receives the start
    // and end index instead. The tank is not registered either.
    GameObject& object = Engine::Core::Templates::Instantiate(explosiveTankPrefab, itemsParent.Get());
    auto& view = ViewOn<Views::Cards::ExplosiveTank>(object);
    view.Initialize(startIndex, endIndex);
    return view;
}

Views::Cards::BarricadeView& ObjectManager::CreateBarricade(const GameCore::Shared::DTO::BarricadeData& data)
{
    const auto tiles = Tiles();
    const int count = tiles.Count();
    // Fails (out of range) for an index off the track, before anything is made.
    Views::TileView& tile = *tiles[data.Index];
    // The track is a ring, so the tile before index 0 is the last one. With 40 tiles, index 0
    // looks at tile 39 and index 5 at tile 4.
    Views::TileView& previous = *tiles[data.Index == 0 ? count - 1 : data.Index - 1];
    GameObject& object = Make(barricadePrefab, tile.GetItemPosition(), itemsParent.Get());
    auto& view = ViewOn<Views::Cards::BarricadeView>(object);
    view.Initialize(data.Index, data.Id);
    // Turns the barricade's forward axis towards the previous tile. This has to follow Make, which
    // resets the rotation to identity.
    object.transform().LookAt(previous.GetItemPosition());
    Register(view);
    return view;
}

// Returns null for an index outside the seats, a seat that is gone or a seat without a tank. The
// object becomes a child of the tank and so moves with it. It is destroyed after 4 seconds, so
// callers must not hold the raw pointer longer than that.
GameObject* ObjectManager::CreateOnTank(const std::string& prefab, int playerIndex, Vector3 offset)
{
    const auto seats = Players();
    if (playerIndex < 0 || playerIndex >= static_cast<int>(seats.size()) || seats[static_cast<std::size_t>(playerIndex)] == nullptr)
        return nullptr;
    Views::TankView* tank = seats[static_cast<std::size_t>(playerIndex)]->Piece.Get();
    if (tank == nullptr)
        return nullptr;
    GameObject& object = Make(prefab, tank->transform().GetPosition() + offset, &tank->gameObject());
    DestroyAfter(*this, object, 4);
    return &object;
}

GameObject* ObjectManager::CreateGemMagnet(int playerIndex) { return CreateOnTank(gemMagnetPrefab, playerIndex, Vector3::Zero()); }

GameObject* ObjectManager::CreateRangedShotScope(int playerIndex)
{
    return CreateOnTank(rangedShotScope, playerIndex, Vector3{0, 0.9f, 0});
}

// An unset template gives null here instead of the exception the other factories throw. The plane
// gets no parent and no timed removal, so its end is up to the caller.
GameObject* ObjectManager::CreateCarrierAirplane()
{
    if (carrierAirplane.empty())
        return nullptr;
    return &Engine::Core::Templates::Instantiate(carrierAirplane);
}

// ---------------------------------------------------------------- removal

namespace {

// The member pointer selects which list of the tile is cleaned, Prizes or Traps. Only the first
// tile with the view's index is touched.
template <class View, class List>
void RemoveFromTile(List Views::TileView::*list, View& view)
{
    for (Views::TileView* tile : ObjectManager::Tiles())
        if (tile->Index() == view.Index()) {
            // The entry goes while the view still exists, so the address comparison holds;
            // references that are already dead are dropped along the way.
            std::erase_if(tile->*list, [&view](const auto& entry) { return entry.Get() == &view || !entry; });
            GameObject::Destroy(view.gameObject());
            return;
        }
}

} // namespace

// A view whose index no tile has leaves the registry all the same but stays alive: callers rely
// on finding it gone from the snapshots either way.
void ObjectManager::DestroyPrize(Views::Prizes::PrizeView& view)
{
    Unregister(view);
    RemoveFromTile(&Views::TileView::Prizes, view);
}

void ObjectManager::DestroyLandMine(Views::Traps::LandMineView& view)
{
    Unregister(view);
    RemoveFromTile(&Views::TileView::Traps, view);
}

// Does not touch the tile lists, unlike the prize and land mine versions. The cast is needed
// because the interface itself is not a component; a view that is none is only unregistered.
void ObjectManager::DestroyObject(Views::Interfaces::IThingView& view)
{
    Unregister(view);
    if (auto* component = dynamic_cast<Engine::Core::Component*>(&view))
        GameObject::Destroy(component->gameObject());
}

// ---------------------------------------------------------------- effects

GameObject* ObjectManager::CreateEffect(EffectPrefab& effect, Vector3 position)
{
    ObjectManager* registry = Instance.Get();
    if (registry == nullptr)
        return nullptr;
    const auto now = static_cast<float>(Engine::Core::Time::time);
    // The comparison is strict: with a cooldown of 0.5 and a last play at 10.0, a call at 10.3 is
    // refused and one at 10.5 plays. A refused call leaves the last play unchanged, so frequent
    // calls cannot hold an effect back forever. A cooldown of 0 or less turns the limit off.
    if (effect.cooldown > 0 && now - effect.LastPlay() < effect.cooldown)
        return nullptr;
    // Stamped before the template check, so an effect without a template still starts its
    // cooldown; it then returns null without a sound.
    effect.SetLastPlay(now);
    if (effect.prefab.empty())
        return nullptr;
    GameObject* parent = registry->itemsParent.Get();
    GameObject& first = Instantiate(effect.prefab, position + effect.offset, parent);
    // With a lifetime of 0 or less the first object stays until the caller destroys it through the
    // returned pointer.
    if (effect.lifetime > 0)
        DestroyAfter(*registry, first, effect.lifetime);
    if (!IsNullOrWhiteSpace(effect.soundEffect))
        SoundManager::PlaySound(effect.soundEffect, 1);
    // The second object shares the position, offset and lifetime of the first. Only the first is
    // returned, so the caller gets no handle on this one.
    if (auto* dual = dynamic_cast<DualEffectPrefab*>(&effect); dual != nullptr && !dual->secondPrefab.empty()) {
        GameObject& second = Instantiate(dual->secondPrefab, position + effect.offset, parent);
        if (effect.lifetime > 0)
            DestroyAfter(*registry, second, effect.lifetime);
        else
            GameObject::Destroy(second);
    }
    return &first;
}

} // namespace Managers
