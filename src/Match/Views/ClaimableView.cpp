/*
 * Plays what an item on a tile does, from its bounce on being dropped to its claim by a tank.
 * OnClaimed ends the bounce, takes the item off its tile and then sends it to the tank, or, when
 * it carries child gems, bursts it into a ring whose gems stream into the tank one by one. These
 * motions run as tasks that wait on their tweens. Tank and gems are held as Ref and looked up
 * again after waits, because either may be gone by then.
 */
#include "Match/Views/ClaimableView.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WaitForSeconds.h"
#include "Engine/Scene/TrailRenderer.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TransformTweens.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Views/TileView.h"
#include "Match/Views/ViewMotion.h"
#include "Match/Views/ViewParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Views {

using Engine::Core::GameObject;
using Engine::Core::Ref;
using Engine::Core::Task;
using Engine::Core::Vector3;
using Engine::Tween::Ease;
using Managers::ObjectManager;

namespace {

constexpr float FlightDuration = 0.5f;
constexpr float FlightScale = 0.4f;
constexpr float VanishDuration = 0.3f;
constexpr float BurstRise = 0.4f;
constexpr float BurstHold = 0.4f;
constexpr float RingDuration = 0.3f;
// Counted from the start of the ring's tweens: of these 0.7 s the gems move for 0.3 and hang still
// for 0.4.
constexpr float RingHold = 0.7f;
constexpr float GemFlightDuration = 0.3f;
constexpr float FailedShrinkDuration = 0.2f;
const Vector3 TankMouth{0, 0.3f, 0};
const Vector3 OverTank{0, 1, 0};

} // namespace

// Five gems give 1.5; from ten on the scale stays at 2.
float ClaimableView::MergedScale(int count) { return std::min(static_cast<float>(count) / 10.0f + 1.0f, 2.0f); }

// Grows with the number of gems between two limits: up to 2 give 0.3, 21 give 0.3 + 0.6 * 9.5 / 19
// = 0.6, and 40 or more stay at 0.9.
float ClaimableView::BurstRadius(int count)
{
    return 0.3f + 0.6f * std::clamp((0.5f * static_cast<float>(count) - 1) / 19, 0.0f, 1.0f);
}

// Above 20 gems the step shrinks so that count * step stays at 2 s, for example 0.05 s for 40
// gems. Both branches meet at 20.
float ClaimableView::BurstStep(int count) { return count <= 20 ? 0.1f : 2.0f / static_cast<float>(count); }

void ClaimableView::Update()
{
    transform().Rotate(rotationSpeed * Engine::Core::Time::deltaTime, Engine::Core::Space::Self);
}

void ClaimableView::UpdateTrailSize()
{
    // The width is worked out from the scale at the time of the call, so call this again after
    // changing localScale.
    if (auto* trail = gameObject().GetComponentInChildren<Engine::Scene::TrailRenderer>())
        trail->widthMultiplier = transform().localScale.x * baseTrailSize;
}

void ClaimableView::AnimateItemBounce()
{
    if (IsClaimed)
        return;
    Tasks().Spawn(BounceEnumerator());
}

Task<void> ClaimableView::BounceEnumerator()
{
    // A merged, enlarged gem starts higher.
    transform().Translate({0, std::max(transform().localScale.x - 1, 0.0f) * 0.3f, 0}, Engine::Core::Space::Self);
    Vector3 direction{Engine::Core::CosmeticRandom::Range(-1.0f, 1.0f), 0, Engine::Core::CosmeticRandom::Range(-1.0f, 1.0f)};
    // A draw too close to the centre has no usable direction; it becomes zero and the item bounces
    // on the spot.
    direction = direction.Length() > 1e-5f ? direction.Normalized() : Vector3::Zero();
    const float distance = Engine::Core::CosmeticRandom::Range(0.05f, 0.1f);
    const Vector3 at = transform().GetPosition();
    // With the defaults this is 1.2 s, slightly longer than the bounces, whose legs shrink: 0.3 +
    // 0.3 + 0.225 + 0.225 = 1.05 s.
    const float slide = itemBounceDuration * static_cast<float>(numberOfBounces) * 2;
    static_cast<void>(Engine::Tween::MoveX(transform(), at.x + direction.x * distance, slide));
    static_cast<void>(Engine::Tween::MoveZ(transform(), at.z + direction.z * distance, slide));
    const float start = at.y;
    float height = bounceHeight;
    float duration = itemBounceDuration;
    // A claim kills the item's tweens: each wait then gives false and the bounce stops there.
    for (int bounce = 0; bounce < numberOfBounces && !IsClaimed; ++bounce) {
        auto rise = Engine::Tween::MoveY(transform(), start + height, duration);
        rise.SetEase(Ease::OutQuad);
        if (!co_await Played(rise) || IsClaimed)
            co_return;
        auto fall = Engine::Tween::MoveY(transform(), start, duration);
        fall.SetEase(Ease::InQuad);
        if (!co_await Played(fall))
            co_return;
        height *= 0.75f;
        duration *= 0.75f;
    }
}

