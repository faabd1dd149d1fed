/*
 * Keeps target values apart from the shown ones and closes the gap over time. UpdateHealth sets a
 * target width that Update eases the fill towards, and UpdateGems sets a target count that a chain
 * of delayed steps climbs to. Show and Hide only set flags for the closing animation, which Update
 * plays. Initialize ties the bar to a tank by plain pointer, and Update reads that tank's position
 * each frame, so the tank must not go away before the bar does.
 */
#include "Match/UI/HealthBar.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Engine/Scene/Animation.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/Views/TankView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace UI {

namespace {

constexpr float CountUpStep = 0.1f;
constexpr float ShortCountUpDelay = 0.7f;
constexpr float LongCountUpDelay = 2.2f;
constexpr double HideDelay = 0.1;

// An element without a width counts as 0, so a fill that has none grows from nothing.
float Width(const Engine::UI::Element* element)
{
    return element != nullptr && element->style.width ? element->style.width->value : 0;
}

} // namespace

std::string FormatMultiplier(float multiplier)
{
    // std::to_chars ignores the process locale; the shortest form gives "1.5", "2", "1.25".
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, multiplier);
    // std::to_chars writes no terminating zero, so the string is built from the range it filled.
    return std::string(buffer, result.ptr) + "x";
}

HealthBar::HealthBar() = default;
HealthBar::~HealthBar() = default;

void HealthBar::Awake()
{
    animation = gameObject().GetComponent<Engine::Scene::Animation>();
}

// With the default sizes, health 100 gives 10 segments: 36 × 10 plus 9 separators of 4, or 396.
float HealthBar::WidthFor(int health) const
{
    const float segments = healthMultiplier * static_cast<float>(health);
    return healthSize * segments + separatorSize * (std::max(segments, 0.0f) - 1);
}

void HealthBar::Initialize(Views::TankView& tankView)
{
    TankView = &tankView;
    MaxHealth = tankView.MaxHealth;
    Health = tankView.Health;
    const float segments = healthMultiplier * static_cast<float>(Health);
    // Set from the health at this moment and left alone by UpdateHealth, so the frame stands while
    // the fill changes. Health 100 gives 396 + 8 = 404.
    if (bar != nullptr)
        bar->style.width = Engine::UI::Px(WidthFor(Health) + 2 * borderSize);
    const bool even = std::fmod(segments, 2.0f) == 0;
    Engine::UI::SetDisplayed(separatorLinesEven, even);
    Engine::UI::SetDisplayed(separatorLinesOdd, !even);
    _targetSizeX = WidthFor(Health);
    animation = gameObject().GetComponent<Engine::Scene::Animation>();
}

void HealthBar::UpdateHealth(int health)
{
    Health = health;
    _targetSizeX = WidthFor(health);
}

float HealthBar::BarWidth() const
{
    return Width(bar);
}

float HealthBar::FillWidth() const
{
    return Width(fill);
}

void HealthBar::Update()
{
    if (fill != nullptr) {
        // The share of the gap closed in this frame, independent of the frame rate: after half a
        // second a tenth of the gap is left, after a full second a hundredth.
        const float t = std::clamp(1.0f - std::pow(0.01f, Engine::Core::Time::deltaTime), 0.0f, 1.0f);
        const float current = Width(fill);
        fill->style.width = Engine::UI::Px(current + (_targetSizeX - current) * t);
    }
    // The short wait lets a Show that follows a Hide within 0.1 s cancel it without any animation.
    if (_waitingToHide && _displayStatus && Engine::Core::Time::time - _hideTime > HideDelay) {
        if (animation != nullptr)
            animation->Play("HealthBar Out");
        _displayStatus = false;
        _waitingToHide = false;
    }
    if (TankView != nullptr && root != nullptr && worldToPanel)
        if (auto point = worldToPanel(TankView->transform().GetPosition())) {
            root->style.position = Engine::UI::Position::Absolute;
            root->style.left = Engine::UI::Px(point->x - Width(root) / 2);
            root->style.top = Engine::UI::Px(point->y);
        }
}

void HealthBar::Show()
{
    // The bar starts out as shown, so a first Show without an earlier Hide plays nothing.
    if (!_displayStatus && animation != nullptr)
        animation->Play("HealthBar In");
    _displayStatus = true;
    _waitingToHide = false;
}

void HealthBar::Hide()
{
    _hideTime = Engine::Core::Time::time;
    _waitingToHide = true;
}

void HealthBar::UpdateGems(int gems)
{
    const int previous = _targetGems;
    _targetGems = gems;
    // A running count reads the new target at its next step; starting another would add gems twice
    // as fast.
    if (_gemsUpdating)
        return;
    const int merge = GameCore::Shared::GameSettings::Instance().GemsMinimumToMerge;
    CountUp(gems - previous < merge ? ShortCountUpDelay : LongCountUpDelay);
}

// Adds one gem per step and schedules the next. From 2 to 5 with the short delay, the steps fall
// at 0.7, 0.8 and 0.9 s.
void HealthBar::CountUp(float delay)
{
    // A lower target is not counted down: the count stands until the gems pass it again.
    if (_currentGems >= _targetGems)
        return;
    _gemsUpdating = true;
    countUp = Utilities::Extensions::After(this, delay, [this] {
        ++_currentGems;
        if (gemsText != nullptr)
            gemsText->text = std::to_string(_currentGems);
        // Cleared before the next call, which sets it again if gems remain; clearing it afterwards
        // would let UpdateGems start a second chain.
        _gemsUpdating = false;
        CountUp(CountUpStep);
    });
}

void HealthBar::UpdateGemsMultiplier(float multiplier)
{
    if (gemsMultiplierText != nullptr)
        gemsMultiplierText->text = FormatMultiplier(multiplier);
    // A multiplier of 1 hides the panel; the small tolerance absorbs float rounding.
    Engine::UI::SetDisplayed(gemsMultiplierPanel, std::abs(multiplier - 1.0f) > 1e-4f);
}

} // namespace UI
