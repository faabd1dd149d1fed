/*
 * Drives a source's volume or pitch through its own getter and setter, so each step gets that
 * setter's range check and reaches the playing clip; the lambdas hold the source by reference.
 */
#include "Engine/Audio/AudioTweens.h"

#include "Engine/Tween/ValueTween.h"

namespace Engine::Audio {

Tween::Tween FadeVolume(AudioSource& source, float to, float duration)
{
    return Tween::To<float>(
        source, [&source] { return source.GetVolume(); }, [&source](float v) { source.SetVolume(v); }, to, duration);
}

Tween::Tween TweenPitch(AudioSource& source, float to, float duration)
{
    return Tween::To<float>(
        source, [&source] { return source.GetPitch(); }, [&source](float v) { source.SetPitch(v); }, to, duration);
}

} // namespace Engine::Audio
