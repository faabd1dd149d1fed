#pragma once
// An item lying on a tile (a gem or a health item): it spins, bounces in when dropped and goes to
// the tank that claims it. A pile of gems dropped at once shows as one merged gem that carries
// the others (inactive) until it is claimed.
//
// Claims end at once today: the item leaves its tile's list and is destroyed with its effect;
// the flight, the bounce and the burst of a merged pile are the tweens that go inside
// FollowTarget, AnimateItemBounce and BreakAndClaim.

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

protected:
    void Update() override;

private:
    int index = 0;
    int id = 0;
};

} // namespace Views