void ClaimableView::OnClaimed(Ref<GameObject> target)
{
    if (IsClaimed)
        return;
    // Has to come before the claim starts its own tweens on this object, or it would stop those
    // too.
    StopTweens(gameObject());
    // Off its tile at once, as the rules have it: what flies is only the picture of the claim.
    LeaveTile();
    // A pile bursts whether or not it is active; a single item flies only while active, otherwise
    // it just leaves its tile and counts as claimed.
    if (!ChildClaimables.empty())
        BreakAndClaim(target);
    else if (gameObject().ActiveInHierarchy())
        FollowTarget(target);
    IsClaimed = true;
}

void ClaimableView::FollowTarget(Ref<GameObject> target) { Tasks().Spawn(FollowEnumerator(std::move(target))); }

// The target is taken by value so that the coroutine keeps its own handle across its waits; a
// reference could dangle once the caller returns.
Task<void> ClaimableView::FollowEnumerator(Ref<GameObject> target)
{
    static_cast<void>(Engine::Tween::Scale(transform(), FlightScale, FlightDuration));
    if (Present(target)) {
        auto flight = Engine::Tween::Move(transform(), target->transform().GetPosition(), FlightDuration);
        flight.SetEase(Ease::InOutQuad).OnUpdate([this, target] {
            // The tank may move on during the flight: the item is drawn after it.
            if (const GameObject* tank = target.Get()) {
                const Vector3 at = transform().GetPosition();
                // The share of the remaining way covered this frame, about 0.033 at 60 frames per
                // second. The clamp keeps a long frame from overshooting the tank.
                const float pull = std::clamp(Engine::Core::Time::deltaTime / FlightDuration, 0.0f, 1.0f);
                transform().SetPosition(at + (tank->transform().GetPosition() + TankMouth - at) * pull);
            }
        });
        co_await Played(flight);
    }
    ObjectManager* registry = ObjectManager::Instance.Get();
    // Without a tank the effect or sound is skipped, but the item still shrinks and is removed
    // below.
    if (GameObject* tank = target.Get(); tank != nullptr && !tank->IsDestroying() && registry != nullptr) {
        const Vector3 at = tank->transform().GetPosition();
        switch (Type) {
        case ClaimableItemType::Health:
            AttachedEffect(registry->healthClaimEffect, at, *tank);
            break;
        case ClaimableItemType::Gem:
            ObjectManager::CreateEffect(registry->gemClaimEffect, at);
            break;
        case ClaimableItemType::Shield:
            Managers::SoundManager::PlaySound("ShieldClaim", 1);
            break;
        }
    }
    auto vanish = Engine::Tween::Scale(transform(), 0.0f, VanishDuration);
    vanish.SetEase(Ease::InBack);
    co_await Played(vanish);
    Remove();
}

void ClaimableView::BreakAndClaim(Ref<GameObject> target)
{
    std::vector<Ref<ClaimableView>> gems;
    for (const auto& child : ChildClaimables)
        if (ClaimableView* gem = child.Get()) {
            StopTweens(gem->gameObject());
            // Marked here so that a later OnClaimed on the child returns at once.
            gem->IsClaimed = true;
            gem->LeaveTile();
            gems.emplace_back(gem);
        }
    ChildClaimables.clear();
    // Gems beyond MaxBurstGems are destroyed without flying, which bounds the size of the ring and
    // the stream.
    while (gems.size() > static_cast<std::size_t>(MaxBurstGems)) {
        if (ClaimableView* extra = gems.back().Get())
            extra->Remove();
        gems.pop_back();
    }
    // Added after the trimming, so the pile itself is not dropped, and at the end, because the
    // burst's task runs on this object and its own gem is removed on arrival.
    gems.emplace_back(this);
    Tasks().Spawn(BreakEnumerator(std::move(target), std::move(gems)));
}

