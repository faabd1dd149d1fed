#pragma once
// A tap target of the board: the tap handling finds the component on the tapped collider's
// object (a tile, a die) and calls OnClick.

class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void OnClick() = 0;

protected:
    IClickable() = default;
    IClickable(const IClickable&) = default;
    IClickable& operator=(const IClickable&) = default;
};
