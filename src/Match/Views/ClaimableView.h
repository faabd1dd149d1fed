#pragma once
// An item lying on a tile (a gem or a health item): it spins, bounces in when dropped and goes to
// the tank that claims it. A pile of gems dropped at once shows as one merged gem that carries
// the others (inactive) until it is claimed.
//
// Every motion is a tween of the item's own object or a task of the view: the drop bounce, the
// flight into the claiming tank (0.5 s, then a 0.3 s shrink) and the burst of a merged pile into a
// ring of gems over the tank, which then fly in one after the other. A claimed item leaves its
// tile's list at once (the tile shows what the rules hold) and is destroyed when its flight ends. A
// tank that is gone before a gem leaves for it ends that gem where it is (it shrinks away).

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Task.h"
#include "Match/Views/ClaimableItemType.h"
#include "Match/Views/Interfaces/IThingView.h"

#include <vector>

namespace Views {

class ClaimableView final : public Engine::Core::Component, public Interfaces::IThingView {
public:
    [[nodiscard]] int Index() const override { return index; }
    void SetIndex(int value) override { index = value; }
    [[nodiscard]] int Id() const override { return id; }
    void SetId(int value) override { id = value; }

    bool IsClaimed = false;
    std::vector<Engine::Core::Ref<ClaimableView>> ChildClaimables;
    ClaimableItemType Type = ClaimableItemType::Gem;
    float baseTrailSize = 0.1f;
    float itemBounceDuration = 0.3f;
    float bounceHeight = 2;
    int numberOfBounces = 2;
    Engine::Core::Vector3 rotationSpeed{0, 90, 0};

    // Only the first call has an effect.
    void OnClaimed(Engine::Core::Ref<Engine::Core::GameObject> target);
    void AnimateItemBounce();
    void UpdateTrailSize();
    void FollowTarget(Engine::Core::Ref<Engine::Core::GameObject> target);
    void BreakAndClaim(Engine::Core::Ref<Engine::Core::GameObject> target);

    // The scale of a merged gem carrying `count` gems: min(count / 10 + 1, 2).
    [[nodiscard]] static float MergedScale(int count);
    // Leaves its tile's list and destroys the item.
    void Remove();
    // Leaves its tile's list only.
    void LeaveTile();

    // The burst's ring: its radius for n gems, and the time between two gems' flights into the tank.
    [[nodiscard]] static float BurstRadius(int count);
    [[nodiscard]] static float BurstStep(int count);
    // At most this many merged gems fly on their own; the rest go with the pile.
    static constexpr int MaxBurstGems = 60;

protected:
    void Update() override;

private:
    Engine::Core::Task<void> BounceEnumerator();
    Engine::Core::Task<void> FollowEnumerator(Engine::Core::Ref<Engine::Core::GameObject> target);
    Engine::Core::Task<void> BreakEnumerator(Engine::Core::Ref<Engine::Core::GameObject> target,
                                             std::vector<Engine::Core::Ref<ClaimableView>> gems);
    // The last flight of gem `gem` of a burst, into the tank.
    static void FlyIntoTank(const Engine::Core::Ref<ClaimableView>& gem, const Engine::Core::Ref<Engine::Core::GameObject>& target);

    int index = 0;
    int id = 0;
};

} // namespace Views
