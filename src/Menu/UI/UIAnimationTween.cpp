/*
 * Turns one entry of the animations list into a running tween. OnEnable and outside callers both
 * go through Play, which chooses the tween by the entry's type and then gives it the entry's ease
 * and completion callbacks. An entry whose transform or rect is null makes no tween, so its
 * callbacks do not run either.
 */
#include "Menu/UI/UIAnimationTween.h"

#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/ValueTween.h"
#include "Engine/UI/Element.h"

#include <optional>

namespace UI {

void UIAnimationTween::OnEnable()
{
    // With the default of -1 nothing starts here; any other index outside the list is turned away
    // by Play.
    if (startingAnimation != -1)
        Play(startingAnimation);
}

void UIAnimationTween::Play(int index)
{
    if (index < 0 || index >= static_cast<int>(animations.size()))
        return;
    TweenAnimation& animation = animations[static_cast<std::size_t>(index)];
    std::optional<Engine::Tween::Tween> tween;
    switch (animation.type) {
    case TweenAnimationType::Move:
        if (animation.transform != nullptr)
            tween = Engine::Tween::Move(*animation.transform, animation.target, animation.duration);
        break;
    case TweenAnimationType::Scale:
        if (animation.transform != nullptr)
            tween = Engine::Tween::Scale(*animation.transform, animation.target, animation.duration);
        break;
    case TweenAnimationType::Rotate:
        if (animation.transform != nullptr)
            tween = Engine::Tween::Rotate(*animation.transform, animation.target, animation.duration);
        break;
    case TweenAnimationType::SizeDelta:
        // Only x and y of the target are used. The getter and setter hold the element as a raw
        // pointer, so the tween is also handed the element's life token.
        if (Engine::UI::Element* rect = animation.rect) {
            const Engine::Core::Vector2 to{animation.target.x, animation.target.y};
            tween = Engine::Tween::To<Engine::Core::Vector2>(
                Engine::Tween::TweenTarget::Tracked(rect, rect->LifeToken()),
                [rect] {
                    // An axis with no width or height set in the style starts from its laid-out
                    // size. With no style width, a laid-out width of 120 and a target of 200, a
                    // linear tween is at 160 halfway.
                    const auto& laid = rect->LayoutRect();
                    return Engine::Core::Vector2{rect->style.width ? rect->style.width->value : laid.width,
                                                 rect->style.height ? rect->style.height->value : laid.height};
                },
                [rect](Engine::Core::Vector2 size) {
                    rect->style.width = Engine::UI::Px(size.x);
                    rect->style.height = Engine::UI::Px(size.y);
                },
                to, animation.duration);
        }
        break;
    }
    if (!tween)
        return;
    tween->SetEase(animation.ease);
    // The list is copied: the scene may edit the animation while it plays.
    tween->OnComplete([callbacks = animation.onComplete] {
        for (const auto& callback : callbacks)
            if (callback)
                callback();
    });
}

} // namespace UI