Task<void> ClaimableView::BreakEnumerator(Ref<GameObject> target, std::vector<Ref<ClaimableView>> gems)
{
    if (Present(target)) {
        auto rise = Engine::Tween::Move(transform(), target->transform().GetPosition() + OverTank, BurstRise);
        if (!co_await Played(rise))
            co_return;
    }
    {
        Engine::Core::WaitForSeconds hold(BurstHold);
        co_await hold;
    }
    if (ObjectManager* registry = ObjectManager::Instance.Get())
        ObjectManager::CreateEffect(registry->gemShatterEffect, transform().GetPosition());
    // The pile shrinks to a single gem now that its children show themselves; the trail is sized
    // from the new scale, hence the order.
    transform().localScale = Vector3::One();
    UpdateTrailSize();

    const int count = static_cast<int>(gems.size());
    const float radius = BurstRadius(count);
    // A tank gone by now leaves the ring where the pile burst.
    const Vector3 centre = (Present(target) ? target->transform().GetPosition() : transform().GetPosition() - OverTank) + OverTank;
    const Vector3 from = transform().GetPosition();
    for (int i = 0; i < count; ++i)
        if (ClaimableView* gem = gems[static_cast<std::size_t>(i)].Get()) {
            // Spreads the gems evenly: 4 of them stand at 0, 90, 180 and 270 degrees, the first
            // towards +Z.
            const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / static_cast<float>(count);
            gem->transform().SetPosition(from);
            gem->gameObject().SetActive(true);
            static_cast<void>(Engine::Tween::Move(gem->transform(), centre + Vector3{radius * std::sin(angle), 0, radius * std::cos(angle)},
                                                  RingDuration));
        }
    {
        Engine::Core::WaitForSeconds hold(RingHold);
        co_await hold;
    }

    // One time line for the whole stream, so the gems leave exactly one step apart whatever the
    // frame rate; this pile's own gem goes last, after every other has left.
    const float step = BurstStep(count);
    Engine::Tween::Sequence stream;
    stream.SetTarget(gameObject());
    for (int i = 0; i < count; ++i)
        stream.InsertCallback(static_cast<float>(i) * step, [gem = gems[static_cast<std::size_t>(i)], target] { FlyIntoTank(gem, target); });
    co_await Played(stream);
}

void ClaimableView::FlyIntoTank(const Ref<ClaimableView>& gem, const Ref<GameObject>& target)
{
    ClaimableView* view = gem.Get();
    if (view == nullptr || view->IsDestroying())
        return;
    Engine::Core::Transform& t = view->transform();
    if (!Present(target)) {
        // Nowhere to go: it shrinks away where it is and goes.
        StopTweens(view->gameObject());
        auto shrink = Engine::Tween::Scale(t, 0.0f, FailedShrinkDuration);
        shrink.OnComplete([gem] {
            if (ClaimableView* gone = gem.Get())
                gone->Remove();
        });
        return;
    }
    // Aims at where the tank is at launch and does not correct its course, unlike
    // FollowEnumerator.
    auto flight = Engine::Tween::Move(t, target->transform().GetPosition() + TankMouth, GemFlightDuration);
    flight.OnComplete([gem, target] {
        ObjectManager* registry = ObjectManager::Instance.Get();
        // Only the effect needs the tank; the gem is removed on arrival either way.
        if (const GameObject* tank = target.Get(); tank != nullptr && registry != nullptr)
            ObjectManager::CreateEffect(registry->gemClaimEffect, tank->transform().GetPosition());
        if (ClaimableView* arrived = gem.Get())
            arrived->Remove();
    });
    static_cast<void>(Engine::Tween::Scale(t, FlightScale, GemFlightDuration));
}

void ClaimableView::LeaveTile()
{
    // Also clears out empty handles. A second call finds nothing to erase, so both OnClaimed and
    // Remove can make it.
    for (TileView* tile : ObjectManager::Tiles())
        if (tile->Index() == index)
            std::erase_if(tile->Claimables, [this](const Ref<ClaimableView>& item) { return item.Get() == this || !item; });
}

void ClaimableView::Remove()
{
    LeaveTile();
    GameObject::Destroy(gameObject());
}

} // namespace Views
