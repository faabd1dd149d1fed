#pragma once
// What a tap can hit: the tap handling casts a ray from the touch and calls OnClick on the
// component it finds on the collider's body (a tile, a die).

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void OnClick() = 0;
};
