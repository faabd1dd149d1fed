#pragma once
// Scene-wide light that does not come from a Light component: the sky's light from above and
// the ground's bounce from below, mixed by how a surface faces.

#include "Engine/Core/Math.h"

namespace Engine::Scene3D {

struct RenderSettings {
    static inline Engine::Core::Color ambientSkyColor{0.58f, 0.62f, 0.72f};
    static inline Engine::Core::Color ambientGroundColor{0.42f, 0.36f, 0.3f};

    static void Reset()
    {
        ambientSkyColor = {0.58f, 0.62f, 0.72f};
        ambientGroundColor = {0.42f, 0.36f, 0.3f};
    }
};

} // namespace Engine::Scene3D
