#pragma once
// Small menu widgets that act on their own or through the scene's bindings:
//
// - ConnectingDots: "Connecting", "Connecting.", "Connecting..", "Connecting..." once a second
//   from its start until its object is hidden or destroyed (showing it again does not restart it).
// - CountSelect: a stepper between optional bounds; a refused value changes nothing and raises
//   nothing.
// - AddedItemsUI: a floating amount that goes away `destroyAfter` seconds after it was shown;
//   adding to it lengthens its stay.
// - ProfilePanelColorSpread: a colour that spreads out from a point over the previous one; the
//   shader reads the four properties of `Material` ("_MainColor", "_SpreadColor", "_Radius",
//   "_Center"). The newest one made is Instance.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Math.h"

#include <string>

namespace Engine::UI {
class Label;
class Image;
} // namespace Engine::UI

namespace UI {

class ConnectingDots final : public Engine::Core::Component {
public:
    Engine::UI::Label* connectingText = nullptr;
    Engine::UI::Label* connectingTextRtl = nullptr;
    std::string baseText = "Connecting";

protected:
    void Start() override;

private:
    int dots = 0;
    bool stopped = false;
};

class CountSelect final : public Engine::Core::Component {
public:
    Engine::UI::Label* valueText = nullptr;
    int value = 0;
    bool min = false;
    bool max = false;
    int minValue = 0;
    int maxValue = 0;
    // The old and the new value.
    Engine::Core::Event<int, int> OnValueChange;

    void ModifyValue(int modifyBy);
    void SetValue(int newValue);
    // Shows `value` again (after the scene edited the fields).
    void RefreshText();

protected:
    void Start() override { RefreshText(); }
};

class AddedItemsUI final : public Engine::Core::Component {
public:
    float destroyAfter = 1;
    int amount = 0;
    Engine::UI::Label* text = nullptr;

    void AddToAmount(int addedAmount, float destroyDelay);

protected:
    void OnEnable() override;
    void Update() override;

private:
    double _startTime = 0;
};

class ProfilePanelColorSpread final : public Engine::Core::Component {
public:
    // The properties the spread's shader reads.
    struct Material {
        Engine::Core::Color MainColor;   // "_MainColor"
        Engine::Core::Color SpreadColor; // "_SpreadColor"
        float Radius = 0;                // "_Radius"
        float Center[4] = {0, 0, 0, 0};  // "_Center"
    };
    // The radius past which the new colour covers the whole panel.
    static constexpr float FullRadius = 8;

    static inline Engine::Core::LiveInstance<ProfilePanelColorSpread, Engine::Core::InstancePolicy::NewestWins> Instance;

    bool spreading = false;
    Engine::UI::Image* imageRenderer = nullptr;
    float speed = 1;

    void SwitchColor(Engine::Core::Color color, float position);
    [[nodiscard]] const Material& GetMaterial() const { return _material; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float _radius = 0;
    Material _material;
    Engine::Core::Color _targetColor;
};

} // namespace UI
