#pragma once
// The screen label over the crystal that shows how many gems it is worth: it follows the
// crystal's screen point and hides itself once the crystal is gone. The match controller holds
// one.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

#include <string>

namespace Engine::Scene3D {
class Camera;
} // namespace Engine::Scene3D
namespace Engine::UI {
class Label;
class UiDocument;
} // namespace Engine::UI

namespace Views::Prizes {

class CrystalRewardView final : public Engine::Core::Component {
public:
    // The label's box in panel units, and how far above the crystal's point its top sits.
    static constexpr float LabelWidth = 90;
    static constexpr float LabelRise = 70;

    Engine::Core::Ref<Engine::Core::GameObject> targetView;
    // The label drawn on the screen overlay, when the scene has one; kept in step with the view.
    Engine::UI::Label* crystalCountText = nullptr;
    // The overlay the label lies in: the label is kept centred just above the crystal's screen
    // point. Without one the label stays where its document puts it.
    Engine::UI::UiDocument* overlay = nullptr;
    // The board camera; the scene's camera when unset.
    Engine::Core::Ref<Engine::Scene3D::Camera> gameCamera;

    // Follows `target` (the crystal) and shows `count`.
    void SetReward(Engine::Core::Ref<Engine::Core::GameObject> target, int count);
    void Hide();
    [[nodiscard]] bool IsShown() const { return shown; }
    // The count as shown, in decimal digits.
    [[nodiscard]] const std::string& Text() const { return text; }
    // The target's screen point in pixels (y from the bottom) as last placed.
    [[nodiscard]] Engine::Core::Vector2 ScreenPoint() const { return screenPoint; }

protected:
    void LateUpdate() override;

private:
    void Show(bool value);

    std::string text;
    bool shown = false;
    Engine::Core::Vector2 screenPoint;
};

} // namespace Views::Prizes
