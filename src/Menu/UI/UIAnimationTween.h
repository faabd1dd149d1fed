#pragma once
// A list of tweens set with the scene, played by index; the starting one plays each time the
// object becomes visible. Move tweens the world position, Scale the local scale, Rotate the
// rotation to Euler angles (the shortest way), SizeDelta the width and height of an element.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Tween/Ease.h"

#include <functional>
#include <vector>

namespace Engine::UI {
class Element;
}

namespace UI {

class UIAnimationTween final : public Engine::Core::Component {
public:
    enum class TweenAnimationType { Move = 0, Scale = 1, Rotate = 2, SizeDelta = 3 };

    struct TweenAnimation {
        Engine::Core::Transform* transform = nullptr;
        // What SizeDelta sizes.
        Engine::UI::Element* rect = nullptr;
        TweenAnimationType type = TweenAnimationType::Move;
        Engine::Core::Vector3 target;
        float duration = 0;
        Engine::Tween::Ease ease = Engine::Tween::Ease::Linear;
        std::vector<std::function<void()>> onComplete;
    };

    std::vector<TweenAnimation> animations;
    int startingAnimation = -1;

    void Play(int index);

protected:
    void OnEnable() override;
};

} // namespace UI
