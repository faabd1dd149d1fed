#pragma once
// Where a world point shows on the screen, without the UI tree: for effects placed in screen
// space (a burst that starts over a tank, a label that follows an object) and for tests that look
// at one part of a picture.
//
// Pixels of the camera's picture; `pixel` counts y from the bottom, as pointer positions in game
// code do (Screen.h), and FromTop() from the top, as pictures and UI panels do. A point behind the
// camera (or on its plane) is not InFront, and its pixel means nothing.

#include "Engine/Core/Math.h"

#include <optional>

namespace Engine::Scene3D {

class Camera;

struct ScreenSpot {
    Engine::Core::Vector2 pixel;
    float depth = 0; // in front of the camera, world units
    int width = 0, height = 0; // of the camera's picture

    [[nodiscard]] bool InFront() const { return depth > 0; }
    [[nodiscard]] bool OnScreen() const
    {
        return InFront() && pixel.x >= 0 && pixel.y >= 0 && pixel.x < static_cast<float>(width) && pixel.y < static_cast<float>(height);
    }
    [[nodiscard]] Engine::Core::Vector2 FromTop() const { return {pixel.x, static_cast<float>(height) - pixel.y}; }
};

[[nodiscard]] ScreenSpot WorldToScreen(const Camera& camera, Engine::Core::Vector3 world);
// Through Camera::Main(); empty when there is no camera.
[[nodiscard]] std::optional<ScreenSpot> WorldToScreen(Engine::Core::Vector3 world);

} // namespace Engine::Scene3D
