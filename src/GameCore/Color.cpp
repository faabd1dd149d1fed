/*
 * Converts colours between the rules' integer channels and the engine's 8-bit and float forms.
 */
#include "GameCore/Color.h"

#include "Engine/Core/Math.h"

namespace GameCore {
namespace {

// 0.5 gives 127.5 and so 127; 2.0 gives 510, as nothing is clamped to 255.
int Channel(float value) { return Engine::Core::SaturatingTruncate(static_cast<double>(value) * 255.0); }

} // namespace

Color Color::FromSystemColor(Engine::Core::Color32 color) { return {color.r, color.g, color.b, color.a}; }

Color Color::FromEngineColor(Engine::Core::Color color)
{
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

Engine::Core::Color Color::ToEngineColor() const
{
    return {static_cast<float>(R) / 255.0f, static_cast<float>(G) / 255.0f, static_cast<float>(B) / 255.0f,
            static_cast<float>(A) / 255.0f};
}

} // namespace GameCore
