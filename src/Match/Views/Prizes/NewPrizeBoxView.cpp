/*
 * Runs a prize box that hangs from a drone: it descends after a random wait, hovers at its rest
 * height and falls to pieces when destroyed. Bind must have found the parts before Initialize
 * lifts the carrier and spawns Descend. The flag _spawining divides the work: while it is set the
 * descent tween owns the carrier's position, and afterwards Update does. OnDestruct ends both
 * phases, turns the drone parts into loose bodies and leaves the removal to the base class.
 */
#include "Match/Views/Prizes/NewPrizeBoxView.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/WaitForSeconds.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Tween/TransformTweens.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Views/ViewMotion.h"
#include "Match/Views/ViewParts.h"

#include <cmath>

namespace Views::Prizes {

using Engine::Core::GameObject;
using Engine::Core::Ref;
using Engine::Core::Vector3;
using Managers::ObjectManager;

void NewPrizeBoxView::Bind()
{
    GameObject& self = gameObject();
    if (!drone)
        drone = self.FindChild("Drone");
    if (!shadow)
        shadow = self.FindChild("Shadow");
    if (rotors.empty())
        rotors = NumberedChildren(self, "Rotor ");
    if (droneParts.empty())
        droneParts = NumberedChildren(self, "Drone Part ");
}

void NewPrizeBoxView::Initialize(int prizeId, int prizeIndex)
{
    PrizeView::Initialize(prizeId, prizeIndex);
    _initialized = true;
    GameObject* carrier = drone.Get();
    if (carrier == nullptr)
        return;
    // The rest position is read before the carrier is lifted, since both the descent's end and the
    // hover's centre come from it.
    _originalPosition = carrier->transform().localPosition;
    _spawining = true;
    carrier->transform().localPosition = {0, DescentHeight, 0};
    Vector3 shadowScale = Vector3::One();
    if (GameObject* s = shadow.Get()) {
        shadowScale = s->transform().localScale;
        s->transform().localScale = Vector3::Zero();
    }
    // Boxes dropped together do not all arrive at once.
    const auto wait = static_cast<float>(Engine::Core::CosmeticRandom::Range(0, 2));
    Tasks().Spawn(Descend(wait, shadowScale));
}

Engine::Core::Task<void> NewPrizeBoxView::Descend(float wait, Vector3 shadowScale)
{
    {
        Engine::Core::WaitForSeconds stagger(wait);
        co_await stagger;
    }
    if (GameObject* s = shadow.Get())
        static_cast<void>(Engine::Tween::Scale(s->transform(), shadowScale, DescentDuration));
    const Ref<GameObject> carrier = drone;
    if (!Present(carrier))
        co_return;
    auto descent = Engine::Tween::MoveLocal(carrier->transform(), _originalPosition, DescentDuration);
    // When the tween does not play to its end, the flag and the hover clock stay untouched here;
    // OnDestruct clears the flag itself.
    if (!co_await Played(descent))
        co_return;
    _spawining = false;
    // The hover's sine counts from the landing, so it starts at 0 and the carrier does not jump.
    _timeOnInitialize = static_cast<float>(Engine::Core::Time::time);
}

void NewPrizeBoxView::Update()
{
    if (!_initialized)
        return;
    const float dt = Engine::Core::Time::deltaTime;
    for (const auto& rotor : rotors)
        if (GameObject* r = rotor.Get())
            r->transform().Rotate({0, rotorsRotationSpeed * dt, 0});
    GameObject* carrier = drone.Get();
    if (carrier == nullptr || _spawining)
        return;
    const float since = static_cast<float>(Engine::Core::Time::time) - _timeOnInitialize;
    auto p = carrier->transform().localPosition;
    // With floatingDistance 0.1 and floatingSpeed 3 the carrier swings 0.05 to either side of its
    // rest height, one cycle in about 2.1 s.
    p.y = _originalPosition.y + std::sin(since * floatingSpeed) * floatingDistance / 2;
    carrier->transform().localPosition = p;
    if (GameObject* s = shadow.Get()) {
        auto q = s->transform().localPosition;
        q.x = p.x;
        q.z = p.z;
        s->transform().localPosition = q;
    }
}

void NewPrizeBoxView::OnDestruct()
{
    // Update goes through this list, so emptying it leaves no rotor to turn.
    rotors.clear();
    ObjectManager* registry = ObjectManager::Instance.Get();
    GameObject* carrier = drone.Get();
    if (carrier != nullptr) {
        StopTweens(*carrier);
        _spawining = false;
        if (GameObject* box = carrier->FindChild("Box"))
            GameObject::Destroy(*box);
    }
    for (const auto& entry : droneParts) {
        GameObject* part = entry.Get();
        if (part == nullptr)
            continue;
        // Off the carrier and on their own: they fall burning and go 15 s later.
        part->SetParent(gameObject().Parent());
        if (auto* collider = part->GetComponent<Engine::Physics::Collider>())
            collider->SetEnabled(true);
        Vector3 direction{Engine::Core::CosmeticRandom::Range(-1.0f, 1.0f), 0, Engine::Core::CosmeticRandom::Range(-1.0f, 1.0f)};
        // A direction of almost no length cannot be normalized; that part gets no sideways speed
        // and goes straight up at 6.
        direction = direction.Length() > 1e-5f ? direction.Normalized() : Vector3::Zero();
        auto* body = part->GetComponent<Engine::Physics::Rigidbody>();
        if (body == nullptr)
            body = &part->AddComponent<Engine::Physics::Rigidbody>();
        body->SetVelocity({3 * direction.x, 6, 3 * direction.z});
        if (registry != nullptr) {
            AttachedEffect(registry->partFireEffect, part->transform().GetPosition(), *part);
            // The timer is started on the registry because this view is removed at the end of the
            // method. The Ref lets it skip a part that has gone before then.
            Utilities::Extensions::After(registry, PartLifetime, [left = Ref<GameObject>(part)] {
                if (GameObject* p = left.Get())
                    GameObject::Destroy(*p);
            });
        } else {
            GameObject::Destroy(*part);
        }
    }
    droneParts.clear();
    // The blast belongs where the carrier hangs, which may be high above the tile during the
    // descent; without a carrier the view's own position serves.
    Explode(carrier != nullptr ? carrier->transform().GetPosition() : transform().GetPosition());
    PrizeView::OnDestruct();
}

} // namespace Views::Prizes
