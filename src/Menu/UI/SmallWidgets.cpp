#include "Menu/UI/SmallWidgets.h"

#include "Engine/Core/Time.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"

namespace UI {

// ---- ConnectingDots ----

void ConnectingDots::Start()
{
    // Once a second, beginning now, until the object is hidden or gone: StartRoutine's steps end
    // with the component and with its object's deactivation.
    auto tick = [this] {
        const std::string text = baseText + std::string(static_cast<std::size_t>(dots), '.');
        if (connectingText != nullptr)
            connectingText->text = text;
        if (connectingTextRtl != nullptr)
            connectingTextRtl->text = text;
        dots = (dots + 1) % 4;
    };
    tick();
    auto elapsed = std::make_shared<float>(0.0f);
    StartRoutine([this, tick, elapsed] {
        if (!gameObject().ActiveInHierarchy())
            return true;
        *elapsed += Engine::Core::Time::unscaledDeltaTime;
        while (*elapsed >= 1) {
            *elapsed -= 1;
            tick();
        }
        return false;
    });
}

// ---- CountSelect ----

void CountSelect::RefreshText()
{
    if (valueText != nullptr)
        valueText->text = std::to_string(value);
}

void CountSelect::ModifyValue(int modifyBy) { SetValue(value + modifyBy); }

void CountSelect::SetValue(int newValue)
{
    if ((min && newValue < minValue) || (max && newValue > maxValue))
        return;
    const int old = value;
    value = newValue;
    if (OnValueChange.HasSubscribers())
        OnValueChange.Invoke(old, newValue);
    RefreshText();
}

// ---- AddedItemsUI ----

void AddedItemsUI::OnEnable() { _startTime = Engine::Core::Time::time; }

void AddedItemsUI::Update()
{
    if (Engine::Core::Time::time - _startTime >= destroyAfter)
        Engine::Core::GameObject::Destroy(gameObject());
}

void AddedItemsUI::AddToAmount(int addedAmount, float destroyDelay)
{
    amount += addedAmount;
    if (text != nullptr)
        text->text = std::to_string(amount);
    destroyAfter += destroyDelay;
}

// ---- ProfilePanelColorSpread ----

void ProfilePanelColorSpread::Awake()
{
    Instance.Claim(*this);
    _targetColor = imageRenderer != nullptr ? imageRenderer->tintColor : Engine::Core::Color::White();
}

void ProfilePanelColorSpread::OnDestroy() { Instance.Release(*this); }

void ProfilePanelColorSpread::SwitchColor(Engine::Core::Color color, float position)
{
    _material.MainColor = _targetColor;
    _material.SpreadColor = color;
    _material.Radius = 0;
    _material.Center[0] = position;
    _material.Center[1] = _material.Center[2] = _material.Center[3] = 1;
    _targetColor = color;
    _radius = 0;
    spreading = true;
}

void ProfilePanelColorSpread::Update()
{
    if (!spreading)
        return;
    _radius += Engine::Core::Time::deltaTime * speed;
    _material.Radius = _radius;
    if (_radius > FullRadius)
        spreading = false;
}

} // namespace UI
