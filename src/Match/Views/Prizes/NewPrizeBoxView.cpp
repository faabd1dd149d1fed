#include "Match/Views/Prizes/NewPrizeBoxView.h"

#include "Engine/Core/Time.h"
#include "Match/Views/ViewParts.h"

#include <cmath>

namespace Views::Prizes {

using Engine::Core::GameObject;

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
    if (GameObject* carrier = drone.Get())
        _originalPosition = carrier->transform().localPosition;
    // The descent from 50 units up (after 0 or 1 s, over 2 s, the shadow growing with it) plays
    // here; the carrier already hovers at its rest height.
    _spawining = false;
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
    rotors.clear();
    GameObject* carrier = drone.Get();
    if (carrier != nullptr)
        if (GameObject* box = carrier->FindChild("Box"))
            GameObject::Destroy(*box);
    // The carrier's parts fly apart burning (rigid bodies, 15 s) here; they go with the view.
    Explode(carrier != nullptr ? carrier->transform().GetPosition() : transform().GetPosition());
    PrizeView::OnDestruct();
}

} // namespace Views::Prizes
