#pragma once
// Tweens of UI elements: where they stand, how large they are drawn, how opaque, how wide.
//
// Each is keyed to its element (Target) and ends silently when the element is destroyed, so a
// view stops every running animation of a card with KillTweens(card) before starting the next.
// They run on the main tween manager like every other tween (scaled frame time, Tween.h's
// settings and completion); the element shows the written values at the document's next Update.
//
// Positions are those of Element.h: Move* tween the world position (the centre as drawn, panel
// units), MoveLocal* and the slides the local offset from the laid-out place. Width and Height
// write the inline width or height in pixels (Resize both), starting from the inline pixel size
// or, when the style leaves it to the layout, from the last laid-out size.

#include "Engine/Tween/Tween.h"
#include "Engine/UI/Element.h"

namespace Engine::UI {

[[nodiscard]] Engine::Tween::TweenTarget Target(const Element& element);
// Ends every tween of the element (completing them when asked); gives how many it ended.
int KillTweens(const Element& element, bool complete = false);
[[nodiscard]] bool IsTweening(const Element& element);

Engine::Tween::Tween Move(Element& element, Vector2 worldTo, float duration);
Engine::Tween::Tween MoveX(Element& element, float worldX, float duration);
Engine::Tween::Tween MoveY(Element& element, float worldY, float duration);
Engine::Tween::Tween MoveLocal(Element& element, Vector2 to, float duration);
Engine::Tween::Tween MoveLocalX(Element& element, float to, float duration);
Engine::Tween::Tween MoveLocalY(Element& element, float to, float duration);
// Puts the element at `offset` from its laid-out place at once and slides it home (local 0, 0):
// the way a card enters the hand.
Engine::Tween::Tween SlideIn(Element& element, Vector2 offset, float duration);
// Slides the element from where it stands to `offset` from its laid-out place.
Engine::Tween::Tween SlideOut(Element& element, Vector2 offset, float duration);

Engine::Tween::Tween Scale(Element& element, Vector2 to, float duration);
Engine::Tween::Tween Scale(Element& element, float uniform, float duration);
Engine::Tween::Tween ScaleX(Element& element, float to, float duration);
Engine::Tween::Tween ScaleY(Element& element, float to, float duration);

Engine::Tween::Tween Fade(Element& element, float opacity, float duration);

Engine::Tween::Tween Resize(Element& element, Vector2 to, float duration);
Engine::Tween::Tween Width(Element& element, float to, float duration);
Engine::Tween::Tween Height(Element& element, float to, float duration);

} // namespace Engine::UI
