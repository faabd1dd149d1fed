#pragma once
// Tweens of a source's volume and pitch (an engine's rev, a music fade). Keyed to the source, so
// they end with it and Kill/Complete on the source reach them.

#include "Engine/Audio/AudioSource.h"
#include "Engine/Tween/Tween.h"

namespace Engine::Audio {

Tween::Tween FadeVolume(AudioSource& source, float to, float duration);
Tween::Tween TweenPitch(AudioSource& source, float to, float duration);

} // namespace Engine::Audio
