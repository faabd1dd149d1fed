/*
 * Keeps an integer within optional bounds and shows it in a label between two buttons. SetValue,
 * Plus and Minus each work out a permitted value by clamping or wrapping and hand it to Change,
 * the one place that stores it, raises the event and refreshes the label. SetRange sends the
 * current value down the same path, while SetStep and SetLoop affect only later changes.
 */
#include "Match/UI_Toolkit/CustomElements/ValueField.h"

#include "Engine/UI/Label.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace UI_Toolkit::CustomElements {

namespace {

Engine::UI::Element& Find(Engine::UI::Element& field, const char* name)
{
    Engine::UI::Element* element = field.Q(name);
    if (element == nullptr)
        throw std::logic_error(std::string("Could not find '") + name + "' for this value field");
    return *element;
}

} // namespace

ValueField::ValueField(Engine::UI::Element& root)
{
    Engine::UI::Element* field = root.Q("ValueField");
    // The root may be the field itself or contain it; when the lookup finds nothing, the parts are
    // searched for directly under the root.
    Engine::UI::Element& scope = field != nullptr ? *field : root;
    _minusButton = &Find(scope, "MinusButton");
    _plusButton = &Find(scope, "PlusButton");
    _label = dynamic_cast<Engine::UI::Label*>(&Find(scope, "Label"));
    if (_label == nullptr)
        throw std::logic_error("Could not find 'Label' for this value field");
    // The handlers capture this, which is why the subscriptions live in the field's own set and
    // the class cannot be copied.
    buttons += _minusButton->Clicked.Subscribe([this] { Minus(); });
    buttons += _plusButton->Clicked.Subscribe([this] { Plus(); });
}

ValueField::~ValueField() = default;

void ValueField::Change(int value)
{
    const int old = _value;
    // Stored before the event, so a handler calling GetValue sees the new value, and one calling
    // SetValue starts a nested Change from it.
    _value = value;
    OnValueChange.Invoke(old, value);
    // A handler may have set another value meanwhile; the label shows the one that stands.
    _label->text = std::to_string(_value);
}

void ValueField::SetValue(int value)
{
    // Wrapping goes to the opposite bound without carrying the excess: in a looping range of 1 to
    // 5, 7 becomes 1 and -3 becomes 5.
    if (CanLoop()) {
        if (value < *_rangeMin)
            value = *_rangeMax;
        else if (value > *_rangeMax)
            value = *_rangeMin;
    } else {
        if (_rangeMin)
            value = std::max(value, *_rangeMin);
        if (_rangeMax)
            value = std::min(value, *_rangeMax);
    }
    Change(value);
}

void ValueField::Plus()
{
    // Saturating: a step past the int range stops at its end before the bounds apply.
    long long next = static_cast<long long>(_value) + _step;
    // With range 0 to 10, step 3 and value 9, next is 12: looping gives 0, otherwise it stops at
    // 10.
    if (CanLoop() && next > *_rangeMax)
        next = *_rangeMin;
    else if (_rangeMax)
        next = std::min<long long>(next, *_rangeMax);
    Change(static_cast<int>(std::min<long long>(next, std::numeric_limits<int>::max())));
}

void ValueField::Minus()
{
    long long next = static_cast<long long>(_value) - _step;
    if (CanLoop() && next < *_rangeMin)
        next = *_rangeMax;
    else if (_rangeMin)
        next = std::max<long long>(next, *_rangeMin);
    Change(static_cast<int>(std::max<long long>(next, std::numeric_limits<int>::min())));
}

void ValueField::SetRange(std::optional<int> min, std::optional<int> max)
{
    const std::optional<int> checkMin = min ? min : _rangeMin;
    const std::optional<int> checkMax = max ? max : _rangeMax;
    // Checked before either bound is stored, so a refused range leaves the field as it was.
    if (checkMin && checkMax && *checkMin > *checkMax)
        throw std::invalid_argument("Min cannot be greater than Max");
    _rangeMin = min;
    _rangeMax = max;
    // CanLoop already sees the new bounds here: a value of 7 under a new range of 0 to 5 becomes 0
    // when looping and 5 when not.
    SetValue(_value);
}

void ValueField::SetStep(int step)
{
    if (step <= 0)
        throw std::invalid_argument("Step must be greater than 0");
    _step = step;
}

void ValueField::SetLoop(bool loop)
{
    if (loop && (!_rangeMin || !_rangeMax))
        throw std::logic_error("RangeMin and RangeMax must be set before setting 'Loop' to true");
    _loop = loop;
}

} // namespace UI_Toolkit::CustomElements
