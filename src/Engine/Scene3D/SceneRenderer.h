#pragma once
// Draws the World's 3D scene each frame: every enabled camera's view of the enabled renderers on
// its layers, with the scene's lights.
//
// The frame loop calls Render between the backend's BeginFrame and the UI's Draw, which puts the
// board under the heads-up display:
//
//     world.OnDraw: renderer.BeginFrame(size, clear); scene.Render(renderer, size);
//                   renderer.Draw(uiList); renderer.EndFrame();
//
// Collect alone builds the frame without drawing it: tests read what each camera would draw, and
// headless runs measure the cost of the scene without a graphics context.
//
// Each renderer's world matrix and bounds are worked out once per frame and shared by the cameras;
// a camera keeps what lies on its culling mask's layers and inside its view volume.

#include "Engine/Platform/Geometry.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SceneFrame.h"

#include <vector>

namespace Engine::Scene3D {

class Camera;
class Renderer;

class SceneRenderer {
public:
    const Engine::Render::SceneFrame& Collect(Engine::Platform::Size framebuffer);
    void Render(Engine::Render::Renderer& backend, Engine::Platform::Size framebuffer);

    [[nodiscard]] const Engine::Render::SceneFrame& Frame() const { return frame; }
    // The camera behind each view of the last frame, in view order.
    [[nodiscard]] const std::vector<Camera*>& ViewCameras() const { return cameras; }

private:
    struct Prepared {
        Renderer* renderer;
        Engine::Render::Matrix4x4 world;
        Engine::Render::Bounds bounds;
        unsigned layerMask;
    };

    void CollectLights();
    void CollectView(Camera& camera, Engine::Platform::Size framebuffer);

    Engine::Render::SceneFrame frame;
    std::vector<Prepared> prepared;
    std::vector<Camera*> cameras;
};

} // namespace Engine::Scene3D
