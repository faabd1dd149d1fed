/*
 * Drives an explosive tank tile by tile along the track to a target and blows it up there. Bind
 * collects the model's parts, and Initialize checks the two tile indices and hands over to MoveTo,
 * which places the tank and spawns the drive as a task. The drive advances index, logs its route
 * in visited and turns, and waits for a rotation at each bend. Its ways out after the start all
 * lead to Explode, which also destroys the object.
 */
#include "Match/Views/Cards/ExplosiveTank.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Match/Managers/CameraManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Views/TileView.h"
#include "Match/Views/ViewParts.h"

#include <string>

namespace Views::Cards {

using Engine::Core::GameObject;
using Engine::Core::Quaternion;
using Engine::Core::Ref;
using Engine::Core::Task;
using Engine::Core::Vector3;
using Managers::ObjectManager;

void ExplosiveTank::Bind()
{
    GameObject& self = gameObject();
    // Each part is looked up only while it is unset, so parts assigned beforehand are kept and a
    // repeated Bind adds no duplicates. Bind has to run before Initialize, which reads
    // tracksRenderers.
    if (tracksRenderers.empty())
        if (GameObject* tracks = self.FindChild("Tracks"))
            for (auto* renderer : tracks->GetComponentsInChildren<Engine::Scene3D::MeshRenderer>(true))
                tracksRenderers.emplace_back(renderer);
    if (wheels.empty())
        wheels = NumberedChildren(self, "Wheel ");
    if (!key)
        key = self.FindChild("Key");
    if (!trail)
        trail = self.FindChild("Trail");
}

Vector3 ExplosiveTank::StandPoint(const TileView& tile) const
{
    return tile.GetTankPosition() + Vector3{0, static_cast<float>(tileOffsetY), 0};
}

void ExplosiveTank::Initialize(int currentIndex, int targetIndex)
{
    // Cleared first, so that initializing again does not collect the materials twice.
    _tracksMaterials.clear();
    for (const auto& entry : tracksRenderers)
        if (auto* renderer = entry.Get())
            for (auto& material : OwnMaterials(*renderer))
                _tracksMaterials.push_back(material);
    const auto tiles = ObjectManager::Tiles();
    const auto onTrack = [&tiles](int i) { return i >= 0 && i < tiles.Count(); };
    if (!onTrack(currentIndex) || !onTrack(targetIndex)) {
        // Indices from the round action that are not on this track: nothing to drive along.
        Logger::LogWarning("ExplosiveTank | Initialize | Tiles off the track: " + std::to_string(currentIndex) + ", " +
                           std::to_string(targetIndex));
        GameObject::Destroy(gameObject());
        // Destroying the object does not leave this method; without the return the invalid indices
        // would be used below.
        return;
    }
    MoveTo(*tiles[currentIndex], *tiles[targetIndex]);
}

void ExplosiveTank::MoveTo(TileView& currentTile, TileView& targetTile)
{
    index = currentTile.Index();
    // The route starts with the tile the tank stands on, so visited holds one entry more than the
    // steps driven.
    visited = {index};
    turns.clear();
    const auto tiles = ObjectManager::Tiles();
    transform().SetPosition(StandPoint(currentTile));
    // The tank faces the next tile from the outset, which is why the drive needs no turn before
    // its first step. The modulo leads from the last tile to tile 0.
    if (!tiles.Empty())
        transform().LookAt(StandPoint(*tiles[(index + 1) % tiles.Count()]));
    Tasks().Spawn(MoveToEnumerator(&targetTile));
}

void ExplosiveTank::RotateTowards(TileView& targetTile) { Tasks().Spawn(RotateTowardsEnumerator(&targetTile)); }

Task<void> ExplosiveTank::RotateTowardsEnumerator(Ref<TileView> targetTile)
{
    // The turn (FastTank's TankRotationDuration) is a tween here.
    if (const TileView* tile = targetTile.Get())
        LookAlong(transform(), StandPoint(*tile) - transform().GetPosition());
    co_return;
}

Task<void> ExplosiveTank::MoveToEnumerator(Ref<TileView> targetTile)
{
    const TileView* target = targetTile.Get();
    // The target is held as a handle and may be gone when the task runs; the drive then ends
    // without an explosion.
    if (target == nullptr)
        co_return;
    const int targetIndex = target->Index();
    Logger::Log("ExplosiveTank | MoveToEnumerator | Target: " + std::to_string(targetIndex));
    // Zero stands for no step taken yet.
    GameCore::XY previous{0, 0};
    // At most one lap: a target that is not on the track ends the run where it started.
    for (int steps = 0;; ++steps) {
        const auto tiles = ObjectManager::Tiles();
        // Starting on the target explodes at once. The range check guards the tile lookups below,
        // since the track is fetched anew on each pass and may have changed.
        if (index == targetIndex || steps > tiles.Count() || index < 0 || index >= tiles.Count()) {
            Explode();
            co_return;
        }
        // The snapshot is not kept across the turn's wait: the next tile goes as a handle.
        const Ref<TileView> next = tiles[(index + 1) % tiles.Count()];
        const GameCore::XY step = next->Position - tiles[index]->Position;
        // A bend is a change in the step between tiles: after (1,0) and (1,0), a step of (0,1)
        // records the current index in turns and rotates the tank before it moves on.
        if (!(previous == GameCore::XY{0, 0}) && !(previous == step)) {
            Engine::Core::Log::Info(previous.ToString() + " - " + step.ToString());
            turns.push_back(index);
            auto turn = RotateTowardsEnumerator(next);
            co_await turn;
            // The tile may have been destroyed during the wait; the tank then explodes where it
            // stands.
            if (!next) {
                Explode();
                co_return;
            }
        }
        // The drive to the next tile (FastTank's MovementDuration, scrolling the tracks, turning
        // the wheels and the key) is a tween here.
        transform().SetPosition(StandPoint(*next));
        previous = step;
        index = next->Index();
        visited.push_back(index);
    }
}

void ExplosiveTank::Explode()
{
    Managers::CameraManager::CameraShake(0.6f, 0.2f, 6);
    // The registry supplies the explosion effect and also carries the trail's delay; without it
    // there is no effect and the trail goes at once.
    ObjectManager* registry = ObjectManager::Instance.Get();
    if (registry != nullptr)
        ObjectManager::CreateEffect(registry->explosiveTankExplosionEffect, transform().GetPosition());
    if (GameObject* left = trail.Get()) {
        // The trail outlives the tank by 2 s.
        left->SetParent(nullptr);
        if (registry != nullptr)
            Utilities::Extensions::After(registry, 2, [item = Ref<GameObject>(left)] {
                if (GameObject* t = item.Get())
                    GameObject::Destroy(*t);
            });
        else
            GameObject::Destroy(*left);
    }
    GameObject::Destroy(gameObject());
}

} // namespace Views::Cards
