#include "GameCore/Color.h"

#include <cmath>
#include <limits>

namespace GameCore {
namespace {

int Channel(float value)
{
    const double scaled = static_cast<double>(value) * 255.0;
    if (std::isnan(scaled))
        return 0;
    if (scaled >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (scaled <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(scaled));
}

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
