#pragma once
// A plus/minus integer field bound to three existing elements of a document: "MinusButton",
// "PlusButton" and "Label" inside the element named "ValueField" (at or below the root it is given).
// A plain object, not an element type: the document keeps the elements, the field keeps the value
// and the two button handlers, which it removes when it is destroyed.
//
// Every change attempt (SetValue, Plus, Minus, a button press, a range that re-applies itself)
// raises OnValueChange(old, new), also when both are equal, and then shows the new value. A change
// handler may set the value back; that raises one more change, from the refused value to the
// restored one.
//
// Configuration errors are programming errors and throw: std::invalid_argument for a bad range or
// step, std::logic_error for looping without both bounds and for a missing element.

#include "Engine/Core/Event.h"

#include <optional>

namespace Engine::UI {
class Element;
class Label;
} // namespace Engine::UI

namespace UI_Toolkit::CustomElements {

class ValueField {
public:
    explicit ValueField(Engine::UI::Element& root);
    ~ValueField();
    ValueField(const ValueField&) = delete;
    ValueField& operator=(const ValueField&) = delete;

    void SetValue(int value);
    void Plus();
    void Minus();
    [[nodiscard]] int GetValue() const { return _value; }

    // A bound not given clears that side.
    void SetRange(std::optional<int> min, std::optional<int> max);
    void SetStep(int step);
    void SetLoop(bool loop);
    [[nodiscard]] bool CanLoop() const { return _loop && _rangeMin && _rangeMax; }
    [[nodiscard]] std::optional<int> RangeMin() const { return _rangeMin; }
    [[nodiscard]] std::optional<int> RangeMax() const { return _rangeMax; }
    [[nodiscard]] int Step() const { return _step; }

    // (old value, new value)
    Engine::Core::Event<int, int> OnValueChange;

private:
    void Change(int value);

    Engine::UI::Element* _plusButton = nullptr;
    Engine::UI::Element* _minusButton = nullptr;
    Engine::UI::Label* _label = nullptr;
    int _value = 0;
    int _step = 1;
    std::optional<int> _rangeMin;
    std::optional<int> _rangeMax;
    bool _loop = false;
    Engine::Core::SubscriptionSet buttons;
};

} // namespace UI_Toolkit::CustomElements
