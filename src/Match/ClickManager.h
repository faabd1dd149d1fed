#pragma once
// Tap detection on the board's tiles and dice.
//
// While detection is on, a screen-wide detector (a UI element under every other panel) takes a
// tap that nothing above it took and casts a ray from the game camera through the tapped point on
// the layers "Tiles", "Dice1" and "Dice2"; the IClickable on the hit collider's object or its
// ancestors gets OnClick. The match controller switches detection off when a die is played.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Match/Targets/ClickHandling.h"

#include <memory>
#include <vector>

namespace Engine::Scene3D {
class Camera;
}
namespace Engine::UI {
class Element;
}
namespace Match {
class ScreenCanvas;
}

class ClickManager final : public Engine::Core::Component, public Match::Targets::IClickManager {
public:
    ClickManager();
    ~ClickManager() override;

    static inline Engine::Core::LiveInstance<ClickManager, Engine::Core::InstancePolicy::NewestWins> Instance;

    // Set in the scene.
    Engine::Core::Ref<Engine::Scene3D::Camera> gameCamera;
    Engine::Core::Ref<Match::ScreenCanvas> canvas;
    Engine::UI::Element* clickDetector = nullptr;

    void EnableClickDetection() override;
    void DisableClickDetection() override;
    [[nodiscard]] bool DetectionEnabled() const;

    // The tap at `screen` (pixels, y from the bottom).
    void OnTilesClick(Engine::Core::Vector2 screen);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    unsigned _tilesLayerMask = 0;
    std::vector<Engine::Core::Subscription> subscriptions;
    std::unique_ptr<Match::Targets::ClickManager::Registration> registration;
};
