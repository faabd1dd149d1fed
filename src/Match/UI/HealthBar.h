#pragma once
// A health and gem bar for one tank, drawn in a UI document over the board where the tank stands:
// a frame whose width follows the tank's maximum health, a fill that eases towards its health,
// separators between segments, a gem counter that counts up one gem at a time, and the lap
// multiplier. A self-contained widget: the match flow itself does not create or drive it.
//
// Widths: with s = healthMultiplier × health segments, the fill is healthSize × s +
// separatorSize × (max(s, 0) - 1) wide and the frame that plus two borders.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine::Scene {
class Animation;
}
namespace Engine::UI {
class Element;
class Label;
} // namespace Engine::UI
namespace Views {
class TankView;
}

namespace UI {

// The lap multiplier as a label shows it: "1.5x", "2x", always with a full stop, whatever the
// locale of the process.
[[nodiscard]] std::string FormatMultiplier(float multiplier);

class HealthBar final : public Engine::Core::Component {
public:
    HealthBar();
    ~HealthBar() override;

    Views::TankView* TankView = nullptr;
    int MaxHealth = 0;
    int Health = 0;

    // Set in the scene.
    Engine::UI::Element* root = nullptr;
    Engine::UI::Element* bar = nullptr;
    Engine::UI::Element* fill = nullptr;
    Engine::UI::Element* separatorLinesOdd = nullptr;
    Engine::UI::Element* separatorLinesEven = nullptr;
    float healthMultiplier = 0.1f;
    float healthSize = 36;
    float borderSize = 4;
    float separatorSize = 4;
    Engine::UI::Label* gemsText = nullptr;
    Engine::UI::Label* gemsMultiplierText = nullptr;
    Engine::UI::Element* gemsMultiplierPanel = nullptr;
    // Where a world point shows in the bar's document (panel units); unset: the bar stays put.
    std::function<std::optional<Engine::Core::Vector2>(Engine::Core::Vector3)> worldToPanel;

    void Initialize(Views::TankView& tankView);
    void UpdateHealth(int health);
    void UpdateGems(int gems);
    void UpdateGemsMultiplier(float multiplier);
    void Show();
    void Hide();

    [[nodiscard]] float TargetFillWidth() const { return _targetSizeX; }
    [[nodiscard]] float BarWidth() const;
    [[nodiscard]] float FillWidth() const;
    [[nodiscard]] int ShownGems() const { return _currentGems; }
    [[nodiscard]] bool Shown() const { return _displayStatus; }

protected:
    void Awake() override;
    void Update() override;

private:
    [[nodiscard]] float WidthFor(int health) const;
    void CountUp(float delay);

    Engine::Scene::Animation* animation = nullptr;
    float _targetSizeX = 0;
    int _targetGems = 0;
    int _currentGems = 0;
    bool _gemsUpdating = false;
    bool _displayStatus = true;
    bool _waitingToHide = false;
    double _hideTime = 0;
    Engine::Core::RoutineHandle countUp;
};

} // namespace UI
