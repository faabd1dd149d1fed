#pragma once
// Tweens of a transform. Each is keyed to the transform's game object (see Tween.h) and ends
// silently when that object is destroyed. Positions and rotations are world ones unless the name
// says Local; Euler angles are in degrees and rotations take the shortest way.

#include "Engine/Core/GameObject.h"
#include "Engine/Tween/Shake.h"
#include "Engine/Tween/Tween.h"

namespace Engine::Tween {

Tween Move(Core::Transform& transform, Core::Vector3 to, float duration);
Tween MoveX(Core::Transform& transform, float to, float duration);
Tween MoveY(Core::Transform& transform, float to, float duration);
Tween MoveZ(Core::Transform& transform, float to, float duration);
Tween MoveLocal(Core::Transform& transform, Core::Vector3 to, float duration);
Tween MoveLocalX(Core::Transform& transform, float to, float duration);
Tween MoveLocalY(Core::Transform& transform, float to, float duration);
Tween MoveLocalZ(Core::Transform& transform, float to, float duration);

Tween Rotate(Core::Transform& transform, Core::Quaternion to, float duration);
Tween Rotate(Core::Transform& transform, Core::Vector3 eulerDegrees, float duration);
Tween RotateLocal(Core::Transform& transform, Core::Quaternion to, float duration);
Tween RotateLocal(Core::Transform& transform, Core::Vector3 eulerDegrees, float duration);
// Turns the forward axis towards a world point (the direction taken when the tween begins).
Tween LookAt(Core::Transform& transform, Core::Vector3 worldPoint, float duration, Core::Vector3 up = Core::Vector3::Up());

// Local scale.
Tween Scale(Core::Transform& transform, Core::Vector3 to, float duration);
Tween Scale(Core::Transform& transform, float uniform, float duration);
Tween ScaleX(Core::Transform& transform, float to, float duration);
Tween ScaleY(Core::Transform& transform, float to, float duration);
Tween ScaleZ(Core::Transform& transform, float to, float duration);

// Shakes around the local pose the shake begins at, and comes back to it. Linear ease unless set.
Tween ShakePosition(Core::Transform& transform, float duration, const ShakeSettings& settings);
Tween ShakeRotation(Core::Transform& transform, float duration, const ShakeSettings& settings);

} // namespace Engine::Tween
