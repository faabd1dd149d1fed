/*
 * Draws a gem count over a target object. SetReward stores the target and the text, and LateUpdate
 * then turns the target's world position into a screen point, and that into panel units for the
 * label. The text, the shown flag and the screen point are kept even without a label or an
 * overlay.
 */
#include "Match/Views/Prizes/CrystalRewardView.h"

#include "Engine/Scene3D/Camera.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiDocument.h"
#include "Match/Managers/CameraManager.h"

namespace Views::Prizes {

void CrystalRewardView::SetReward(Engine::Core::Ref<Engine::Core::GameObject> target, int count)
{
    targetView = std::move(target);
    text = std::to_string(count);
    if (crystalCountText != nullptr)
        crystalCountText->text = text;
    Show(true);
    // Placed at once, so the label does not appear at an earlier target's spot until the next late
    // update.
    LateUpdate();
}

void CrystalRewardView::Hide() { Show(false); }

void CrystalRewardView::Show(bool value)
{
    shown = value;
    if (crystalCountText != nullptr)
        crystalCountText->style.display = value ? Engine::UI::Display::Flex : Engine::UI::Display::None;
}

void CrystalRewardView::LateUpdate()
{
    if (!shown)
        return;
    const Engine::Core::GameObject* target = targetView.Get();
    if (target == nullptr || target->IsDestroying()) {
        Hide();
        return;
    }
    const Engine::Scene3D::Camera* camera = gameCamera ? gameCamera.Get() : Managers::CameraManager::Camera.Get();
    if (camera == nullptr)
        return;
    const Engine::Core::Vector3 point = camera->WorldToScreenPoint(target->transform().GetPosition());
    screenPoint = {point.x, point.y};
    if (crystalCountText != nullptr && overlay != nullptr) {
        const auto panel = overlay->ScreenToPanel(screenPoint);
        // A panel point of (500, 300) gives left 500 - 45 = 455 and top 300 - 70 = 230.
        crystalCountText->style.left = Engine::UI::Px(panel.x - LabelWidth / 2);
        crystalCountText->style.top = Engine::UI::Px(panel.y - LabelRise);
    }
}

} // namespace Views::Prizes
