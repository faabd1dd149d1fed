/*
 * Turns a press and release on the detector element into a ray cast and, on a hit, an OnClick
 * call. Awake publishes the instance and wires both pointer events; Start builds the layer mask
 * the ray uses. The detector's display style is itself the on/off state: the switches write it and
 * DetectionEnabled reads it back, so no separate flag can disagree with it.
 */
#include "Match/ClickManager.h"

#include "Engine/Core/Layers.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/UI/Element.h"
#include "Match/IClickable.h"
#include "Match/ScreenCanvas.h"

namespace {
constexpr float RayLength = 100;
}

ClickManager::ClickManager() = default;
ClickManager::~ClickManager() = default;

void ClickManager::Awake()
{
    Instance.Claim(*this);
    registration = std::make_unique<Match::Targets::ClickManager::Registration>(*this);
    if (clickDetector == nullptr)
        return;
    // A tap is a press and a release on the detector; the release's point is the one cast.
    Engine::Core::Ref<ClickManager> self = this;
    // Both handlers share this flag through their own pointers to it, so it outlives Awake and the
    // component.
    auto pressed = std::make_shared<bool>(false);
    subscriptions.push_back(clickDetector->PointerDown.Subscribe([pressed](const Engine::UI::PointerData&) { *pressed = true; }));
    subscriptions.push_back(clickDetector->PointerUp.Subscribe([self, pressed](const Engine::UI::PointerData& data) {
        const bool wasPressed = *pressed;
        *pressed = false;
        // The flag is already cleared here, so one press serves at most one release. The component
        // is looked up at event time because it may be gone by then.
        ClickManager* live = self.Get();
        if (!wasPressed || live == nullptr)
            return;
        const Match::ScreenCanvas* canvas = live->canvas.Get();
        live->OnTilesClick(canvas != nullptr ? canvas->Document().PanelToScreen(data.position) : data.position);
    }));
    clickDetector->style.display = Engine::UI::Display::None;
}

void ClickManager::Start()
{
    using Engine::Core::Layers;
    _tilesLayerMask = Layers::Mask(Layers::Define("Tiles")) | Layers::Mask(Layers::Define("Dice1")) |
                      Layers::Mask(Layers::Define("Dice2"));
}

void ClickManager::OnDestroy()
{
    // Taps are cut off before the instance is withdrawn.
    subscriptions.clear();
    registration.reset();
    Instance.Release(*this);
}

void ClickManager::EnableClickDetection()
{
    if (clickDetector != nullptr)
        clickDetector->style.display = Engine::UI::Display::Flex;
}

void ClickManager::DisableClickDetection()
{
    if (clickDetector != nullptr)
        clickDetector->style.display = Engine::UI::Display::None;
}

bool ClickManager::DetectionEnabled() const
{
    return clickDetector != nullptr && clickDetector->style.display != Engine::UI::Display::None;
}

void ClickManager::OnTilesClick(Engine::Core::Vector2 screen)
{
    const Engine::Scene3D::Camera* camera = gameCamera.Get();
    if (camera == nullptr)
        return;
    // The ray reaches 100 units and meets just the layers in the mask, which is 0 until Start has
    // run.
    const auto hit = Engine::Physics::Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y, 0}), RayLength, _tilesLayerMask);
    if (!hit)
        return;
    auto* clickable = hit->GetComponentInParent<IClickable>();
    if (clickable == nullptr)
        return;
    Logger::Log("ClickManager | OnTilesClick | hit.name: " + hit->name());
    clickable->OnClick();
}
