#pragma once
// The base of every view that can be shot: tanks, prize boxes, the crystal, barricades.
//
// OnDamage and OnDestruct do nothing here; each kind shows its own hit and its own end. The view
// decides nothing about the rules: the round-action player sets Health from the round action
// before it calls OnDamage, and calls OnDestruct when the rules destroyed the object.

#include "Engine/Core/GameObject.h"
#include "Match/Views/Interfaces/IThingView.h"

namespace Views::Interfaces {

class DestructibleView : public Engine::Core::Component, public IThingView {
public:
    [[nodiscard]] int Index() const override { return index; }
    void SetIndex(int value) override { index = value; }
    [[nodiscard]] int Id() const override { return id; }
    void SetId(int value) override { id = value; }

    int Health = 0;

    virtual void OnDamage(int damage) { static_cast<void>(damage); }
    virtual void OnDestruct() {}

protected:
    int index = 0;
    int id = 0;
};

} // namespace Views::Interfaces
